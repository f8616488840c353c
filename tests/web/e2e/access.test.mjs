// Playing without touching the canvas: the accessible layer of real buttons (present,
// labelled, in step with the panels, where the canvas draws them), the announcements of
// its aria-live region, a whole career journey by the keyboard alone and another by the
// layer's buttons alone, a gamepad plugged in mid-game and pulled out mid-match, and the
// comfort settings taken from the browser.

import { test } from "node:test";
import assert from "node:assert/strict";
import { button, open, phone, playUntilKnockout, recordConsole, screenshot, sharedBrowser, shown, state, stored, until }
  from "../support/browser.mjs";

const game = sharedBrowser();

// ---- the layer as a screen reader meets it

const layer = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll("#sd-layer button")].map((b) => {
      const r = b.getBoundingClientRect();
      return { id: Number(b.dataset.id), name: b.dataset.name, label: b.textContent, focused: document.activeElement === b,
               rect: { x: r.x, y: r.y, w: r.width, h: r.height }, pointerEvents: getComputedStyle(b).pointerEvents };
    }));
const names = async (page) => (await layer(page)).map((b) => b.name);
const said = (page) => page.evaluate(() => [...document.querySelectorAll("#sd-say p")].map((p) => p.textContent));

// A screen reader's activation of the layer button bound to `name`.
async function activate(page, name, seconds = 30) {
  await until(page, `the layer's ${name}`, async () => (await names(page)).includes(name), seconds);
  await page.evaluate((n) => document.querySelector(`#sd-layer button[data-name="${n}"]`).click(), name);
  await page.waitForTimeout(150);
}

async function phonePage(options = {}) {
  const context = await game.browser.newContext({ ...phone, ...options });
  const page = await context.newPage();
  const log = recordConsole(page);
  return { context, page, log };
}

async function resultPanel(page) {
  return until(page, "a result panel", async () => {
    for (const name of ["levelcompletePanel", "levelfailPanel"]) if ((await shown(page, name)).shown) return name;
    return null;
  }, 15);
}

test("the layer holds the reachable buttons, labelled, where the canvas draws them, and lets touches through", async () => {
  const { context, page, log } = await phonePage();
  await open(page, game.server.url);
  await until(page, "the menu's layer", async () => (await names(page)).includes("openCareer"), 10);
  const menu = await layer(page);
  assert.deepEqual(menu.map((b) => b.label), ["Settings", "Career", "Championship", "Sound: on", "Rate the game"]);
  assert.ok(menu.every((b) => b.pointerEvents === "none"));
  assert.ok(menu.find((b) => b.name === "openCareer").focused, "the screen reader starts on CAREER, not the corner");
  const career = await button(page, "openCareer");
  const drawn = menu.find((b) => b.name === "openCareer").rect;
  for (const k of ["x", "y", "w", "h"]) assert.ok(Math.abs(drawn[k] - career.css[k]) <= 1, `${k}: ${drawn[k]} vs ${career.css[k]}`);

  // A touch where the button is drawn lands on the canvas, not on the layer.
  await page.touchscreen.tap(career.css.x + career.css.w / 2, career.css.y + career.css.h / 2);
  await until(page, "the career card", async () => (await shown(page, "carrerPanel")).shown, 5);
  await until(page, "the card's layer", async () =>
    JSON.stringify(await names(page)) === '["resumeCareer","closemodePanel"]', 5);
  assert.deepEqual((await layer(page)).map((b) => b.label), ["Play", "Back to the menu"]);
  assert.ok(!log.some((l) => l.startsWith("pageerror")), log.join("\n"));
  await context.close();
});

// Tab until the focus ring, which the layer's focus follows, is on `name`.
async function tabTo(page, name) {
  for (let i = 0; i < 10; i++) {
    if ((await layer(page)).find((b) => b.focused)?.name === name) return;
    await page.keyboard.press("Tab");
    await page.waitForTimeout(100);
  }
  throw new Error(`no Tab reaches ${name}: ${JSON.stringify(await layer(page))}`);
}

