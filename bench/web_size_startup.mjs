// Size and start-up of the browser build, measured in Debian's headless Chromium on a
// loopback server that compresses as a real host would:
//   - the compressed bytes a first visit downloads (every response body on the wire),
//   - the time from navigation to the first interactive frame (the menu drawn, input on),
//     first visit and second visit (served by the offline worker), median of several runs.
//
//   node bench/web_size_startup.mjs [--runs N] [--json]
// Needs playwright-core (installed under tests/web/ by bench/web_size_startup.sh).

import { createRequire } from "node:module";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, "..");
const require = createRequire(join(repo, "tests/web/package.json"));
const { launch, serve, phone } = await import(join(repo, "tests/web/support/browser.mjs"));
require.resolve("playwright-core");

const args = process.argv.slice(2);
const runs = Number(args[args.indexOf("--runs") + 1]) || 5;
const asJson = args.includes("--json");
const targets = { bytes: 1_000_000, firstFrameMs: 1000 };

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Counted at the server: the page's requests and the offline worker's alike.
let responses = [];
async function visit(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.Module && window.Module.sdFirstFrameAt > 0, null, { timeout: 30000 });
  const firstFrameMs = await page.evaluate(() => window.Module.sdFirstFrameAt);
  return { page, firstFrameMs };
}

const server = await serve({ onResponse: (r) => responses.push(r) });
const browser = await launch();
const first = [], second = [];
let files = new Map();
try {
  for (let i = 0; i < runs; i++) {
    const context = await browser.newContext(phone);
    responses = [];
    const a = await visit(context, server.url);
    first.push(a.firstFrameMs);
    // The first visit is over once the worker has cached the game for the next one.
    await a.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15000 });
    await a.page.waitForTimeout(200);
    await a.page.close();
    files = new Map();
    for (const r of responses) files.set(r.path, (files.get(r.path) ?? 0) + r.bytes);
    second.push((await visit(context, server.url)).firstFrameMs);
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}

const bytes = [...files.values()].reduce((a, b) => a + b, 0);
const result = {
  compressedBytes: bytes,
  firstFrameMsMedian: Math.round(median(first)),
  secondVisitFirstFrameMsMedian: Math.round(median(second)),
  runs,
  files: Object.fromEntries(files),
};
if (asJson) {
  console.log(JSON.stringify(result));
} else {
  for (const [path, n] of Object.entries(result.files)) console.log(`${String(n).padStart(9)}  ${path}`);
  console.log(`${String(bytes).padStart(9)}  bytes downloaded, compressed (target < ${targets.bytes})`);
  console.log(`first interactive frame: ${result.firstFrameMsMedian} ms first visit, ${result.secondVisitFirstFrameMsMedian} ms second visit (median of ${runs}; target < ${targets.firstFrameMs} ms)`);
}
const ok = bytes < targets.bytes && result.firstFrameMsMedian < targets.firstFrameMs;
process.exitCode = ok ? 0 : 1;
