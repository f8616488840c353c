// The menu's music on a first visit: the sound switch asks for its looping track when the
// menu begins, while the browser still keeps audio locked; the first touch unlocks audio
// and the track starts then, in the game's own mix.

import { test } from "node:test";
import assert from "node:assert/strict";
import { openPhone, sharedBrowser, shown, state, until } from "../support/browser.mjs";

const game = sharedBrowser();

test("the menu's looping track starts at the first touch", async () => {
  const { context, page, log } = await openPhone(game);
  await until(page, "the menu", async () => (await shown(page, "mainPanel")).shown, 20);
  await page.waitForTimeout(500);  // the device opens once the menu is up
  let s = await state(page);
  assert.equal(s.audio, false, "locked until a touch");
  assert.deepEqual(s.loops, []);

  // A touch away from every button: the menu stays as it is.
  await page.touchscreen.tap(s.css.w / 2, s.css.h * 0.45);
  s = await until(page, "the track", async () => {
    const now = await state(page);
    return now.loops.includes("soundButton") ? now : null;
  }, 10);
  assert.equal(s.audio, true);
  assert.equal(await page.evaluate(() => Module.sdAudio.ctx.state), "running");
  const first = s.music;
  s = await until(page, "the music playing on", async () => {
    const now = await state(page);
    return now.music > first + 0.2 ? now : null;
  }, 10);
  // Everything is mixed by the game and streamed to the page, block after block.
  assert.ok(await page.evaluate(() => Module.sdAudio.blocks) > 0, "the game's mix streams");
  assert.equal((await shown(page, "mainPanel")).shown, true);
  assert.ok(!log.some((l) => l.startsWith("pageerror")), log.join("\n"));
  await context.close();
});
