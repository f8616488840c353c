// Frames a second of a match in Debian's headless Chromium (SwiftShader's software GL) on a
// phone of a given pixel ratio: the page's animation frames counted while the user's turns
// come and go. With several builds, runs alternate between them and each build's median is
// printed with its ratio to the first; the last build named must reach `--goal` times the
// first (4 by default), else the exit status is 1.
//
//   node bench/web_render_fps.mjs [--ratio R] [--seconds S] [--runs N] [--goal G] [--shots DIR] [--json]
//                                 DIST [DIST...]
// (--shots saves each build's last match frame as DIR/build-N.png, to compare the pictures.)
// The frame rate is uncapped (no vsync, no frame-rate limit). Each run also counts the
// frames of the blank two-canvas page (bench/web_blank/: the game's canvases at the game's
// sizes, cleared and composed each frame, nothing drawn) and prints the last build's frame
// time against it; over 1.5 times it the exit status is 1.
// Needs playwright-core (installed under tests/web/ by bench/web_render_fps.sh).

import { mkdirSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, "..");

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  if (i < 0) return fallback;
  const [value] = args.splice(i, 2).slice(1);
  return Number(value);
};
const ratio = option("--ratio", 3);
const seconds = option("--seconds", 8);
const runs = option("--runs", 3);
const goal = option("--goal", 4);
const shotsAt = args.indexOf("--shots");
const shots = shotsAt >= 0 ? resolve(args.splice(shotsAt, 2)[1]) : null;
const asJson = args.includes("--json");
const dists = args.filter((a) => a !== "--json").map((d) => resolve(d));
if (dists.length === 0) dists.push(join(repo, "build-web/dist"));

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const spread = (xs) => `${Math.min(...xs).toFixed(1)}-${Math.max(...xs).toFixed(1)}`;
const blankGoal = 1.5;
const uncapped = ["--disable-frame-rate-limit", "--disable-gpu-vsync"];

async function loadSupport(dist) {
  process.env.SLAPDUEL_WEB_DIST = dist;
  // A fresh module instance per build: the support module reads the folder when loaded.
  return import(join(repo, "tests/web/support/browser.mjs") + `?dist=${encodeURIComponent(dist)}`);
}

