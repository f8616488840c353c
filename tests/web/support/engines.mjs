// The browser engines the journeys run in, behind one small page interface, so that a
// journey is written once:
//
//   chromium  Debian's Chromium through playwright-core, headless (browser.mjs)
//   firefox   Firefox ESR through WebDriver BiDi (puppeteer-core), in a window: Firefox
//             offers WebGL2 only with a display (the suite runs it under Xvfb)
//   webkit    WebKitGTK's MiniBrowser through WebKitWebDriver (classic WebDriver over
//             HTTP), in a window too
//
// A page of any engine answers what the journeys and browser.mjs's helpers use of a
// playwright page: goto, reload, evaluate(fn, arg), waitForFunction(fn, arg, {timeout}),
// waitForTimeout, touchscreen.tap, mouse.click, keyboard.press, screenshot({path}). Each
// page has a profile of its own (no storage, no worker, no cache shared with another);
// `close()` ends it. What an engine cannot do is in its `features`, for a journey to say
// what it leaves out:
//   touch    touches as a phone's (else a tap is a mouse click)
//   phone    a phone's viewport at a pixel ratio of 2 (else the window's own)
//   console  the page's console lines, in `page.log` (else it stays empty)
//   early    a script run before the page's own (`init` of newPage)

import { spawn } from "node:child_process";
import { createServer } from "node:net";
import { writeFileSync } from "node:fs";
import { launch as launchChromium, phone, recordConsole } from "./browser.mjs";

export const engineNames = ["chromium", "firefox", "webkit"];
export const engineName = process.env.SLAPDUEL_ENGINE ?? "chromium";

const pause = (ms) => new Promise((ok) => setTimeout(ok, ms));

