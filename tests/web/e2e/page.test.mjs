// The page around the game: it starts on a phone, sizes its canvas to the screen's
// pixels, keeps the browser's gestures off the canvas, installs as an app, downloads each
// file once, plays a second visit offline and runs under a strict Content-Security-Policy.

import { test } from "node:test";
import assert from "node:assert/strict";
import { button, menuToMatch, open, openPhone, phone, screenshot, serve, sharedBrowser, shown, state, until } from "../support/browser.mjs";
import { thisBuild } from "../support/hosts.mjs";

const game = sharedBrowser();

test("starts on a phone with a canvas at device resolution", async () => {
  const { context, page, log } = await openPhone(game);
  const s = await state(page);
  assert.equal(s.scene, 0);
  assert.deepEqual(s.css, { w: phone.viewport.width, h: phone.viewport.height });
  assert.deepEqual(s.buffer, { w: phone.viewport.width * phone.deviceScaleFactor, h: phone.viewport.height * phone.deviceScaleFactor });
  const canvas = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return { touchAction: getComputedStyle(c).touchAction, width: c.width, height: c.height, gl2: !!c.getContext("webgl2") };
  });
  assert.equal(canvas.touchAction, "none");
  assert.equal(canvas.width, s.buffer.w);
  assert.ok(canvas.gl2);
  // The reference frame fits the width of a tall phone and is centred vertically.
  assert.ok(Math.abs(s.fit.scale * 1080 - phone.viewport.width) < 0.01);
  // The frames after the first open the audio device: they run cleanly too.
  await until(page, "ten frames", async () => (await state(page)).frame >= s.frame + 10, 10);
  assert.ok(!log.some((l) => l.startsWith("pageerror")), log.join("\n"));
  await screenshot(page, "page-start");
  await context.close();
});

test("a resized viewport resizes the drawing buffer", async () => {
  const context = await game.browser.newContext(phone);
  const page = await context.newPage();
  await open(page, game.server.url);
  await page.setViewportSize({ width: 412, height: 915 });
  const k = phone.deviceScaleFactor;
  await page.waitForFunction((w) => JSON.parse(Module.ccall("sd_web_state", "string", [], [])).buffer.w === w, 412 * k);
  const s = await state(page);
  assert.deepEqual(s.buffer, { w: 412 * k, h: 915 * k });
  await context.close();
});

test("the manifest offers a home-screen app with icons", async () => {
  const context = await game.browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(game.server.url);
  const manifest = await (await page.request.get(game.server.url + "manifest.webmanifest")).json();
  assert.equal(manifest.display, "fullscreen");
  assert.equal(manifest.orientation, "portrait");
  for (const icon of manifest.icons) {
    const r = await page.request.get(game.server.url + icon.src);
    assert.equal(r.status(), 200, icon.src);
    const bytes = await r.body();
    assert.equal(bytes.subarray(1, 4).toString(), "PNG");
    const [w, h] = [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
    assert.equal(`${w}x${h}`, icon.sizes);
  }
  assert.ok(manifest.icons.some((i) => i.sizes === "512x512" && i.purpose === "maskable"));
  assert.equal(new URL(manifest.id, game.server.url).href, new URL("/slapduel", game.server.url).href);
  assert.ok(manifest.screenshots.length >= 2, "an install prompt shows the game");
  for (const shot of manifest.screenshots) {
    const bytes = await (await page.request.get(game.server.url + shot.src)).body();
    assert.equal(bytes.readUInt16BE(0), 0xffd8, `${shot.src} is a JPEG`);
    const [w, h] = shot.sizes.split("x").map(Number);
    assert.ok(h > w && shot.form_factor === "narrow" && shot.label, JSON.stringify(shot));
  }
  await context.close();
});

test("a second visit plays offline", async () => {
  const context = await game.browser.newContext(phone);
  const page = await context.newPage();
  await open(page, game.server.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  // Waits until the worker controls the page, i.e. it has cached every file.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15000 });
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.Module && window.Module.sdFirstFrameAt > 0, null, { timeout: 30000 });
  const s = await state(page);
  assert.equal(s.scene, 0);
  // Answered by the worker's static routes, straight from the cache, no worker started.
  const served = await page.evaluate(() => ["navigation", "resource"].flatMap((k) => performance.getEntriesByType(k))
    .filter((e) => /\/$|slapduel\.[0-9a-f]{12}\.(js|wasm)$/.test(e.name)).map((e) => e.workerFinalSourceType));
  assert.deepEqual(served, ["cache", "cache", "cache"]);
  await screenshot(page, "page-offline");
  await context.close();
});

test("a first visit downloads each file once and precaches what the page uses", async () => {
  const responses = [];
  const server = await serve({ onResponse: (r) => responses.push(r) });
  const context = await game.browser.newContext(phone);
  try {
    const page = await context.newPage();
    await open(page, server.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15000 });
    const downloads = new Map();
    for (const r of responses.filter((r) => r.status === 200 && r.bytes > 0)) {
      const path = r.path === "/" ? "/index.html" : r.path;  // the same file under two names
      downloads.set(path, (downloads.get(path) ?? 0) + 1);
    }
    for (const [path, n] of downloads) assert.equal(n, 1, `${path} downloaded ${n} times`);
    const build = thisBuild();
    const named = build.precached.filter((f) => /\.[0-9a-f]{12}\./.test(f)).map((f) => "/" + f);
    assert.equal(named.length, 3, "the game's script, its WebAssembly and the accessible layer, named by their contents");
    for (const needed of ["/index.html", ...named, "/icon-48.png"]) assert.ok(downloads.has(needed), needed);
    // The home-screen icons wait for an install.
    for (const later of ["/icon-192.png", "/icon-512.png", "/icon-maskable-512.png"]) assert.ok(!downloads.has(later), later);

    const cachedPaths = () => page.evaluate(async () => {
      const cache = await caches.open((await caches.keys()).find((k) => k.startsWith("slapduel-")));
      return (await cache.keys()).map((r) => new URL(r.url).pathname).sort();
    });
    assert.deepEqual(await cachedPaths(), ["/", ...named, "/icon-48.png", "/manifest.webmanifest"].sort());
    // What installing fetches (the manifest's icons) is kept for offline use as it comes.
    await page.evaluate(() => fetch("icon-512.png").then((r) => r.arrayBuffer()));
    assert.ok((await cachedPaths()).includes("/icon-512.png"));
  } finally {
    await context.close();
    server.close();
  }
});

