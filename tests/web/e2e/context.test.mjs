// A lost WebGL context (the browser reclaiming the GPU): drawing stops, a running match
// pauses and the page says why; touches press nothing while the picture is gone. When the
// context comes back the game draws again, on the pause panel. The scene's own canvas (a
// software GL's lower resolution) can lose its context alone, and is handled alike.

import { test } from "node:test";
import assert from "node:assert/strict";
import { button, menuToMatch, openPhone, screenshot, sharedBrowser, shown, state, tapButton, until } from "../support/browser.mjs";
import { decodePng } from "../support/png.mjs";

const game = sharedBrowser();

const lose = (page) => page.evaluate(() => {
  window.loser = document.getElementById("canvas").getContext("webgl2").getExtension("WEBGL_lose_context");
  window.loser.loseContext();
});
const restore = (page) => page.evaluate(() => window.loser.restoreContext());
const message = (page) => page.evaluate(() => {
  const s = document.getElementById("status");
  return getComputedStyle(s).display === "none" ? null : s.textContent;
});

test("the game survives losing and regaining its WebGL context", async () => {
  const { context, page, log } = await openPhone(game);
  await lose(page);
  await until(page, "context lost", async () => (await state(page)).contextLost);
  const lostAt = (await state(page)).frame;
  await until(page, "frames while lost", async () => (await state(page)).frame > lostAt + 5);
  await restore(page);
  await until(page, "context back", async () => !(await state(page)).contextLost);
  await page.waitForTimeout(300);
  assert.ok(log.includes("web: the WebGL context was lost; waiting for it to come back"));
  assert.ok(log.includes("web: the WebGL context is back"));
  assert.ok(!log.some((l) => /renderer did not start|pageerror/.test(l)), log.join("\n"));
  // The picture is drawn again.
  const shot = await page.screenshot();
  assert.ok(shot.length > 5000);
  await screenshot(page, "context-restored");
  await context.close();
});

test("a lost context pauses the match and says so; back, the pause panel resumes it", async () => {
  const { context, page } = await openPhone(game);
  await menuToMatch(page);
  await until(page, "the toss panel", async () => (await state(page)).tossPanel, 30);
  await tapButton(page, "clickonplayMatch");
  await until(page, "the first turn", async () => (await state(page)).mayTap, 20);

  await lose(page);
  await until(page, "context lost", async () => (await state(page)).contextLost);
  assert.equal((await state(page)).timeScale, 0, "the match is paused");
  assert.match(await message(page), /picture was lost/);
  await screenshot(page, "context-lost");
  // The pause panel's resume button is under this touch, unseen: it does nothing.
  const resume = await button(page, "ongameResume");
  assert.ok(resume.found);
  await page.touchscreen.tap(resume.css.x + resume.css.w / 2, resume.css.y + resume.css.h / 2);
  await page.waitForTimeout(300);
  assert.equal((await state(page)).timeScale, 0);

  await restore(page);
  await until(page, "context back", async () => !(await state(page)).contextLost);
  assert.equal(await message(page), null, "the message goes with the loss");
  assert.equal((await shown(page, "pausePanel")).shown, true);
  await tapButton(page, "ongameResume", 10);
  await until(page, "the match resumed", async () => (await state(page)).timeScale === 1, 10);
  await context.close();
});

// The share of the middle of the screen that shows the page's own background (#181822),
// i.e. no scene. Near enough to be that colour alone: a dark arena's back wall comes
// within a few steps of it.
async function bareMiddle(page) {
  const { width, height, pixel } = decodePng(await page.screenshot());
  let bare = 0, all = 0;
  for (let y = Math.floor(height * 0.35); y < height * 0.6; y += 4) {
    for (let x = Math.floor(width * 0.2); x < width * 0.8; x += 4) {
      const [r, g, b] = pixel(x, y);
      if (Math.abs(r - 24) + Math.abs(g - 24) + Math.abs(b - 34) < 6) bare++;
      all++;
    }
  }
  return bare / all;
}

test("losing only the scene's canvas pauses the match and says so; back, the scene is drawn again", async () => {
  const { context, page, log } = await openPhone(game);
  await menuToMatch(page);
  await until(page, "the toss panel", async () => (await state(page)).tossPanel, 30);
  await tapButton(page, "clickonplayMatch");
  await until(page, "the first turn", async () => (await state(page)).mayTap, 20);
  assert.ok(await page.evaluate(() => document.getElementById("scene").classList.contains("sd-on")), "the scene has its own canvas");
  await until(page, "the scene drawn", async () => (await bareMiddle(page)) < 0.2, 10);

  await page.evaluate(() => {
    window.sceneLoser = document.getElementById("scene").getContext("webgl2").getExtension("WEBGL_lose_context");
    window.sceneLoser.loseContext();
  });
  await until(page, "context lost", async () => (await state(page)).contextLost);
  assert.equal((await state(page)).timeScale, 0, "the match is paused");
  assert.match(await message(page), /picture was lost/);
  assert.ok(await bareMiddle(page) > 0.5, "no scene while it is lost");

  await page.evaluate(() => window.sceneLoser.restoreContext());
  await until(page, "context back", async () => !(await state(page)).contextLost);
  assert.equal(await message(page), null);
  await tapButton(page, "ongameResume", 10);
  await until(page, "the match resumed", async () => (await state(page)).timeScale === 1, 10);
  await until(page, "the scene drawn again", async () => (await bareMiddle(page)) < 0.2, 10);
  await screenshot(page, "context-scene-restored");
  assert.ok(log.includes("web: the scene's WebGL context was lost; waiting for it to come back"), log.join("\n"));
  assert.ok(log.includes("web: the scene's WebGL context is back"));
  assert.ok(!log.some((l) => /pageerror|renderer: /.test(l) && !/software GL/.test(l)), log.join("\n"));
  await context.close();
});