// Polls `evaluate` as playwright's waitForFunction does, for engines without one.
async function poll(page, fn, arg, { timeout = 30000 } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await page.evaluate(fn, arg).catch((e) => (Date.now() > end ? Promise.reject(e) : null));
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${timeout} ms waiting for ${String(fn).slice(0, 80)}`);
    await pause(100);
  }
}

// ---- chromium: playwright's own pages

async function chromium() {
  const browser = await launchChromium();
  return {
    name: "chromium",
    features: { touch: true, phone: true, console: true, early: true },
    async newPage({ init } = {}) {
      const context = await browser.newContext(phone);
      if (init) await context.addInitScript(init);
      const page = await context.newPage();
      page.log = recordConsole(page);
      page.close = () => context.close();
      return page;
    },
    close: () => browser.close(),
  };
}

// ---- firefox: puppeteer's pages over WebDriver BiDi, with playwright's argument order

async function firefox() {
  const { default: puppeteer } = await import("puppeteer-core");
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: process.env.FIREFOX ?? "/usr/bin/firefox-esr",
    headless: false,
    // Touch events as on a phone, and no first-run pages or update checks.
    extraPrefsFirefox: { "dom.w3c_touch_events.enabled": 1, "app.update.enabled": false, "browser.shell.checkDefaultBrowser": false },
  });
  return {
    name: "firefox",
    features: { touch: true, phone: true, console: true, early: true },
    async newPage({ init } = {}) {
      const context = await browser.createBrowserContext();
      const p = await context.newPage();
      await p.setViewport({ ...phone.viewport, deviceScaleFactor: phone.deviceScaleFactor, isMobile: true, hasTouch: true });
      if (init) await p.evaluateOnNewDocument(init);
      const log = [];
      p.on("console", (m) => log.push(m.text()));
      p.on("pageerror", (e) => log.push("pageerror: " + e.message));
      return {
        log,
        goto: (url) => p.goto(url),
        reload: () => p.reload(),
        evaluate: (fn, arg) => p.evaluate(fn, arg),
        waitForFunction: (fn, arg, options = {}) => p.waitForFunction(fn, { timeout: options.timeout ?? 30000, polling: 100 }, arg),
        waitForTimeout: pause,
        touchscreen: { tap: (x, y) => p.touchscreen.tap(x, y) },
        mouse: { click: (x, y) => p.mouse.click(x, y) },
        keyboard: { press: (key) => p.keyboard.press(key === "Space" ? " " : key) },
        screenshot: (options) => p.screenshot(options),
        close: () => context.close(),
      };
    },
    close: () => browser.close(),
  };
}

// ---- webkit: a small client of classic WebDriver

const webdriverKeys = { Tab: "\uE004", Enter: "\uE007", Escape: "\uE00C", Space: " ", ArrowLeft: "\uE012", ArrowUp: "\uE013",
                        ArrowRight: "\uE014", ArrowDown: "\uE015" };

function freePort() {
  return new Promise((ok, fail) => {
    const s = createServer();
    s.listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => ok(port));
    });
    s.on("error", fail);
  });
}

async function webkit() {
  const port = await freePort();
  // The web process draws with shared memory rather than DMA-BUF, which Xvfb lacks.
  const driver = spawn(process.env.WEBKIT_WEBDRIVER ?? "WebKitWebDriver", [`--port=${port}`],
    { stdio: ["ignore", "ignore", "inherit"], env: { ...process.env, WEBKIT_DISABLE_DMABUF_RENDERER: "1" } });
  const base = `http://127.0.0.1:${port}`;
  async function call(method, path, body) {
    const r = await fetch(base + path, {
      method, headers: { "content-type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await r.json();
    if (value && value.error) throw new Error(`WebDriver ${path.replace(/^\/session\/[^/]+/, "")}: ${value.error}: ${value.message}`);
    return value;
  }
  for (let i = 0; ; i++) {
    try {
      await call("GET", "/status");
      break;
    } catch (e) {
      if (i > 100) throw new Error(`WebKitWebDriver did not start: ${e.message}`);
      await pause(50);
    }
  }
  const binary = process.env.WEBKIT_MINIBROWSER ?? "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
  return {
    name: "webkit",
    features: { touch: false, phone: false, console: false, early: false },
    async newPage() {
      const session = await call("POST", "/session", {
        capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary, args: ["--automation"] } } },
      });
      const at = (p) => `/session/${session.sessionId}${p}`;
      await call("POST", at("/window/rect"), { width: phone.viewport.width, height: phone.viewport.height });
      const evaluate = async (fn, arg) => {
        const script = `const done = arguments[arguments.length - 1];
          Promise.resolve().then(() => (${fn}).call(null, arguments[0]))
            .then((v) => done({ ok: v === undefined ? null : v }), (e) => done({ error: String(e && e.stack || e) }));`;
        const r = await call("POST", at("/execute/async"), { script, args: [arg ?? null] });
        if (r && r.error) throw new Error(r.error);
        return r ? r.ok : null;
      };
      const pointer = (x, y) => call("POST", at("/actions"), {
        actions: [{ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" }, actions: [
          { type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport" },
          { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }] }],
      });
      const page = {
        log: [],
        goto: (url) => call("POST", at("/url"), { url }),
        reload: () => call("POST", at("/refresh"), {}),
        evaluate,
        waitForFunction: (fn, arg, options) => poll(page, fn, arg, options),
        waitForTimeout: pause,
        touchscreen: { tap: pointer },
        mouse: { click: pointer },
        keyboard: {
          press: (key) => {
            const value = webdriverKeys[key] ?? key;
            return call("POST", at("/actions"), {
              actions: [{ type: "key", id: "keys", actions: [{ type: "keyDown", value }, { type: "keyUp", value }] }],
            });
          },
        },
        async screenshot({ path } = {}) {
          const png = Buffer.from(await call("GET", at("/screenshot")), "base64");
          if (path) writeFileSync(path, png);
          return png;
        },
        close: () => call("DELETE", at("")).catch(() => {}),
      };
      return page;
    },
    close: async () => {
      driver.kill();
    },
  };
}

const makers = { chromium, firefox, webkit };

export async function launchEngine(name = engineName) {
  if (!makers[name]) throw new Error(`no engine "${name}": one of ${engineNames.join(", ")}`);
  return makers[name]();
}