// Menu to the user's first turn, then frames counted for `seconds` while the match goes on.
async function measure(support, browser, url, shot) {
  const { phone, open, state, until, tapButton, menuToMatch, recordConsole } = support;
  const context = await browser.newContext({ ...phone, deviceScaleFactor: ratio });
  const page = await context.newPage();
  const log = recordConsole(page);
  try {
    await open(page, url);
    await menuToMatch(page, 90);
    await until(page, "the toss panel", async () => (await state(page)).tossPanel, 90);
    await tapButton(page, "clickonplayMatch", 60);
    await until(page, "the first turn", async () => (await state(page)).mayTap, 90);
    await page.evaluate(() => {
      window.sdFrames = 0;
      const tick = () => { window.sdFrames++; requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
    });
    const start = Date.now();
    const f0 = await page.evaluate(() => window.sdFrames);
    const steps0 = (await state(page)).frame;
    while (Date.now() - start < seconds * 1000) {
      const s = await state(page);
      if (s.mayTap && Math.abs(s.marker) < 120) await page.touchscreen.tap(s.css.w / 2, s.css.h * 0.42);
      await page.waitForTimeout(200);
    }
    const f1 = await page.evaluate(() => window.sdFrames);
    const elapsed = (Date.now() - start) / 1000;
    if (shot) {
      mkdirSync(dirname(shot), { recursive: true });
      await page.screenshot({ path: shot });
    }
    const s = await state(page);
    // The scene's canvas, where the game draws the scene on a canvas of its own.
    const scene = await page.evaluate(() => {
      const c = document.getElementById("scene");
      return c && c.classList.contains("sd-on") ? { w: c.width, h: c.height } : null;
    });
    return { fps: (f1 - f0) / elapsed, steps: (s.frame - steps0) / elapsed, buffer: s.buffer, scene,
             log: log.filter((l) => l.startsWith("renderer")) };
  } finally {
    await context.close();
  }
}

// The blank page at the sizes the game's canvases had, its frames counted as long.
async function measureBlank(browser, url, m) {
  const context = await browser.newContext({ ...phone0, deviceScaleFactor: ratio });
  const page = await context.newPage();
  try {
    const scene = m.scene ?? { w: 1, h: 1 };
    await page.goto(`${url}?ui=${m.buffer.w}x${m.buffer.h}&scene=${scene.w}x${scene.h}`);
    await page.waitForFunction(() => window.sdReady === true);
    await page.waitForTimeout(1000);
    const start = Date.now();
    const f0 = await page.evaluate(() => window.sdFrames);
    await page.waitForTimeout(seconds * 1000);
    const f1 = await page.evaluate(() => window.sdFrames);
    return (f1 - f0) / ((Date.now() - start) / 1000);
  } finally {
    await context.close();
  }
}

const builds = [];
for (const dist of dists) {
  const support = await loadSupport(dist);
  builds.push({ dist, support, server: await support.serve(), fps: [], buffer: null, log: [] });
}
const phone0 = builds[0].support.phone;
const blankServer = await builds[0].support.serve({ root: join(repo, "bench/web_blank") });
const blank = [];
const browser = await builds[0].support.launch(uncapped);
try {
  for (let r = 0; r < runs; r++) {
    let last = null;
    for (const [i, b] of builds.entries()) {
      const shot = shots && r === runs - 1 ? join(shots, `build-${i}.png`) : null;
      const m = await measure(b.support, browser, b.server.url, shot);
      b.fps.push(m.fps);
      b.steps = m.steps;
      b.buffer = m.buffer;
      b.scene = m.scene;
      b.log = m.log;
      last = m;
    }
    blank.push(await measureBlank(browser, blankServer.url, last));
  }
} finally {
  await browser.close();
  for (const b of builds) b.server.close();
  blankServer.close();
}

const first = median(builds[0].fps);
const result = builds.map((b) => ({
  dist: b.dist,
  fpsMedian: Number(median(b.fps).toFixed(2)),
  fps: b.fps.map((f) => Number(f.toFixed(2))),
  ratioToFirst: Number((median(b.fps) / first).toFixed(2)),
  buffer: b.buffer,
  scene: b.scene,
  gameStepsPerSecond: Number((b.steps ?? 0).toFixed(1)),
  rendererLog: b.log,
}));
const lastBuild = builds[builds.length - 1];
// Frame time against the blank page's, from each run's pair and from the medians.
const blankRatio = median(blank) / median(lastBuild.fps);
const blankRatios = blank.map((f, r) => f / lastBuild.fps[r]);
const blankResult = { fpsMedian: Number(median(blank).toFixed(2)), fps: blank.map((f) => Number(f.toFixed(2))),
                      frameTimeRatio: Number(blankRatio.toFixed(2)) };
if (asJson) {
  console.log(JSON.stringify({ builds: result, blank: blankResult }));
} else {
  console.log(`a match in headless Chromium, pixel ratio ${ratio}, ${seconds} s a run, ${runs} runs a build`);
  for (const r of result) {
    console.log(`${r.fpsMedian.toFixed(2).padStart(7)} frames/s  x${r.ratioToFirst.toFixed(2)}  (${r.gameStepsPerSecond} game steps/s)  buffer ${r.buffer.w}x${r.buffer.h}  ${r.dist}`);
    for (const line of r.rendererLog) console.log(`         ${line}`);
  }
  const scene = lastBuild.scene ? `${lastBuild.scene.w}x${lastBuild.scene.h}` : "none";
  console.log(`${blankResult.fpsMedian.toFixed(2).padStart(7)} frames/s  the blank two-canvas page (scene canvas ${scene}; runs ${spread(blank)})`);
  console.log(`${blankRatio <= blankGoal ? "goal met" : "MISSED"}: the last build's frame takes ${blankRatio.toFixed(2)} times the blank page's ` +
              `(runs ${Math.min(...blankRatios).toFixed(2)}-${Math.max(...blankRatios).toFixed(2)}, last build's frames/s ${spread(lastBuild.fps)}; goal ${blankGoal})`);
}
if (blankRatio > blankGoal) process.exitCode = 1;
if (result.length > 1) {
  const last = result[result.length - 1];
  const ok = last.ratioToFirst >= goal;
  if (!asJson) console.log(`${ok ? "goal met" : "MISSED"}: ${last.ratioToFirst} times the first build's frame rate (goal ${goal})`);
  if (!ok) process.exitCode = 1;
}