test("a desktop browser plays with the mouse", async () => {
  const context = await game.browser.newContext({ viewport: { width: 1000, height: 700 } });
  const page = await context.newPage();
  await open(page, game.server.url);
  const s = await state(page);
  // The portrait frame stands in the middle of a landscape window.
  assert.ok(s.fit.x > 100 && Math.abs(s.fit.scale * 1920 - 700) < 1, JSON.stringify(s.fit));
  const b = await until(page, "the career button", async () => {
    const r = await button(page, "openCareer");
    return r.found ? r : null;
  });
  await page.mouse.click(b.css.x + b.css.w / 2, b.css.y + b.css.h / 2);
  await until(page, "the career panel", async () => (await shown(page, "carrerPanel")).shown, 5);
  await context.close();
});

test("a browser without WebGL2 is told so", async () => {
  const context = await game.browser.newContext(phone);
  await context.addInitScript(() => {
    const real = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === "webgl2" ? null : real.call(this, kind, ...rest);
    };
  });
  const page = await context.newPage();
  await page.goto(game.server.url);
  await page.waitForFunction(() => document.getElementById("status").textContent.includes("WebGL 2"), null, { timeout: 20000 });
  await context.close();
});

test("a strict Content-Security-Policy holds the game with no violation and stops injected script", async () => {
  const context = await game.browser.newContext(phone);
  await context.addInitScript(() => {
    window.violations = [];
    document.addEventListener("securitypolicyviolation", (e) => window.violations.push(`${e.effectiveDirective} ${e.blockedURI}`));
  });
  const page = await context.newPage();
  await open(page, game.server.url);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15000 });
  await page.reload();  // and from the worker's cache
  await page.waitForFunction(() => window.Module && window.Module.sdFirstFrameAt > 0, null, { timeout: 30000 });
  await menuToMatch(page);
  assert.deepEqual(await page.evaluate(() => window.violations), []);

  const policy = await page.evaluate(() => document.querySelector('meta[http-equiv="Content-Security-Policy"]').content);
  for (const directive of ["default-src 'self'", "object-src 'none'", "base-uri 'none'", "form-action 'none'"]) {
    assert.ok(policy.includes(directive), `${directive} in ${policy}`);
  }
  assert.match(policy, /script-src 'self'( 'sha256-[A-Za-z0-9+/=]+')+ 'wasm-unsafe-eval'/);
  assert.doesNotMatch(policy, /unsafe-inline|'unsafe-eval'|\*|data:|blob:/);
  // Code from strings is run later, outside the test's own evaluation (which DevTools
  // exempts from the policy).
  const ran = await page.evaluate(() => new Promise((ok) => {
    window.injected = false;
    window.evaluated = false;
    const s = document.createElement("script");
    s.textContent = "window.injected = true";
    document.body.appendChild(s);
    setTimeout("window.evaluated = true", 0);
    setTimeout(() => ok({ injected: window.injected, evaluated: window.evaluated }), 200);
  }));
  assert.deepEqual(ran, { injected: false, evaluated: false });
  await until(page, "the violations reported", async () => (await page.evaluate(() => window.violations)).length >= 2, 5);
  await context.close();
});
