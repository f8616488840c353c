// Takes the pictures an install prompt shows (the manifest's screenshots) from the built
// game in headless Chromium, a phone held upright: the menu, and a match on the player's
// turn. stage-dist.mjs ships what web/screenshots/ holds; run this again when the game's
// looks change.
//
//   node web/tools/screenshots.mjs        (after scripts/web-build.sh; uses tests/web's packages)

import { mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const { launch, menuToMatch, serve, state, tapButton, until } = await import(join(here, "../../tests/web/support/browser.mjs"));
const out = join(here, "../screenshots");
mkdirSync(out, { recursive: true });

const server = await serve();
const browser = await launch();
try {
  const context = await browser.newContext({ viewport: { width: 360, height: 800 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => window.Module && Module.sdFirstFrameAt > 0, null, { timeout: 30000 });
  await page.waitForTimeout(1500);
  await page.screenshot({ path: join(out, "screenshot-1-the-menu.jpg"), type: "jpeg", quality: 80 });
  await menuToMatch(page);
  await until(page, "the toss panel", async () => (await state(page)).tossPanel, 30);
  await tapButton(page, "clickonplayMatch");
  await until(page, "the player's turn", async () => (await state(page)).mayTap, 20);
  await page.waitForTimeout(600);
  await page.screenshot({ path: join(out, "screenshot-2-time-your-slap.jpg"), type: "jpeg", quality: 80 });
} finally {
  await browser.close();
  server.close();
}
console.log(`screenshots in ${out}`);
