// A lost WebGL context (the browser reclaiming the GPU) pauses drawing, not the game,
// and drawing resumes when the context comes back.

import { test } from "node:test";
import assert from "node:assert/strict";
import { openPhone, screenshot, sharedBrowser, state, until } from "../support/browser.mjs";

const game = sharedBrowser();

test("the game survives losing and regaining its WebGL context", async () => {
  const { context, page, log } = await openPhone(game);
  await page.evaluate(() => {
    window.loser = document.getElementById("canvas").getContext("webgl2").getExtension("WEBGL_lose_context");
    window.loser.loseContext();
  });
  await until(page, "context lost", async () => (await state(page)).contextLost);
  const lostAt = (await state(page)).frame;
  await until(page, "frames while lost", async () => (await state(page)).frame > lostAt + 5);
  await page.evaluate(() => window.loser.restoreContext());
  await until(page, "context back", async () => !(await state(page)).contextLost);
  await page.waitForTimeout(300);
  assert.ok(log.includes("web: the WebGL context was lost; waiting for it to come back"));
  assert.ok(log.includes("web: the WebGL context is back"));
  assert.ok(!log.some((l) => /renderer did not start|pageerror/.test(l)), log.join("\n"));
  // Something other than the letterbox colour is drawn again.
  const shot = await page.screenshot();
  assert.ok(shot.length > 5000);
  await screenshot(page, "context-restored");
  await context.close();
});
