// The settings screen in a phone's browser: reached by touch from the menu, full screen
// there where the page may have it and back out, the install row only once the browser
// offers to install (and gone once used), each switch stored with the rest and said in the
// live region; the meter's tone sounding through the turn until the read, and the read
// lit on the bar after the slap. Screenshots at 360x800 and 1080x1920.

import { test } from "node:test";
import assert from "node:assert/strict";
import { menuToMatch, open, phone, recordConsole, screenshot, sharedBrowser, shown, state, stored, tapButton, until }
  from "../support/browser.mjs";

const game = sharedBrowser();
const said = (page) => page.evaluate(() => [...document.querySelectorAll("#sd-say p")].map((p) => p.textContent));
const rowText = async (page, action) => (await shown(page, `${action}ValueText`)).text;

async function menuPage(viewport, options = {}) {
  const context = await game.browser.newContext({ ...phone, viewport, ...options });
  const page = await context.newPage();
  const log = recordConsole(page);
  await open(page, game.server.url);
  await until(page, "the menu", async () => (await shown(page, "mainPanel")).shown, 10);
  return { context, page, log };
}

test("the settings screen stores its switches, goes full screen and offers the browser's install", async () => {
  const { context, page, log } = await menuPage({ width: 360, height: 800 });
  await tapButton(page, "openSettings");
  await until(page, "the settings", async () => (await shown(page, "settingsScreen")).shown, 5);
  assert.equal((await shown(page, "installGame")).shown, false, "no install row before the browser offers it");
  await page.waitForTimeout(300);
  await screenshot(page, "settings-360x800");

  await tapButton(page, "toggleVibration");
  await until(page, "vibration stored off", async () => (await stored(page))?.ints.vibrate === 1, 5);
  assert.equal(await rowText(page, "toggleVibration"), "OFF");

  await tapButton(page, "toggleFullScreen");
  await until(page, "full screen", async () => page.evaluate(() => document.fullscreenElement !== null), 5);
  await until(page, "the row on", async () => (await rowText(page, "toggleFullScreen")) === "ON", 5);
  await tapButton(page, "toggleFullScreen");
  await until(page, "out of full screen", async () => page.evaluate(() => document.fullscreenElement === null), 5);

  // The browser's offer, as Chromium makes it once the page can be installed.
  await page.evaluate(() => {
    const offer = new Event("beforeinstallprompt", { cancelable: true });
    offer.prompt = () => { window.promptShown = (window.promptShown ?? 0) + 1; return Promise.resolve(); };
    window.dispatchEvent(offer);
  });
  await tapButton(page, "installGame", 5);
  await until(page, "the browser's prompt", async () => page.evaluate(() => window.promptShown === 1), 5);
  await until(page, "the install row gone", async () => !(await shown(page, "installGame")).shown, 5);

  await tapButton(page, "closeSettings");
  await until(page, "the menu again", async () => !(await shown(page, "settingsScreen")).shown, 5);
  const lines = await said(page);
  for (const line of ["Vibration off", "Full screen on", "Full screen off"])
    assert.ok(lines.includes(line), `${line}: ${lines.join(" | ")}`);
  assert.ok(!log.some((l) => l.startsWith("pageerror") || l.startsWith("[runtime error]")), log.join("\n"));
  await context.close();
});

test("the settings screen on a 1080x1920 screen; the meter's tone and its read lit after a slap", async () => {
  const big = await menuPage({ width: 1080, height: 1920 }, { deviceScaleFactor: 1 });
  await tapButton(big.page, "openSettings");
  await until(big.page, "the settings", async () => (await shown(big.page, "settingsScreen")).shown, 5);
  await big.page.waitForTimeout(300);
  await screenshot(big.page, "settings-1080x1920");
  await big.context.close();

  const { context, page } = await menuPage({ width: 360, height: 800 });
  await tapButton(page, "openSettings");
  await tapButton(page, "toggleMeterTone");
  await tapButton(page, "closeSettings");
  await menuToMatch(page);
  assert.equal((await state(page)).tone, 0, "silent outside the user's turn");
  await tapButton(page, "clickonplayMatch", 40);
  await until(page, "the first turn", async () => (await state(page)).mayTap, 20);
  const pitches = new Set();
  for (let i = 0; i < 10; i++) {
    pitches.add((await state(page)).tone);
    await page.waitForTimeout(60);
  }
  assert.ok([...pitches].every((hz) => hz >= 220 && hz <= 880) && pitches.size > 1, `the tone follows: ${[...pitches]}`);
  // The page's audio sounds it: its oscillator at the pitch the game last handed over.
  const sounding = await page.evaluate(() => {
    const tone = Module.sdAudio && Module.sdAudio.tone;
    return tone ? tone[0].frequency.value : 0;
  });
  assert.ok(sounding >= 220 && sounding <= 880, `the page sounds the tone: ${sounding}`);
  await page.touchscreen.tap(180, 400);
  await until(page, "the read", async () => !(await state(page)).mayTap, 5);
  assert.equal((await state(page)).tone, 0, "the tone stops at the read");
  assert.equal(await page.evaluate(() => Module.sdAudio.tone), null, "and the page's oscillator with it");
  await page.waitForTimeout(250);
  await screenshot(page, "meter-reading-360x800");
  await until(page, "the slap read out", async () => (await said(page)).some((t) => /^strength [0-5]: /.test(t)), 10);
  await context.close();
});
