// A first run on a phone, played by touch: the menu, the choice of a fighter, the coin
// toss, slaps until a knockout, the result panel; the progress is in localStorage and
// survives a reload. Hiding the tab mid-match pauses it. Screenshots of each stage land
// in build-web/screenshots/.

import { test } from "node:test";
import assert from "node:assert/strict";
import { button, menuToMatch, open, phone, playUntilKnockout, recordConsole, screenshot, sharedBrowser, shown, state, stored,
         tapButton, until } from "../support/browser.mjs";

const game = sharedBrowser();

// A tap away from every button: the lower middle of the screen, where the fighters are.
async function slap(page) {
  const s = await state(page);
  await page.touchscreen.tap(s.css.w / 2, s.css.h * 0.42);
}

test("a first run by touch, from the menu to the result, kept across a reload", async () => {
  const context = await game.browser.newContext(phone);
  await context.addInitScript(() => {
    window.vibrations = 0;
    navigator.vibrate = () => { window.vibrations++; return true; };
    window.violations = [];
    document.addEventListener("securitypolicyviolation", (e) => window.violations.push(`${e.effectiveDirective} ${e.blockedURI}`));
  });
  const page = await context.newPage();
  const log = recordConsole(page);
  await open(page, game.server.url);
  assert.equal(await stored(page), null, "a first run starts with nothing stored");
  await screenshot(page, "firstrun-1-menu");

  await menuToMatch(page);
  // The first touch unlocked audio.
  assert.equal((await state(page)).audio, true);
  assert.equal(await page.evaluate(() => Module.sdAudio && Module.sdAudio.ctx.state), "running");
  await until(page, "the toss panel", async () => (await state(page)).tossPanel, 30);
  await screenshot(page, "firstrun-2-toss");
  await tapButton(page, "clickonplayMatch");
  await until(page, "the first turn", async () => (await state(page)).mayTap, 20);
  await screenshot(page, "firstrun-3-turn");

  const slaps = await playUntilKnockout(page, () => slap(page));
  assert.ok(slaps > 0);
  await screenshot(page, "firstrun-4-knockout");
  const panel = await until(page, "a result panel", async () => {
    for (const name of ["levelcompletePanel", "levelfailPanel"]) if ((await shown(page, name)).shown) return name;
    return null;
  }, 15);
  // The level's coins are counted up, then paid into the stored balance.
  const progress = await until(page, "the coins paid", async () => {
    const s = await stored(page);
    return s && s.ints.coins > 0 ? s : null;
  }, 30);
  await screenshot(page, "firstrun-5-result");
  assert.equal(progress.version, 1);
  assert.equal(progress.ints.coins, panel === "levelcompletePanel" ? 100 : 50);
  assert.equal(progress.ints.character, 1);
  assert.ok(await page.evaluate(() => window.vibrations) > 0, "a landed slap vibrates");
  // Analytics went to the console and into the page's bounded buffer.
  const events = await page.evaluate(() => JSON.parse(Module.ccall("sd_web_analytics", "string", [], []))).then((a) => a.map((e) => e.event));
  assert.ok(events.includes("career_clicked") && events.includes("character_0"), events.join(" "));
  assert.ok(log.some((l) => l.startsWith("analytics: career_clicked ")));
  assert.ok(!log.some((l) => l.startsWith("pageerror") || l.startsWith("[runtime error]")), log.join("\n"));
  assert.deepEqual(await page.evaluate(() => window.violations), [], "a whole match within the page's security policy");

  let kept = progress;
  if (panel === "levelcompletePanel") {
    // Online with a rewarded ad loaded, the panel offers it: watched to the end, it lets
    // the user claim five times the level's coins in total.
    await tapButton(page, "callrewardedAds");
    await until(page, "the rewarded ad", async () => (await shown(page, "adSkip")).shown, 10);
    await tapButton(page, "adClose", 20);
    await tapButton(page, "claimrReward", 10);
    await until(page, "the reward paid", async () => (await stored(page)).ints.coins === 500, 20);

    // The next level comes with an interstitial house ad, closable after 2 s.
    await tapButton(page, "nextLevel");
    await until(page, "the advertisement", async () => (await shown(page, "adClose")).shown, 15);
    await screenshot(page, "firstrun-5b-advertisement");
    await tapButton(page, "adClose", 10);
    await until(page, "the next toss", async () => (await state(page)).tossPanel, 40);
    kept = await stored(page);
    assert.equal(kept.ints.level, 2);
  }

  await page.reload();
  await page.waitForFunction(() => window.Module && window.Module.sdFirstFrameAt > 0, null, { timeout: 30000 });
  assert.deepEqual((await stored(page)).ints, kept.ints);
  assert.equal((await state(page)).scene, 0);
  // A later run: the fighter was chosen, so the menu offers the character button.
  await until(page, "the character button", async () => (await shown(page, "characterselectionButton")).shown, 10);
  await screenshot(page, "firstrun-6-reloaded");
  await context.close();
});

test("hiding the tab during a match pauses it and its sound; going home ends the match's sounds, the music plays on", async () => {
  const context = await game.browser.newContext(phone);
  const page = await context.newPage();
  await open(page, game.server.url);
  await menuToMatch(page);
  await until(page, "the toss panel", async () => (await state(page)).tossPanel, 30);
  await tapButton(page, "clickonplayMatch");
  await until(page, "the first turn", async () => (await state(page)).mayTap, 20);
  await page.evaluate(() => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  const s = await state(page);
  assert.equal(s.timeScale, 0);
  assert.equal(s.mayTap, false);
  assert.equal(await page.evaluate(() => Module.sdAudio.ctx.state), "suspended");
  await page.evaluate(() => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => false });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "visible" });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  await screenshot(page, "pause-on-hide");
  await tapButton(page, "ongameResume", 10);
  await until(page, "the match resumed", async () => (await state(page)).timeScale === 1, 10);

  // Home from the pause panel: the match's sounds, its crowd's murmur too, end with it; the
  // music the menu asks for plays on from where it was.
  const inMatch = await state(page);
  assert.ok(inMatch.voices > 0, "the crowd murmurs during the match");
  assert.ok(inMatch.music > 0, "the music plays");
  await tapButton(page, "ongamePaused", 10);
  await tapButton(page, "goHome", 10);
  await until(page, "the menu", async () => (await state(page)).scene === 0, 20);
  await page.waitForTimeout(500);
  const home = await state(page);
  assert.equal(home.voices, 0);
  assert.ok(home.music > inMatch.music, `the music carried on (${inMatch.music} then ${home.music})`);
  await context.close();
});

test("the rate button opens the store page in a new tab, without a way back", async () => {
  const context = await game.browser.newContext(phone);
  await context.addInitScript(() => {
    window.opened = [];
    window.open = (url, target, features) => { window.opened.push({ url, target, features }); return null; };
  });
  const page = await context.newPage();
  await open(page, game.server.url);
  await tapButton(page, "openrateUs", 10);
  const opened = await until(page, "window.open", async () => (await page.evaluate(() => window.opened))[0], 5);
  assert.match(opened.url, /^https:\/\//);
  assert.equal(opened.target, "_blank");
  assert.match(opened.features, /noopener/);
  await context.close();
});
