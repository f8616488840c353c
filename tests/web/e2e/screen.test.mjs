// The game on screens of every shape: the scene fills the page (no bars at its sides), the
// UI keeps clear of a notch and a home indicator, every button a finger can meet is at
// least 44 CSS pixels each way on a 360 pixel wide phone, a phone held sideways is asked
// to turn upright while its match waits, and turning it back goes on with the same match.

import { test } from "node:test";
import assert from "node:assert/strict";
import { buttons, open, phone, playUntilKnockout, recordConsole, screenshot, sharedBrowser, shown, state, tapButton, until }
  from "../support/browser.mjs";
import { decodePng } from "../support/png.mjs";

const game = sharedBrowser();
const kLeastTouch = 44;  // CSS pixels
const kLevelTwo = { level: 2, coins: 200 };

// A phone page; with `ints`, stored settings to start from.
async function phonePage(viewport, insets, ints) {
  const context = await game.browser.newContext({ ...phone, viewport });
  const page = await context.newPage();
  const log = recordConsole(page);
  if (ints)
    await context.addInitScript((stored) =>
      localStorage.setItem("slapduel.settings", JSON.stringify({ version: 1, ints: stored, reals: {} })), ints);
  // The safe area as a notched phone's browser reports it: env(safe-area-inset-*) itself.
  if (insets)
    await (await context.newCDPSession(page)).send("Emulation.setSafeAreaInsetsOverride", { insets });
  await open(page, game.server.url);
  return { context, page, log };
}

// ---- the page filled

// The pixels along the page's four edges are the scene's: lit, not the black of a bar.
async function edgesAreScene(page, name) {
  const shot = decodePng(await page.screenshot());
  const { width: w, height: h } = shot;
  const spots = [[2, h >> 1], [w - 3, h >> 1], [w >> 1, 2], [w >> 2, h - 3], [2, 2], [w - 3, h - 3]];
  for (const [x, y] of spots) {
    const [r, g, b] = shot.pixel(x, y);
    assert.ok(Math.max(r, g, b) > 40, `${name}: the pixel at ${x},${y} is dark: ${r},${g},${b}`);
  }
  await screenshot(page, name);
}

test("the scene fills the page on a phone, a tablet and a landscape desktop window", async () => {
  for (const [name, options] of [
    ["screen-390x844", { ...phone, viewport: { width: 390, height: 844 } }],
    ["screen-768x1024", { ...phone, viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1 }],
    ["screen-1280x800", { viewport: { width: 1280, height: 800 } }],
  ]) {
    const context = await game.browser.newContext(options);
    const page = await context.newPage();
    await open(page, game.server.url);
    await until(page, "the menu", async () => (await shown(page, "mainPanel")).shown, 10);
    await page.waitForTimeout(300);
    const s = await state(page);
    assert.equal(s.sideways, false, `${name}: nothing asks to turn`);
    // The frame of the content is whole and centred; the corner buttons stand at the
    // screen's edges, beyond the frame where the screen is larger than it.
    const frame = { x: s.fit.x, y: s.fit.y, w: s.fit.scale * 1080, h: s.fit.scale * 1920 };
    assert.ok(frame.x >= -0.5 && frame.y >= -0.5 && frame.x + frame.w <= s.css.w + 0.5 && frame.y + frame.h <= s.css.h + 0.5,
              `${name}: ${JSON.stringify(frame)}`);
    const rate = (await buttons(page)).find((b) => b.action === "openrateUs");
    assert.ok(s.edges.y + s.edges.h - (rate.css.y + rate.css.h) < 60, `${name}: the rate button keeps to the bottom edge`);
    await edgesAreScene(page, name);
    await context.close();
  }
});

// ---- every button a finger can meet

