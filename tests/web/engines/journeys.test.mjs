// The player's journeys in one browser engine (SLAPDUEL_ENGINE: chromium, firefox or
// webkit; support/engines.mjs): a first run by touch, the keyboard alone through a match
// to its result, progress kept in storage, a second visit offline, and an update. Each
// engine's features say what it leaves out: without touch a tap is a mouse click, without
// a phone's viewport the window's is played, without the console no log is read, and
// without early scripts the security policy's violations go unheard.

import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { menuToMatch, playUntilKnockout, screenshot, serve, shots, state, stored, tapButton, until } from "../support/browser.mjs";
import { engineName, launchEngine } from "../support/engines.mjs";
import { cachedFiles, deploy, expectedCache, idleUntilCached, otherBuild, plainHost, runningBuild, thisBuild } from "../support/hosts.mjs";
import { join } from "node:path";

let engine, server;
before(async () => {
  engine = await launchEngine(engineName);
  server = await serve();
});
after(async () => {
  await engine?.close();
  server?.close();
});

const listening = () => {
  window.violations = [];
  document.addEventListener("securitypolicyviolation", (e) => window.violations.push(`${e.effectiveDirective} ${e.blockedURI}`));
};
const started = (page) => page.waitForFunction(() => window.Module && Module.sdFirstFrameAt > 0, null, { timeout: 40000 });
const shot = (page, name) => screenshot(page, `${engine.name}-${name}`);
const errors = (page) => page.log.filter((l) => l.startsWith("pageerror") || l.startsWith("[runtime error]"));

async function openGame(url = server.url) {
  const page = await engine.newPage({ init: listening });
  await page.goto(url);
  await started(page);
  return page;
}

test("a first run by touch: the menu, a fighter, the toss, the first turn", async () => {
  const page = await openGame();
  try {
    const s = await state(page);
    assert.equal(s.scene, 0);
    assert.equal(await stored(page), null, "nothing stored on a first run");
    if (engine.features.phone) assert.deepEqual(s.buffer, { w: s.css.w * 2, h: s.css.h * 2 }, "the canvas at the screen's pixels");
    await shot(page, "1-menu");
    await menuToMatch(page);
    assert.equal((await state(page)).audio, true, "the first tap unlocked audio");
    await until(page, "the toss panel", async () => (await state(page)).tossPanel, 30);
    await tapButton(page, "clickonplayMatch");
    await until(page, "the first turn", async () => (await state(page)).mayTap, 20);
    await shot(page, "2-turn");
    assert.deepEqual(errors(page), []);
    if (engine.features.early) assert.deepEqual(await page.evaluate(() => window.violations), [], "within the security policy");
  } finally {
    await page.close();
  }
});

test("the keyboard alone, through a match to its result", async () => {
  const page = await openGame();
  const focused = () => page.evaluate(() => document.activeElement?.dataset?.name ?? null);
  const tabTo = async (name) => {
    for (let i = 0; i < 12 && (await focused()) !== name; i++) {
      await page.keyboard.press("Tab");
      await page.waitForTimeout(120);
    }
    assert.equal(await focused(), name, `Tab reaches ${name}`);
  };
  try {
    await until(page, "the menu's buttons", async () => (await page.evaluate(() => document.querySelectorAll("#sd-layer button").length)) > 0, 10);
    await tabTo("openCareer");
    await page.keyboard.press("Enter");
    await until(page, "the career card's play", async () => page.evaluate(() => !!document.querySelector('#sd-layer [data-name="resumeCareer"]')), 5);
    await tabTo("resumeCareer");
    await page.keyboard.press("Enter");
    await until(page, "the carousel", async () => page.evaluate(() => !!document.querySelector('#sd-layer [data-name="chooseCharacters"]')), 5);
    await tabTo("chooseCharacters");
    await page.keyboard.press("Enter");
    await until(page, "the toss panel", async () => (await state(page)).tossPanel, 40);
    await page.keyboard.press("Enter");
    await until(page, "the first turn", async () => (await state(page)).mayTap, 20);
    assert.equal(await page.evaluate(() => Module.ccall("sd_web_between_matches", "number", [], [])), 0, "mid-match");
    await playUntilKnockout(page, () => page.keyboard.press("Space"), { near: 60 });
    // Paid and settled: between matches, where a restart would cost nothing.
    await until(page, "the result settled", async () => page.evaluate(() => Module.ccall("sd_web_between_matches", "number", [], [])) , 30);
    const progress = await stored(page);
    assert.ok([100, 50].includes(progress.ints.coins), JSON.stringify(progress.ints));
    await shot(page, "3-result");
    assert.deepEqual(errors(page), []);
  } finally {
    await page.close();
  }
});

test("progress kept in storage: a damaged value is set aside and the backup restored", async () => {
  const good = JSON.stringify({ version: 1, ints: { coins: 250, level: 3 }, reals: { handspeed: 300.0 } });
  const page = await engine.newPage();
  try {
    // Seeded from a page of the same origin that runs no game.
    await page.goto(server.url + "icon-192.png");
    await page.evaluate((good) => {
      localStorage.setItem("slapduel.settings", "{\"version\":1,\"ints\":{\"coins\":");
      localStorage.setItem("slapduel.settings.bak", good);
    }, good);
    await page.goto(server.url);
    await started(page);
    const copies = await until(page, "the backup restored", () => page.evaluate(() => {
      const main = localStorage.getItem("slapduel.settings");
      return main && main.includes("250") ? { main, corrupt: localStorage.getItem("slapduel.settings.corrupt") } : null;
    }), 10);
    assert.deepEqual(JSON.parse(copies.main).ints, { coins: 250, level: 3 });
    assert.equal(copies.corrupt, "{\"version\":1,\"ints\":{\"coins\":");
  } finally {
    await page.close();
  }
});

test("a second visit plays offline", async () => {
  const own = await serve();
  const page = await openGame(own.url);
  try {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
    own.close();  // the host is gone: nothing answers on its port
    await page.reload();
    await started(page);
    assert.equal((await state(page)).scene, 0);
    await shot(page, "4-offline");
  } finally {
    await page.close();
    own.close();
  }
});

test("an update: the launch after a deploy offers a restart into the new build", async () => {
  const first = thisBuild(), second = otherBuild();
  const host = await plainHost();
  deploy(first.folder, host.root, 30);
  const page = await openGame(host.url);
  try {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
    deploy(second.folder, host.root, 20);
    await page.reload();
    await started(page);
    assert.equal((await runningBuild(page)).version, first.version, "the launch that finds it plays on");
    if (engine.name === "chromium") await idleUntilCached(page, second);
    await until(page, "the restart prompt", () => page.evaluate(() => !document.getElementById("sd-update").hidden), 30);
    await until(page, "one build cached", async () => Object.keys(await cachedFiles(page)).length === 1, 10);
    assert.deepEqual(await cachedFiles(page), expectedCache(second));
    const r = await page.evaluate(() => {
      const b = document.querySelector("#sd-update button").getBoundingClientRect();
      return { x: b.x + b.width / 2, y: b.y + b.height / 2 };
    });
    await page.touchscreen.tap(r.x, r.y);
    await until(page, "the new build", async () => (await runningBuild(page).catch(() => ({}))).version === second.version, 30);
    await started(page);
    await shot(page, "5-updated");
  } finally {
    await page.close();
    host.close();
  }
});
