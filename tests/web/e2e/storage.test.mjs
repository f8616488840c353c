// Settings in localStorage: a damaged value is kept aside and recovered from the backup,
// a bad value comes from the backup, stored numbers are read inside the rules' ranges, a
// refused write (full quota) keeps the game running, tells the player and is retried, a
// value too large to copy beside itself never stops the saves, a first read that fails
// leaves storage alone, a browser that refuses storage altogether still plays, and of two
// tabs only the first saves.

import { test } from "node:test";
import assert from "node:assert/strict";
import { open, phone, recordConsole, sharedBrowser, state, tapButton, until } from "../support/browser.mjs";

const KEY = "slapduel.settings";
const good = JSON.stringify({ version: 1, ints: { coins: 250, level: 3 }, reals: { handspeed: 300.0 } });

const game = sharedBrowser();

// A page whose storage holds `seed` before the game starts; `script` runs first too.
async function pageWith(seed, script = () => {}) {
  const context = await game.browser.newContext(phone);
  await context.addInitScript(({ seed, key }) => {
    // Once for the context: a reload, or a second tab, finds what the game left.
    if (localStorage.getItem("test.seeded")) return;
    localStorage.clear();
    localStorage.setItem("test.seeded", "1");
    for (const [k, v] of Object.entries(seed)) localStorage.setItem(k.replace("$", key), v);
  }, { seed, key: KEY });
  await context.addInitScript(script);
  const page = await context.newPage();
  const log = recordConsole(page);
  return { context, page, log };
}

// Fails, rather than waits for ever, when the game has stopped.
const framesPass = (page, n) =>
  page.evaluate((n) => new Promise((ok, fail) => {
    const start = JSON.parse(Module.ccall("sd_web_state", "string", [], [])).frame;
    const give = performance.now() + 20000;
    const check = () => {
      if (JSON.parse(Module.ccall("sd_web_state", "string", [], [])).frame >= start + n) ok();
      else if (performance.now() > give) fail(new Error(`the game stopped before ${n} frames`));
      else requestAnimationFrame(check);
    };
    check();
  }), n);

// The three copies the store keeps: the value, the damaged one set aside, the backup.
const storedCopies = (page) =>
  page.evaluate((k) => ({
    main: localStorage.getItem(k), corrupt: localStorage.getItem(k + ".corrupt"), bak: localStorage.getItem(k + ".bak"),
  }), KEY);

const damaged = [
  { what: "not JSON", text: "{\"version\":1,\"ints\":{\"coins\":" },
  { what: "the wrong shape", text: "[1,2,3]" },
  { what: "a wrong version", text: "{\"version\":7,\"ints\":{},\"reals\":{}}" },
];

for (const { what, text } of damaged) {
  test(`a stored value with ${what} is kept aside and the backup restored`, async () => {
    const { context, page, log } = await pageWith({ $: text, "$.bak": good });
    await open(page, game.server.url);
    await framesPass(page, 2);
    const store = await storedCopies(page);
    assert.equal(store.corrupt, text);
    assert.deepEqual(JSON.parse(store.main).ints, { coins: 250, level: 3 });
    const lines = log.filter((l) => l.startsWith("settings: "));
    assert.equal(lines.length, 1, lines.join("\n"));
    assert.match(lines[0], /slapduel\.settings is damaged \(.+\), kept as slapduel\.settings\.corrupt; restored from slapduel\.settings\.bak/);
    await context.close();
  });
}