// The shown buttons right now: each at least kLeastTouch each way, within the page and
// out of the insets.
async function checkButtons(page, where, insets) {
  const s = await state(page);
  const shownButtons = await buttons(page);
  assert.ok(shownButtons.length > 0, where);
  for (const b of shownButtons) {
    const r = b.css;
    const what = `${where}: ${b.action || b.name} ${JSON.stringify(r)}`;
    assert.ok(r.w >= kLeastTouch && r.h >= kLeastTouch, `${what} is smaller than ${kLeastTouch} CSS px`);
    assert.ok(r.x >= -0.5 && r.x + r.w <= s.css.w + 0.5, `${what} leaves the page`);
    assert.ok(r.y >= insets.top - 0.5 && r.y + r.h <= s.css.h - insets.bottom + 0.5, `${what} lies under an inset`);
  }
  return shownButtons;
}

// Through every panel a first choice of a fighter meets on level 2 (the first with the
// upgrades): the menu and its cards, the carousel, the toss, the match, the upgrades, the
// pause panel and, with `result`, a result panel.
async function everyPanel(page, insets, prefix, result) {
  await until(page, "the menu", async () => (await shown(page, "mainPanel")).shown, 10);
  await until(page, "the insets", async () => (await state(page)).insets.top === insets.top, 5);
  await checkButtons(page, "menu", insets);
  await screenshot(page, `${prefix}-menu`);
  if (insets.top > 0) {
    // The menu's scene, the same in every run, still draws under the notch and the home
    // indicator.
    const shot = decodePng(await page.screenshot());
    const k = shot.width / (await state(page)).css.w;
    for (const y of [insets.top / 2, shot.height / k - insets.bottom / 2]) {
      const [r, g, b] = shot.pixel(Math.round(shot.width / 2), Math.round(y * k));
      assert.ok(Math.max(r, g, b) > 40, `under an inset at ${y}: ${r},${g},${b}`);
    }
  }

  // The championship card, left by a tap beside it; the career card, left by its back
  // button and by Escape.
  await tapButton(page, "openchampionshipPanel");
  await until(page, "the championship card", async () => (await shown(page, "championshipPanel")).shown, 5);
  await checkButtons(page, "championship card", insets);
  await screenshot(page, `${prefix}-championship`);
  const s = await state(page);
  await page.touchscreen.tap(s.css.w / 2, s.edges.y + 20);
  await until(page, "the menu after a tap beside the card", async () => (await shown(page, "mainPanel")).shown, 5);
  assert.equal((await shown(page, "championshipPanel")).shown, false);
  for (const leave of ["button", "Escape"]) {
    await tapButton(page, "openCareer");
    await until(page, "the career card", async () => (await shown(page, "carrerPanel")).shown, 5);
    await checkButtons(page, "career card", insets);
    if (leave === "button") await tapButton(page, "closemodePanel");
    else await page.keyboard.press("Escape");
    await until(page, `the menu after ${leave}`, async () => (await shown(page, "mainPanel")).shown &&
                                                        !(await shown(page, "carrerPanel")).shown, 5);
  }

  await tapButton(page, "openCareer");
  await tapButton(page, "resumeCareer");
  await until(page, "the carousel", async () => (await shown(page, "characterselectionPanel")).shown, 5);
  await checkButtons(page, "carousel", insets);
  await screenshot(page, `${prefix}-carousel`);
  await tapButton(page, "chooseCharacters");
  await until(page, "the toss panel", async () => (await state(page)).tossPanel, 30);
  await checkButtons(page, "toss", insets);
  await tapButton(page, "clickonplayMatch");
  await until(page, "the upgrade button", async () =>
    (await buttons(page)).some((b) => b.action === "onupgradebuttonClick"), 20);
  await checkButtons(page, "match", insets);
  await screenshot(page, `${prefix}-match`);
  await tapButton(page, "onupgradebuttonClick");
  await until(page, "the upgrades", async () => (await shown(page, "upgradePanel")).shown, 5);
  await checkButtons(page, "upgrades", insets);
  await tapButton(page, "oncloseupgradebuttonClick");
  await tapButton(page, "ongamePaused");
  await until(page, "the pause panel", async () => (await shown(page, "pausePanel")).shown, 5);
  await checkButtons(page, "pause", insets);
  await screenshot(page, `${prefix}-pause`);
  await tapButton(page, "ongameResume");
  if (!result) return;
  // Played with the space bar until a result panel shows.
  await playUntilKnockout(page, () => page.keyboard.press("Space"));
  await until(page, "a result panel", async () => {
    for (const name of ["levelcompletePanel", "levelfailPanel"]) if ((await shown(page, name)).shown) return true;
    return false;
  }, 15);
  await page.waitForTimeout(3000);
  await checkButtons(page, "result", insets);
  await screenshot(page, `${prefix}-result`);
}