test("the keyboard alone: menu, carousel, match, result, next level past its ad, an upgrade, home", async () => {
  const { context, page, log } = await phonePage();
  await open(page, game.server.url);
  await until(page, "the menu's layer", async () => (await names(page)).includes("openCareer"), 10);
  await page.keyboard.press("Enter");  // CAREER
  await until(page, "the career card", async () => (await shown(page, "carrerPanel")).shown, 5);
  await page.keyboard.press("Enter");  // PLAY: no fighter yet
  await until(page, "the carousel", async () => (await shown(page, "characterselectionPanel")).shown, 5);
  await page.keyboard.press("ArrowRight");
  await until(page, "the next fighter", async () => (await shown(page, "character1")).shown, 5);
  await tabTo(page, "chooseCharacters");
  await screenshot(page, "access-1-carousel-focus");
  await page.keyboard.press("Enter");
  let panel = null;
  for (let attempt = 0; attempt < 4 && panel !== "levelcompletePanel"; attempt++) {
    if (panel) {
      await tabTo(page, "reloadLevel");
      await page.keyboard.press("Enter");
    }
    await until(page, "the toss panel", async () => (await state(page)).tossPanel, 40);
    await page.keyboard.press("Enter");  // PLAY, first on the panel drawn on top
    await until(page, "the first turn", async () => (await state(page)).mayTap, 20);
    await playUntilKnockout(page, () => page.keyboard.press("Space"), { near: 60 });
    panel = await resultPanel(page);
    await until(page, "the result read out", async () => (await said(page)).some((t) => /coins$/.test(t)), 30);
  }
  assert.equal(panel, "levelcompletePanel", "level 1 won within four tries");
  assert.ok((await said(page)).includes("Level complete! 100 coins"), (await said(page)).join(" | "));
  await screenshot(page, "access-2-keyboard-result");
  assert.equal((await stored(page)).ints.character, 1, "the fighter chosen with the arrow key");

  await tabTo(page, "nextLevel");
  await page.keyboard.press("Enter");
  await until(page, "the interstitial's close", async () => (await names(page)).includes("adClose"), 20);
  await page.keyboard.press("Escape");
  await until(page, "level 2", async () => (await stored(page)).ints.level === 2, 20);
  await until(page, "the toss panel", async () => (await state(page)).tossPanel, 40);
  await page.keyboard.press("Enter");
  await until(page, "the upgrade button", async () => (await names(page)).includes("onupgradebuttonClick"), 20);
  await tabTo(page, "onupgradebuttonClick");
  await page.keyboard.press("Enter");
  await until(page, "the upgrades", async () => (await shown(page, "upgradePanel")).shown, 5);
  await tabTo(page, "upgradeplayerHealth");
  await page.keyboard.press("Enter");
  await until(page, "the health bought", async () => (await stored(page)).ints.playerhealth === 120, 10);
  await page.keyboard.press("Escape");  // close the upgrades
  await until(page, "the upgrades closed", async () => !(await shown(page, "upgradePanel")).shown, 5);
  await page.keyboard.press("Escape");  // pause
  await until(page, "the pause panel", async () => (await shown(page, "pausePanel")).shown, 5);
  await tabTo(page, "goHome");
  await page.keyboard.press("Enter");
  await until(page, "the menu", async () => (await state(page)).scene === 0, 20);
  assert.ok(!log.some((l) => l.startsWith("pageerror") || l.startsWith("[runtime error]")), log.join("\n"));
  await context.close();
});

test("the match is announced turn by turn in the live region", async () => {
  const { context, page } = await phonePage();
  await open(page, game.server.url);
  assert.equal(await page.evaluate(() => document.getElementById("sd-say").getAttribute("aria-live")), "polite");
  const heard = [];
  const listen = async () => {
    for (const t of await said(page)) if (!heard.includes(t)) heard.push(t);
    return heard;
  };
  // Each key once the button it presses has the focus, as a player would wait for it.
  await until(page, "the menu's layer", async () => (await layer(page)).some((b) => b.name === "openCareer" && b.focused), 10);
  await page.keyboard.press("Enter");
  await until(page, "the career card", async () => (await layer(page)).some((b) => b.name === "resumeCareer" && b.focused), 5);
  await page.keyboard.press("Enter");
  await until(page, "the carousel", async () => (await shown(page, "characterselectionPanel")).shown, 5);
  await activate(page, "chooseCharacters");
  await activate(page, "clickonplayMatch", 40);
  await until(page, "the turn", async () => (await listen()).includes("your turn: tap to slap"), 20);
  await activate(page, "slap");
  await until(page, "the slap read out", async () =>
    (await listen()).some((t) => /^strength [0-5]: you slapped for \d+; opponent \d+ of 100$/.test(t)), 20);
  await until(page, "the answer read out", async () =>
    (await listen()).some((t) => /^opponent slapped for \d+; you \d+ of 100$/.test(t)), 30);
  await context.close();
});

// ---- a game controller through the Gamepad API

// A standard pad that the test presses, served by navigator.getGamepads.
const fakePad = () => {
  window.pads = [];
  const pad = () => ({
    id: "Test pad", index: 0, connected: true, mapping: "standard", timestamp: performance.now(),
    axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  });
  window.plugPad = () => {
    window.pads = [pad()];
    window.dispatchEvent(new Event("gamepadconnected"));
  };
  window.unplugPad = () => { window.pads = [null]; };
  window.holdPad = (b, down) => {
    const p = window.pads[0];
    p.buttons[b] = { pressed: down, touched: down, value: down ? 1 : 0 };
    p.timestamp = performance.now();
  };
  Object.defineProperty(navigator, "getGamepads", { configurable: true, value: () => window.pads });
};
const kSouth = 0, kStart = 9, kRight = 15;

