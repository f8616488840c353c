// What every browser test needs: the built page served on loopback, Debian's Chromium
// driven by playwright-core, a phone to emulate, and read-only views of the game.

import { spawn } from "node:child_process";
import { existsSync, mkdirSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { after, before } from "node:test";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = dirname(fileURLToPath(import.meta.url));
export const repo = resolve(here, "../../..");
export const dist = resolve(process.env.SLAPDUEL_WEB_DIST ?? join(repo, "build-web/dist"));
export const shots = resolve(process.env.SLAPDUEL_WEB_SHOTS ?? join(repo, "build-web/screenshots"));

// A tall phone held upright: touch, mobile viewport, a dense screen. (Chromium's software
// GL draws a 3x screen at a few frames a second, too slow to play a match in a test.)
export const phone = {
  viewport: { width: 360, height: 740 },
  deviceScaleFactor: 2,
  isMobile: true,
  hasTouch: true,
  userAgent:
    "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36",
};

// Serves dist/ (or another built page) on a free loopback port. With `onResponse`, every
// response's {path, status, bytes} is handed to it.
export async function serve({ onResponse, root = dist } = {}) {
  if (!existsSync(join(root, "index.html"))) throw new Error(`no build in ${root}: run scripts/web-build.sh`);
  const server = spawn(process.execPath, [join(repo, "web/tools/serve.mjs"), "--root", root, "--host", "127.0.0.1", "--port", "0",
    ...(onResponse ? ["--log"] : [])],
    { stdio: ["ignore", "pipe", "inherit"] });
  const url = await new Promise((ok, fail) => {
    let text = "";
    server.stdout.on("data", (d) => {
      text += d;
      const lines = text.split("\n");
      text = lines.pop();
      for (const line of lines) {
        const m = /^serving .* at (http:\/\/\S+)/.exec(line);
        if (m) ok(m[1]);
        else if (onResponse && line.startsWith("{")) onResponse(JSON.parse(line));
      }
    });
    server.on("exit", (code) => fail(new Error(`server exited ${code}`)));
  });
  return { url, close: () => server.kill() };
}

// `extraArgs`: more of Chromium's switches (a benchmark's uncapped frame rate).
export async function launch(extraArgs = []) {
  const args = [...extraArgs,
    "--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--no-first-run", "--disable-quic", "--autoplay-policy=no-user-gesture-required",
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return chromium.launch({ executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium", headless: true, args });
}

// Collects the page's console lines, so a test can look for the game's log.
export function recordConsole(page) {
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  page.on("pageerror", (e) => lines.push("pageerror: " + e.message));
  return lines;
}

export async function open(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.Module && window.Module.sdFirstFrameAt > 0, null, { timeout: 30000 });
}

// One server and one browser for a test file: started before its first test, closed after
// its last. Read `game.server` and `game.browser` inside the tests.
export function sharedBrowser() {
  const game = {};
  before(async () => {
    game.server = await serve();
    game.browser = await launch();
  });
  after(async () => {
    await game.browser?.close();
    game.server?.close();
  });
  return game;
}

// A phone page with the game started and its console recorded.
export async function openPhone(game) {
  const context = await game.browser.newContext(phone);
  const page = await context.newPage();
  const log = recordConsole(page);
  await open(page, game.server.url);
  return { context, page, log };
}

// ---- read-only views of the game (exported from C++)

export const state = (page) =>
  page.evaluate(() => JSON.parse(Module.ccall("sd_web_state", "string", [], [])));
export const button = (page, action) =>
  page.evaluate((a) => JSON.parse(Module.ccall("sd_web_button", "string", ["string"], [a])), action);
// Every shown button, reachable or not, with its rect in reference units and CSS pixels.
export const buttons = (page) =>
  page.evaluate(() => JSON.parse(Module.ccall("sd_web_buttons", "string", [], [])));
export const shown = (page, name) =>
  page.evaluate((n) => JSON.parse(Module.ccall("sd_web_shown", "string", ["string"], [n])), name);
export const stored = (page) =>
  page.evaluate(() => {
    const text = localStorage.getItem("slapduel.settings");
    return text === null ? null : JSON.parse(text);
  });

export async function until(page, what, test, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) {
      await screenshot(page, "timeout");
      throw new Error(`timed out waiting for ${what}`);
    }
    await page.waitForTimeout(50);
  }
}

// Presses the menu buttons that lead on, as they show, until the match scene loads.
export async function menuToMatch(page, seconds = 30) {
  const path = ["chooseCharacters", "resumeCareer", "openCareer"];  // the deepest step first
  await until(page, "the match scene", async () => {
    if ((await state(page)).scene === 1) return true;
    for (const action of path) {
      const b = await button(page, action);
      if (b.found && b.interactable) {
        await page.touchscreen.tap(b.css.x + b.css.w / 2, b.css.y + b.css.h / 2);
        await page.waitForTimeout(250);
        break;
      }
    }
    return false;
  }, seconds);
}

// Taps the centre of a shown button, by the action it is bound to, with a real touch.
export async function tapButton(page, action, seconds = 30) {
  const b = await until(page, `button ${action}`, async () => {
    const r = await button(page, action);
    return r.found && r.interactable ? r : null;
  }, seconds);
  await page.touchscreen.tap(b.css.x + b.css.w / 2, b.css.y + b.css.h / 2);
  return b;
}

// Slaps, by whatever `slap` does, when the marker read a little later will lie within
// `near` of the middle of the bar, until a knockout; the number of slaps.
export async function playUntilKnockout(page, slap, { near = 90, seconds = 240 } = {}) {
  let slaps = 0;
  await until(page, "a knockout", async () => {
    const s = await state(page);
    if (s.matchOver) return true;
    if (s.mayTap) {
      const ahead = s.marker + s.markerVelocity * (s.tapDelay + 0.03);
      if (Math.abs(ahead) < near || Math.abs(s.markerVelocity) < 1) {
        await slap();
        slaps++;
        await page.waitForTimeout(300);
      }
    }
    return false;
  }, seconds);
  return slaps;
}

export async function screenshot(page, name) {
  mkdirSync(shots, { recursive: true });
  const path = join(shots, `${name}.png`);
  await page.screenshot({ path });
  return path;
}