test("on a 360 pixel wide phone every button is at least 44 CSS pixels each way", async () => {
  const { context, page, log } = await phonePage({ width: 360, height: 800 }, null, kLevelTwo);
  await everyPanel(page, { top: 0, bottom: 0 }, "touch-360x800", true);
  assert.ok(!log.some((l) => l.startsWith("pageerror")), log.join("\n"));
  await context.close();
});

test("on a notched phone no button lies under the notch or the home indicator", async () => {
  const insets = { top: 47, bottom: 34 };
  const { context, page } = await phonePage({ width: 390, height: 844 }, insets, kLevelTwo);
  await everyPanel(page, insets, "notch-390x844", false);
  await context.close();
});

// ---- held sideways

test("a phone held sideways is asked to turn; the match waits and goes on once upright", async () => {
  const { context, page, log } = await phonePage({ width: 390, height: 844 });
  await until(page, "the menu", async () => (await shown(page, "mainPanel")).shown, 10);
  await tapButton(page, "openCareer");
  await tapButton(page, "resumeCareer");
  await tapButton(page, "chooseCharacters");
  await until(page, "the toss panel", async () => (await state(page)).tossPanel, 30);
  await tapButton(page, "clickonplayMatch");
  await until(page, "the user's turn", async () => (await state(page)).mayTap, 30);
  const texts = async () => ({ level: (await shown(page, "levelnumberText")).text,
                               player: (await shown(page, "playerhealthText")).text,
                               enemy: (await shown(page, "enemyhealthText")).text });

  await page.setViewportSize({ width: 844, height: 390 });
  await until(page, "the request to turn", async () => (await state(page)).sideways, 5);
  const prompt = await page.evaluate(() => {
    const t = document.getElementById("sd-turn");
    return { display: getComputedStyle(t).display, text: t.textContent, layer: getComputedStyle(document.getElementById("sd-layer")).display };
  });
  assert.equal(prompt.display, "flex");
  assert.match(prompt.text, /Turn your phone upright/);
  assert.equal(prompt.layer, "none", "the hidden buttons go with the picture");
  await until(page, "the match paused", async () => (await state(page)).timeScale === 0, 5);
  assert.equal((await shown(page, "pausePanel")).shown, true);
  const before = await texts();
  await screenshot(page, "sideways-844x390");
  // Taps on the request and keys do nothing meanwhile.
  await page.touchscreen.tap(422, 195);
  await page.keyboard.press("Escape");
  await page.waitForTimeout(400);
  assert.equal((await state(page)).timeScale, 0);
  assert.equal((await shown(page, "pausePanel")).shown, true);

  await page.setViewportSize({ width: 390, height: 844 });
  await until(page, "upright again", async () => !(await state(page)).sideways, 5);
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById("sd-turn")).display), "none");
  const s = await state(page);
  assert.equal(s.scene, 1, "still the match");
  assert.deepEqual(await texts(), before, "the same match, where it was");
  await tapButton(page, "ongameResume");
  await until(page, "the match resumed", async () => (await state(page)).timeScale === 1, 5);
  // Play goes on: the next slap lands.
  await until(page, "a slap after turning back", async () => {
    if ((await state(page)).mayTap) await page.keyboard.press("Space");
    return (await shown(page, "playerhealthText")).text !== before.player || (await shown(page, "enemyhealthText")).text !== before.enemy;
  }, 60);
  assert.ok(log.includes("web: the phone is held sideways; the game waits for it upright"));
  assert.ok(log.includes("web: the phone is upright again"));
  await context.close();
});