test("a bad value comes from the backup, and the value is kept aside", async () => {
  const text = "{\"version\":1,\"ints\":{\"coins\":\"lots\",\"level\":4},\"reals\":{}}";
  const { context, page, log } = await pageWith({ $: text, "$.bak": good });
  await open(page, game.server.url);
  await framesPass(page, 2);
  const store = await storedCopies(page);
  assert.equal(store.corrupt, text);
  assert.deepEqual(JSON.parse(store.main).ints, { coins: 250, level: 4 });
  assert.equal(store.bak, good, "a damaged value never becomes the backup");
  assert.ok(log.some((l) => /has values no setting can hold \("ints"\.coins/.test(l)), log.join("\n"));
  await context.close();
});

test("stored numbers outside the rules are read inside them, as from the file", async () => {
  const text = JSON.stringify({ version: 1, ints: { level: 50000000, healthcounter: 0 }, reals: { handspeed: -300.0 } });
  const { context, page, log } = await pageWith({ $: text });
  await open(page, game.server.url);
  await framesPass(page, 2);
  const stored = JSON.parse(await page.evaluate((k) => localStorage.getItem(k), KEY));
  assert.equal(stored.reals.handspeed, 250.0);
  assert.ok(log.some((l) => l.startsWith("settings: stored \"handspeed\" -300")), log.join("\n"));
  await context.close();
});

test("a first read that fails never writes over what storage holds", async () => {
  // Reads throw until the page lets them; writes always work.
  const { context, page, log } = await pageWith({ $: good }, () => {
    const real = Storage.prototype.getItem;
    Storage.prototype.getItem = function (k) {
      if (!window.readsBack) throw new DOMException("storage is disabled", "SecurityError");
      return real.call(this, k);
    };
  });
  await open(page, game.server.url);
  await page.evaluate(() => { window.readsBack = true; });
  await framesPass(page, 5);
  assert.equal(await page.evaluate((k) => localStorage.getItem(k), KEY), good);
  assert.ok(log.some((l) => /localStorage unavailable \(SecurityError/.test(l)), log.join("\n"));
  await context.close();
});

test("a damaged value with no good backup starts from defaults", async () => {
  const { context, page, log } = await pageWith({ $: "garbage", "$.bak": "also garbage" });
  await open(page, game.server.url);
  await framesPass(page, 2);
  assert.equal(await page.evaluate((k) => localStorage.getItem(k + ".corrupt"), KEY), "garbage");
  assert.ok(log.some((l) => /damaged .*no good backup, using defaults/.test(l)), log.join("\n"));
  await context.close();
});

test("a full quota keeps the game running and the write is retried", async () => {
  // Writes to the main key fail until the page lifts the quota.
  const { context, page, log } = await pageWith({ $: "garbage", "$.bak": good }, () => {
    const real = Storage.prototype.setItem;
    window.quotaFull = true;
    Storage.prototype.setItem = function (k, v) {
      if (window.quotaFull && k === "slapduel.settings") {
        throw new DOMException("the quota has been exceeded", "QuotaExceededError");
      }
      return real.call(this, k, v);
    };
  });
  await open(page, game.server.url);
  await framesPass(page, 10);
  assert.equal(await page.evaluate((k) => localStorage.getItem(k), KEY), "garbage");
  const failing = log.filter((l) => l.includes("cannot write slapduel.settings"));
  assert.equal(failing.length, 1, "said once, not once a frame");
  assert.match(failing[0], /QuotaExceededError/);
  await page.evaluate(() => { window.quotaFull = false; });
  // The tries wait 1 s, then twice as long each time.
  await page.waitForFunction((k) => localStorage.getItem(k) !== "garbage", KEY, { timeout: 20000 });
  const text = await page.evaluate((k) => localStorage.getItem(k), KEY);
  // The settings file's own text, to the byte.
  assert.equal(text, "{\"ints\":{\"coins\":250,\"level\":3},\"reals\":{\"handspeed\":300.0},\"version\":1}\n");
  assert.ok(log.includes("settings: saved slapduel.settings again"));
  await context.close();
});

test("storage refused altogether still plays", async () => {
  const { context, page, log } = await pageWith({}, () => {
    Object.defineProperty(window, "localStorage", { get() { throw new DOMException("storage is disabled", "SecurityError"); } });
  });
  await open(page, game.server.url);
  await framesPass(page, 5);
  assert.equal((await state(page)).scene, 0);
  assert.ok(log.some((l) => /localStorage unavailable \(SecurityError/.test(l)), log.join("\n"));
  await context.close();
});

test("a damaged value is kept aside as it was: a NUL, a lone surrogate", async () => {
  const text = "{\"version\":1,\"ints\":{\"\ud800x\":1,\u0000\"level\":3";
  const { context, page } = await pageWith({ $: text, "$.bak": good });
  await open(page, game.server.url);
  await framesPass(page, 2);
  // The surrogate alone reads as U+FFFD; the next character and everything after the NUL stay.
  assert.equal((await storedCopies(page)).corrupt, text.replace("\ud800", "\ufffd"));
  await context.close();
});

test("a damaged value too large to copy beside itself never stops the saves", async () => {
  // Three million characters: no room for a second copy in the origin's quota.
  const text = "{".repeat(3_000_000);
  const { context, page, log } = await pageWith({ $: text, "$.bak": good });
  await open(page, game.server.url);
  await framesPass(page, 5);
  const store = await storedCopies(page);
  assert.deepEqual(JSON.parse(store.main).ints, { coins: 250, level: 3 });
  assert.equal(store.corrupt, text.slice(0, 65536), "its start is kept");
  assert.ok(log.some((l) => /is damaged .*kept as slapduel\.settings\.corrupt/.test(l)), log.join("\n"));
  await context.close();
});

test("of two tabs the first saves; the second shows the progress, says so, and never writes", async () => {
  const { context, page: first } = await pageWith({ $: good });
  await open(first, game.server.url);
  await framesPass(first, 2);
  const second = await context.newPage();
  const log = recordConsole(second);
  await open(second, game.server.url);
  await until(second, "the second tab knows the first saves", async () =>
    log.some((l) => /open in another tab, which saves the progress; this (tab|copy) will not save/.test(l)));
  assert.match(await second.textContent("#sd-note"), /open in another tab or window/);
  // The first tab wins a level (its store as it would write it); the second, open since
  // before, switches the sound off.
  const won = "{\"ints\":{\"coins\":350,\"level\":2},\"reals\":{\"handspeed\":300.0},\"version\":1}\n";
  await first.evaluate(([k, v]) => localStorage.setItem(k, v), [KEY, won]);
  await tapButton(second, "soundonOff");
  await framesPass(second, 10);
  assert.equal(await second.evaluate((k) => localStorage.getItem(k), KEY), won);
  // Closed, the first tab lets a new one save.
  await first.close();
  await second.close();
  await new Promise((done) => setTimeout(done, 500));  // the lock goes with the page
  const third = await context.newPage();
  await open(third, game.server.url);
  await tapButton(third, "soundonOff");
  await until(third, "the sound switch saved", async () =>
    JSON.parse(await third.evaluate((k) => localStorage.getItem(k), KEY)).ints.sound === 1);
  assert.equal(JSON.parse(await third.evaluate((k) => localStorage.getItem(k), KEY)).ints.coins, 350);
  await context.close();
});

test("a page that reloads itself goes on saving: the lock its old page held is its own again", async () => {
  const { context, page } = await pageWith({ $: good });
  const log = recordConsole(page);
  await open(page, game.server.url);
  await framesPass(page, 2);
  await page.reload();
  await framesPass(page, 2);
  await tapButton(page, "soundonOff");
  await until(page, "the sound switch saved after the reload", async () =>
    JSON.parse(await page.evaluate((k) => localStorage.getItem(k), KEY)).ints.sound === 1);
  assert.ok(!log.some((l) => /this (tab|copy) will not save/.test(l)), log.join("\n"));
  await context.close();
});
