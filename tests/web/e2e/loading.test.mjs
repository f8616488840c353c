// A slow network: the page shows a bar and how many of the game's bytes have come, as they
// come, and takes it away at the first frame. (Chromium alone: the throttling is its
// DevTools protocol's.)

import { test } from "node:test";
import assert from "node:assert/strict";
import { phone, screenshot, sharedBrowser } from "../support/browser.mjs";
import { thisBuild } from "../support/hosts.mjs";
import { readFileSync } from "node:fs";
import { join } from "node:path";

const game = sharedBrowser();

test("a slow first visit shows the bytes fetched on a bar", async () => {
  const context = await game.browser.newContext(phone);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  // About a slow 3G line: the compressed game takes a few seconds.
  await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 100, downloadThroughput: 96 * 1024, uploadThroughput: 32 * 1024 });
  const build = thisBuild();
  const megabytes = build.precached.filter((f) => /^slapduel\..*\.(js|wasm)$/.test(f))
    .reduce((n, f) => n + readFileSync(join(build.folder, f)).length, 0) / 1048576;
  const going = page.goto(game.server.url);
  const seen = [];
  let shot = false;
  for (const end = Date.now() + 60000; Date.now() < end;) {
    const now = await page.evaluate(() => ({
      started: !!(window.Module && Module.sdFirstFrameAt > 0),
      status: document.getElementById("status").textContent,
      bytes: document.getElementById("sd-bytes").textContent,
      bar: document.getElementById("sd-bar-fill").style.width,
      shown: !document.getElementById("sd-loading").hidden,
    })).catch(() => null);
    if (now?.started) break;
    if (now?.shown) {
      seen.push(now);
      if (!shot && parseFloat(now.bar) > 30) shot = !!(await screenshot(page, "loading-slow-network"));
    }
    await page.waitForTimeout(150);
  }
  await going;
  const percents = [...new Set(seen.map((s) => /Loading… (\d+) %/.exec(s.status)?.[1]).filter(Boolean).map(Number))];
  assert.ok(percents.length >= 3, `the bar moved: ${percents.join(", ")}`);
  assert.deepEqual(percents, [...percents].sort((a, b) => a - b), "and only forwards");
  for (const s of seen) assert.match(s.bytes, new RegExp(`^\\d+\\.\\d of ${megabytes.toFixed(1).replace(".", "\\.")} MB$`));
  assert.equal(await page.evaluate(() => document.getElementById("sd-loading").hidden), true, "gone at the first frame");
  await context.close();
});