async function padPress(page, b) {
  await page.evaluate((x) => window.holdPad(x, true), b);
  await page.waitForTimeout(200);
  await page.evaluate((x) => window.holdPad(x, false), b);
  await page.waitForTimeout(200);
}

test("a gamepad plugged in mid-game plays at once, and pulled out mid-match pauses it", async () => {
  const { context, page, log } = await phonePage();
  await context.addInitScript(fakePad);
  await open(page, game.server.url);
  await page.waitForTimeout(500);
  await page.evaluate(() => window.plugPad());
  await padPress(page, kSouth);  // CAREER
  await until(page, "the career card", async () => (await shown(page, "carrerPanel")).shown, 5);
  await padPress(page, kSouth);
  await until(page, "the carousel", async () => (await shown(page, "characterselectionPanel")).shown, 5);
  await padPress(page, kRight);  // the next fighter; SELECT keeps the focus
  await padPress(page, kSouth);
  await until(page, "the toss panel", async () => (await state(page)).tossPanel, 40);
  await padPress(page, kSouth);
  await until(page, "the first turn", async () => (await state(page)).mayTap, 20);
  await padPress(page, kSouth);
  await until(page, "a slap", async () => !(await state(page)).mayTap, 5);
  await padPress(page, kStart);
  await until(page, "the pause panel", async () => (await shown(page, "pausePanel")).shown, 5);
  await padPress(page, kStart);
  await until(page, "play again", async () => (await state(page)).timeScale === 1, 5);
  await page.evaluate(() => window.unplugPad());
  await until(page, "the match paused", async () => (await shown(page, "pausePanel")).shown, 5);
  assert.equal((await state(page)).timeScale, 0);
  await screenshot(page, "access-3-unplugged");
  assert.ok(!log.some((l) => l.startsWith("pageerror") || l.startsWith("[runtime error]")), log.join("\n"));
  await context.close();
});

// ---- a whole career journey through the layer's buttons alone

test("the layer's buttons alone: menu, carousel, match, result, next level past its ad, an upgrade, home", async () => {
  const { context, page, log } = await phonePage();
  await open(page, game.server.url);
  await activate(page, "openCareer");
  await activate(page, "resumeCareer");
  await activate(page, "nextCharacter");
  await activate(page, "chooseCharacters");
  let panel = null;
  for (let attempt = 0; attempt < 4 && panel !== "levelcompletePanel"; attempt++) {
    if (panel) await activate(page, "reloadLevel");
    await activate(page, "clickonplayMatch", 60);
    await until(page, "the first turn", async () => (await state(page)).mayTap, 20);
    await playUntilKnockout(page, () => activate(page, "slap"), { near: 60 });
    panel = await resultPanel(page);
  }
  assert.equal(panel, "levelcompletePanel", "level 1 won within four tries");
  await until(page, "the coins paid", async () => (await stored(page))?.ints.coins >= 100, 30);
  await screenshot(page, "access-4-layer-result");
  await activate(page, "nextLevel");
  await activate(page, "adClose", 20);  // the interstitial of every next level
  await until(page, "level 2", async () => (await stored(page)).ints.level === 2, 20);
  await activate(page, "clickonplayMatch", 60);
  await activate(page, "onupgradebuttonClick", 20);
  await until(page, "the upgrades", async () => (await shown(page, "upgradePanel")).shown, 5);
  await activate(page, "upgradeplayerHealth");
  await until(page, "the health bought", async () => (await stored(page)).ints.playerhealth === 120, 10);
  await activate(page, "oncloseupgradebuttonClick");
  await activate(page, "ongamePaused", 10);
  await activate(page, "goHome", 10);
  await until(page, "the menu", async () => (await state(page)).scene === 0, 20);
  assert.ok((await names(page)).includes("openCareer"));
  assert.ok(!log.some((l) => l.startsWith("pageerror") || l.startsWith("[runtime error]")), log.join("\n"));
  await context.close();
});

// ---- comfort settings from the browser's preferences, a stored choice winning

test("reduced motion and more contrast follow the browser until the player stores a choice", async () => {
  const comfort = async (options, storedInts) => {
    const { context, page } = await phonePage(options);
    if (storedInts)
      await context.addInitScript((ints) =>
        localStorage.setItem("slapduel.settings", JSON.stringify({ version: 1, ints, reals: {} })), storedInts);
    await open(page, game.server.url);
    await page.waitForTimeout(200);
    const c = (await state(page)).comfort;
    await context.close();
    return c;
  };
  assert.deepEqual(await comfort({}), { reducedMotion: false, patternedMeter: false });
  assert.deepEqual(await comfort({ reducedMotion: "reduce", contrast: "more" }), { reducedMotion: true, patternedMeter: true });
  assert.deepEqual(await comfort({ reducedMotion: "reduce" }, { reducedmotion: 0, highcontrastmeter: 1 }),
                   { reducedMotion: false, patternedMeter: true });
});
