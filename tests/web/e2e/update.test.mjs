// A new build reaching a returning player, on hosts that say nothing of caching (the
// browser keeps files by its own guess, a tenth of their age), that let browsers keep
// files a day, or that ask for revalidation (the project's server): the launch after a
// deploy plays on and offers a restart between matches, and the one after plays the new
// build; a cache never holds two builds' files; a start that fails loads afresh, once,
// keeping the progress; the worker keeps nothing that is not its build's.

import { test } from "node:test";
import assert from "node:assert/strict";
import { menuToMatch, phone, recordConsole, screenshot, serve, sharedBrowser, state, stored, tapButton, until }
  from "../support/browser.mjs";
import { cachedFiles, deploy, expectedCache, idleUntilCached, otherBuild, plainHost, runningBuild, thisBuild }
  from "../support/hosts.mjs";

const game = sharedBrowser();
const first = thisBuild();
const second = otherBuild();

const started = (page) => page.waitForFunction(() => window.Module && Module.sdFirstFrameAt > 0, null, { timeout: 30000 });
const controlled = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15000 });
const prompt = (page) => page.evaluate(() => !document.getElementById("sd-update").hidden);

// A host with the first build deployed: a plain one, or the project's server on a folder.
async function hostWith(build, daysOld, { project = false, cacheControl = null } = {}) {
  const host = await plainHost({ cacheControl });
  deploy(build.folder, host.root, daysOld);
  if (!project) return host;
  const server = await serve({ root: host.root });
  return { ...host, url: server.url, close: () => { server.close(); host.close(); } };
}

// A launch: a new page in the player's profile, until its first frame.
async function launchIn(context, url) {
  const page = await context.newPage();
  const log = recordConsole(page);
  await page.goto(url);
  await started(page);
  return { page, log };
}

async function expectBuild(page, build, what) {
  const running = await runningBuild(page);
  assert.equal(running.version, build.version, what);
  assert.deepEqual(running.loaded, build.precached.filter((f) => /\.(js|wasm)$/.test(f)).sort(), `${what}: one build's files`);
}

const hosts = [
  { what: "a host with no Cache-Control and month-old dates", cacheControl: null, firstAge: 30, secondAge: 20 },
  { what: "a host with no Cache-Control whose new WebAssembly keeps an old date", cacheControl: null,
    firstAge: { default: 0.1, ".wasm": 30 }, secondAge: { default: 0, ".wasm": 30 } },
  { what: "a host that lets browsers keep files a day", cacheControl: "max-age=86400", firstAge: 30, secondAge: 20 },
  { what: "the project's server, which asks for revalidation", project: true, firstAge: 30, secondAge: 20 },
];

for (const h of hosts) {
  test(`an update reaches a returning player: ${h.what}`, async () => {
    const host = await hostWith(first, h.firstAge, h);
    const context = await game.browser.newContext(phone);
    try {
      let { page } = await launchIn(context, host.url);
      await controlled(page);
      await expectBuild(page, first, "a first visit");
      await page.evaluate(() => localStorage.setItem("slapduel.settings", JSON.stringify({ version: 1, ints: { coins: 700 }, reals: {} })));
      await page.close();

      deploy(second.folder, host.root, h.secondAge);
      // The next launch plays on from the cache, and finds the new build waiting.
      ({ page } = await launchIn(context, host.url));
      await expectBuild(page, first, "the launch that finds the update");
      await idleUntilCached(page, second);
      await until(page, "the restart prompt", () => prompt(page), 20);
      await screenshot(page, "update-prompt");
      // The old build's cache goes as the new worker takes over.
      await until(page, "one build cached", async () => Object.keys(await cachedFiles(page)).length === 1, 10);
      assert.deepEqual(await cachedFiles(page), expectedCache(second), "only the new build is cached, to the byte");
      await page.click("#sd-update button");
      await started(page);
      await expectBuild(page, second, "restarted into the new build");
      assert.equal(await prompt(page), false);
      await page.close();

      // And every launch from then on.
      ({ page } = await launchIn(context, host.url));
      await expectBuild(page, second, "the launch after");
      assert.equal((await stored(page)).ints.coins, 700, "the progress is the player's still");
      await page.close();
    } finally {
      await context.close();
      host.close();
    }
  });
}

test("the restart prompt waits for the match to end", async () => {
  const host = await hostWith(first, 30);
  const context = await game.browser.newContext(phone);
  try {
    const { page } = await launchIn(context, host.url);
    await controlled(page);
    await menuToMatch(page);
    await until(page, "the toss panel", async () => (await state(page)).tossPanel, 30);
    await tapButton(page, "clickonplayMatch");
    deploy(second.folder, host.root, 20);
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => { r.update(); }));
    await idleUntilCached(page, second);
    await page.waitForTimeout(1200);
    assert.equal((await state(page)).scene, 1);
    assert.equal(await prompt(page), false, "no prompt during a match");
    await tapButton(page, "ongamePaused", 20);
    await tapButton(page, "goHome", 10);
    await until(page, "the prompt in the menu", () => prompt(page), 10);
  } finally {
    await context.close();
    host.close();
  }
});

