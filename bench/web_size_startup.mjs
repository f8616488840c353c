// Size and start-up of the browser build, measured in Debian's headless Chromium on a
// loopback server that compresses as a real host would:
//   - the compressed bytes a first visit downloads (every response body on the wire, the
//     offline worker's install included),
//   - the time from navigation to the first interactive frame (Module.sdFirstFrameAt),
//     first visit and second visit, as a ratio to the same times of the hello page built
//     beside the game (build-web/hello/: an Emscripten page that opens a WebGL2 canvas at
//     the game's size and clears it once as its script runs, as the game draws its first
//     frame), all measured in the same run, in turns, median of several runs, with the
//     range of the runs. A second line gives the ratio to the older hello page
//     (build-web/hello-raf/: the canvas's default size, cleared at the next animation frame).
//
//   node bench/web_size_startup.mjs [--runs N] [--json]
// Needs playwright-core (installed under tests/web/ by bench/web_size_startup.sh).

import { existsSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, "..");
const { dist, launch, serve, phone } = await import(join(repo, "tests/web/support/browser.mjs"));
const hello = join(dirname(dist), "hello");
const helloRaf = join(dirname(dist), "hello-raf");

const args = process.argv.slice(2);
const runs = Number(args[args.indexOf("--runs") + 1]) || 7;
const asJson = args.includes("--json");
const targets = { bytes: 250_000, firstVisitRatio: 1.3, secondVisitRatio: 1.3 };
for (const page of [hello, helloRaf]) {
  if (!existsSync(join(page, "index.html"))) {
    console.error(`no hello page in ${page}: run scripts/web-build.sh`);
    process.exit(2);
  }
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const range = (xs) => `${Math.round(Math.min(...xs))}-${Math.round(Math.max(...xs))}`;
// The run-by-run ratios' range, the runs paired in order.
const ratioRange = (as, bs) => {
  const rs = as.map((a, i) => a / bs[i]);
  return `${Math.min(...rs).toFixed(2)}-${Math.max(...rs).toFixed(2)}`;
};

// Counted at the server: the page's requests and the offline worker's alike.
let responses = [];
const gameServer = await serve({ onResponse: (r) => responses.push(r) });
const helloServer = await serve({ root: hello });
const helloRafServer = await serve({ root: helloRaf });
const browser = await launch();

async function visit(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.Module && window.Module.sdFirstFrameAt > 0, null, { timeout: 30000 });
  return { page, ms: await page.evaluate(() => window.Module.sdFirstFrameAt) };
}

// A first visit in a fresh profile, then a second one in the same profile.
async function twoVisits(url, { offlineWorker }) {
  const context = await browser.newContext(phone);
  try {
    const a = await visit(context, url);
    // The first visit is over once the worker has cached the game for the next one.
    if (offlineWorker) {
      await a.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 15000 });
      await a.page.waitForTimeout(200);
    }
    await a.page.close();
    const b = await visit(context, url);
    return [a.ms, b.ms];
  } finally {
    await context.close();
  }
}

const game = { first: [], second: [] }, base = { first: [], second: [] }, old = { first: [], second: [] };
let files = new Map();
try {
  // Unmeasured: the server compresses each file once, on its first request.
  await twoVisits(gameServer.url, { offlineWorker: true });
  await twoVisits(helloServer.url, { offlineWorker: false });
  await twoVisits(helloRafServer.url, { offlineWorker: false });
  for (let i = 0; i < runs; i++) {
    const measureGame = async () => {
      responses = [];
      const [first, second] = await twoVisits(gameServer.url, { offlineWorker: true });
      game.first.push(first);
      game.second.push(second);
      files = new Map();
      for (const r of responses.filter((r) => r.bytes > 0)) {
        files.set(r.path, (files.get(r.path) ?? 0) + r.bytes);
      }
    };
    const measureHello = (url, into) => async () => {
      const [first, second] = await twoVisits(url, { offlineWorker: false });
      into.first.push(first);
      into.second.push(second);
    };
    // In turns, so no page always runs on a machine another has just warmed.
    const order = [measureGame, measureHello(helloServer.url, base), measureHello(helloRafServer.url, old)];
    for (let k = 0; k < order.length; k++) await order[(i + k) % order.length]();
  }
} finally {
  await browser.close();
  gameServer.close();
  helloServer.close();
  helloRafServer.close();
}

// The bytes of the last measured first visit: every run downloads the same files.
const bytes = [...files.values()].reduce((a, b) => a + b, 0);
const result = {
  compressedBytes: bytes,
  firstFrameMsMedian: Math.round(median(game.first)),
  secondVisitFirstFrameMsMedian: Math.round(median(game.second)),
  helloFirstFrameMsMedian: Math.round(median(base.first)),
  helloSecondVisitFirstFrameMsMedian: Math.round(median(base.second)),
  firstVisitRatio: median(game.first) / median(base.first),
  secondVisitRatio: median(game.second) / median(base.second),
  firstFrameMsRange: range(game.first),
  helloFirstFrameMsRange: range(base.first),
  firstVisitRatioRange: ratioRange(game.first, base.first),
  secondVisitRatioRange: ratioRange(game.second, base.second),
  oldHelloFirstFrameMsMedian: Math.round(median(old.first)),
  oldHelloSecondVisitFirstFrameMsMedian: Math.round(median(old.second)),
  oldHelloFirstVisitRatio: median(game.first) / median(old.first),
  oldHelloSecondVisitRatio: median(game.second) / median(old.second),
  runs,
  files: Object.fromEntries(files),
};
if (asJson) {
  console.log(JSON.stringify(result));
} else {
  for (const [path, n] of Object.entries(result.files)) console.log(`${String(n).padStart(9)}  ${path}`);
  console.log(`${String(bytes).padStart(9)}  bytes downloaded on a first visit, compressed (target <= ${targets.bytes})`);
  console.log(`first interactive frame, median of ${runs} (range): game ${result.firstFrameMsMedian} ms (${result.firstFrameMsRange}), ` +
              `hello ${result.helloFirstFrameMsMedian} ms (${result.helloFirstFrameMsRange}) on a first visit; ` +
              `game ${result.secondVisitFirstFrameMsMedian} ms, hello ${result.helloSecondVisitFirstFrameMsMedian} ms on a second`);
  console.log(`game / hello drawing as its script runs: ${result.firstVisitRatio.toFixed(2)} first visit (${result.firstVisitRatioRange}), ` +
              `${result.secondVisitRatio.toFixed(2)} second visit (${result.secondVisitRatioRange}) (target <= ${targets.firstVisitRatio})`);
  console.log(`game / hello drawing at the next animation frame (hello ${result.oldHelloFirstFrameMsMedian} ms, ` +
              `${result.oldHelloSecondVisitFirstFrameMsMedian} ms): ${result.oldHelloFirstVisitRatio.toFixed(2)} first visit, ` +
              `${result.oldHelloSecondVisitRatio.toFixed(2)} second visit`);
}
const ok = bytes <= targets.bytes && result.firstVisitRatio <= targets.firstVisitRatio &&
  result.secondVisitRatio <= targets.secondVisitRatio;
process.exitCode = ok ? 0 : 1;
