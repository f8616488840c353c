// Languages in the browser: a first visit follows the browser's languages and waits for
// the language's pack before its first frame; the page's lang and dir follow; a language
// chosen in the menu is stored and still spoken offline; a pack that cannot be fetched
// leaves the game in English, said once in the log.

import { test } from "node:test";
import assert from "node:assert/strict";
import { open, phone, recordConsole, sharedBrowser, state, stored, tapButton, until } from "../support/browser.mjs";

const game = sharedBrowser();

async function visit(locale, prepare = async () => {}) {
  const context = await game.browser.newContext({ ...phone, locale });
  await prepare(context);
  const page = await context.newPage();
  const log = recordConsole(page);
  const fetched = [];
  page.on("request", (r) => fetched.push(new URL(r.url()).pathname));
  await open(page, game.server.url);
  return { context, page, log, fetched };
}

const pageLanguage = (page) => page.evaluate(() => ({ lang: document.documentElement.lang, dir: document.documentElement.dir }));

test("a browser set to Japanese is answered in Japanese from the first frame", async () => {
  const { context, page, fetched } = await visit("ja-JP");
  // The first frame waited for the pack: the language was spoken when it was drawn.
  assert.equal((await state(page)).language, "ja");
  assert.deepEqual(await pageLanguage(page), { lang: "ja", dir: "ltr" });
  assert.deepEqual(fetched.filter((p) => p.includes("/lang/")), ["/lang/ja.pack"]);
  await context.close();
});

test("Arabic mirrors the layout, and the page reads right to left", async () => {
  const { context, page } = await visit("ar-EG");
  assert.equal((await state(page)).language, "ar");
  assert.deepEqual(await pageLanguage(page), { lang: "ar", dir: "rtl" });
  const sound = await until(page, "the sound switch", async () => {
    const all = await page.evaluate(() => JSON.parse(Module.ccall("sd_web_buttons", "string", [], [])));
    return all.find((b) => b.action === "soundonOff");
  });
  assert.ok(sound.css.x > 180, `the sound switch sits on the right, at ${sound.css.x}`);
  await context.close();
});

test("a language chosen on the settings screen is stored and spoken offline", async () => {
  const { context, page } = await visit("en-US");
  assert.equal((await state(page)).language, "en");
  await tapButton(page, "openSettings");
  await tapButton(page, "chooseLanguage");
  await tapButton(page, "chooseLanguage4");
  await until(page, "French", async () => (await state(page)).language === "fr");
  assert.equal((await stored(page)).ints.language, 4);
  await until(page, "the offline worker", () => page.evaluate(() => navigator.serviceWorker.controller !== null), 15);
  await page.waitForTimeout(300);
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.Module && window.Module.sdFirstFrameAt > 0, null, { timeout: 30000 });
  assert.equal((await state(page)).language, "fr");
  assert.equal((await pageLanguage(page)).lang, "fr");
  await context.close();
});

test("a pack that cannot be fetched leaves the game in English", async () => {
  const { context, page, log } = await visit("de-DE", (c) => c.route("**/lang/**", (r) => r.fulfill({ status: 404 })));
  await until(page, "the fetch to fail", () => log.some((l) => l.includes("cannot fetch lang/de.pack")));
  assert.equal((await state(page)).language, "en");
  assert.ok(log.some((l) => l.includes("the de pack does not read (there is none); English it is")), log.join("\n"));
  await context.close();
});
