// What each language adds to a first visit of the browser build: the compressed bytes of
// its pack (its messages and the glyphs its texts need), fetched on demand, in Debian's
// headless Chromium with the browser set to that language, on the loopback server that
// compresses as a real host would. Targets: 60 KB a language, 150 KB for Chinese, Japanese
// and Korean.
//
//   node bench/web_language_size.mjs [CODE...]
// Needs playwright-core (installed under tests/web/ by bench/web_language_size.sh).

import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, "..");
const { launch, serve, phone } = await import(join(repo, "tests/web/support/browser.mjs"));

const all = ["es", "pt-BR", "fr", "de", "it", "tr", "pl", "ru", "uk", "id", "vi", "ja", "ko", "zh-Hans", "hi", "ar"];
const codes = process.argv.slice(2).length ? process.argv.slice(2) : all;
const cjk = new Set(["ja", "ko", "zh-Hans"]);
const target = (code) => (cjk.has(code) ? 150_000 : 60_000);

let responses = [];
const server = await serve({ onResponse: (r) => responses.push(r) });
const browser = await launch();
let missed = 0;
try {
  for (const code of ["en", ...codes]) {
    // Twice: the server compresses a file on its first request.
    for (let i = 0; i < 2; i++) {
      responses = [];
      const context = await browser.newContext({ ...phone, locale: code === "zh-Hans" ? "zh-CN" : code });
      const page = await context.newPage();
      await page.goto(server.url);
      await page.waitForFunction(() => window.Module && window.Module.sdFirstFrameAt > 0, null, { timeout: 30000 });
      const spoken = await page.evaluate(() => JSON.parse(Module.ccall("sd_web_state", "string", [], [])).language);
      await context.close();
      if (i === 0) continue;
      const pack = responses.filter((r) => r.path.includes("/lang/")).reduce((a, r) => a + r.bytes, 0);
      const total = responses.reduce((a, r) => a + r.bytes, 0);
      const over = code !== "en" && pack > target(code);
      missed += over || spoken !== code ? 1 : 0;
      console.log(`${code.padEnd(8)} spoken ${spoken.padEnd(8)} pack ${String(pack).padStart(7)} bytes` +
                  (code === "en" ? "" : ` (target <= ${target(code)})`) + `   page before the first frame ${total}` +
                  (over ? "   OVER" : ""));
    }
  }
} finally {
  await browser.close();
  server.close();
}
process.exit(missed ? 1 : 0);