// The cached WebAssembly is damaged: the page drops the worker and its caches and loads
// from the host once; a second failure is shown, not retried.
for (const { what, hostBroken } of [{ what: "loads afresh and plays", hostBroken: false },
                                    { what: "loads afresh once, then says so", hostBroken: true }]) {
  test(`a start that fails ${what}, keeping the progress`, async () => {
    const host = await hostWith(first, 0);
    const context = await game.browser.newContext(phone);
    try {
      let { page } = await launchIn(context, host.url);
      await controlled(page);
      const wasm = first.precached.find((f) => f.endsWith(".wasm"));
      await page.evaluate(async ({ wasm, cache }) => {
        localStorage.setItem("slapduel.settings", JSON.stringify({ version: 1, ints: { coins: 900, level: 4 }, reals: {} }));
        const garbage = new Response(new Uint8Array([0, 97, 115, 109, 9, 9, 9, 9]), { headers: { "content-type": "application/wasm" } });
        await (await caches.open(cache)).put(new URL(wasm, location.href).href, garbage);
      }, { wasm, cache: `slapduel-${first.version}` });
      await page.close();
      if (hostBroken) {
        const { writeFileSync } = await import("node:fs");
        writeFileSync(`${host.root}/${wasm}`, "not WebAssembly");
      }
      page = await context.newPage();
      const log = recordConsole(page);
      let loads = 0;
      page.on("load", () => loads++);
      await page.goto(host.url);
      if (!hostBroken) {
        await started(page);
        await expectBuild(page, first, "loaded afresh");
        await controlled(page);
        assert.deepEqual(await cachedFiles(page), expectedCache(first), "cached anew, whole");
      } else {
        await page.waitForFunction(() => /^Slap Duel stopped: /.test(document.getElementById("status").textContent), null,
                                   { timeout: 30000 });
        await page.waitForTimeout(1000);
        await screenshot(page, "update-failed-twice");
      }
      await page.waitForTimeout(500);
      assert.equal(log.filter((l) => /did not start .*; loading it afresh$/.test(l)).length, 1, log.join("\n"));
      assert.equal(loads, 2, "loaded afresh once");
      assert.deepEqual((await stored(page)).ints, { coins: 900, level: 4 });
    } finally {
      await context.close();
      host.close();
    }
  });
}

// Without a worker (a browser that offers none, or a player who cleared it), the browser's
// own cache may keep a month-old page for days: with its own files, the page finds the
// newer one and offers it; with files the deploy removed, it loads afresh.
for (const { what, firstAge } of [
  { what: "with its own files, offers the new build", firstAge: 30 },
  { what: "naming files the host no longer has, loads afresh", firstAge: { ".html": 30, default: 0 } },
]) {
  test(`a page kept by the browser's cache after a deploy ${what}`, async () => {
    const host = await hostWith(first, firstAge);
    const context = await game.browser.newContext({ ...phone, serviceWorkers: "block" });
    try {
      let { page } = await launchIn(context, host.url);
      await page.close();
      deploy(second.folder, host.root, 20);
      page = await context.newPage();
      const log = recordConsole(page);
      await page.goto(host.url);
      await started(page);
      if (typeof firstAge === "number") {
        await expectBuild(page, first, "kept by the browser");
        await until(page, "the restart prompt", () => prompt(page), 10);
        await page.click("#sd-update button");
        await started(page);
      } else {
        assert.ok(log.some((l) => /did not start \(.*\b(access|slapduel)\.[0-9a-f]{12}\.(js|wasm)\b.*\); loading it afresh/.test(l)),
                  log.join("\n"));
      }
      await expectBuild(page, second, "the new build");
    } finally {
      await context.close();
      host.close();
    }
  });
}

test("the worker caches only its build's files, by their exact address", async () => {
  const host = await hostWith(first, 0);
  const context = await game.browser.newContext(phone);
  try {
    const { writeFileSync, copyFileSync } = await import("node:fs");
    writeFileSync(`${host.root}/extra.txt`, "not the game's\n");
    // A large icon from another build, as a deploy half done leaves it.
    copyFileSync(`${host.root}/icon-192.png`, `${host.root}/icon-512.png`);
    const { page } = await launchIn(context, host.url);
    await controlled(page);
    // Revalidated, so that the browser's own cache hides nothing of what reaches the host.
    const fetched = (path) => page.evaluate((p) => fetch(p, { cache: "no-cache" }).then((r) => r.status), path);
    const asked = (url) => host.requests.filter((r) => r.url === url).length;

    for (const path of ["extra.txt", "icon-192.png?v=2", "icon-512.png"]) {
      assert.equal(await fetched(path), 200, path);
      assert.equal(await fetched(path), 200, path);
    }
    assert.equal(asked("/extra.txt"), 2, "an unknown file is never answered from a cache");
    assert.equal(asked("/icon-192.png?v=2"), 2, "a query makes another address");
    assert.deepEqual(await cachedFiles(page), expectedCache(first), "nothing kept of them, the other build's icon neither");

    // Once the host has the right icon, it is kept, and answered from the cache.
    copyFileSync(`${first.folder}/icon-512.png`, `${host.root}/icon-512.png`);
    assert.equal(await fetched("icon-512.png"), 200);
    const n = asked("/icon-512.png");
    assert.equal(await fetched("icon-512.png"), 200);
    assert.equal(asked("/icon-512.png"), n);
    assert.equal((await cachedFiles(page))[`slapduel-${first.version}`]["icon-512.png"], first.integrity["icon-512.png"]);

    // A path the game does not have is the host's 404, not the game page.
    const other = await context.newPage();
    const r = await other.goto(host.url + "no/such/page");
    assert.equal(r.status(), 404);
    assert.equal(await other.evaluate(() => document.querySelector("canvas")), null);
    // The page's own address with a query is the page.
    const again = await context.newPage();
    await again.goto(host.url + "?from=homescreen");
    await started(again);
  } finally {
    await context.close();
    host.close();
  }
});
