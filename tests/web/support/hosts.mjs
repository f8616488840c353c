// Static hosts and deploys, for what a returning player meets after an update:
//   plainHost   a host as many are: Last-Modified from each file's date and a 304 to a
//               matching If-Modified-Since, no ETag, no compression, a 404 for anything
//               that is not a file, and no Cache-Control unless given one, so the browser
//               keeps files by its own guess (a tenth of their age)
//   deploy      puts a build into a host's folder, as an upload replacing the last one,
//               with the files dated as a deploy tool that keeps dates would leave them
//   otherBuild  a second build of the game: the same code with a marker in its
//               WebAssembly, staged by the build's own tool, so every content-named file
//               and digest differs

import { spawnSync } from "node:child_process";
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, utimesSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join } from "node:path";
import { dist, repo, until } from "./browser.mjs";

const types = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
  ".png": "image/png", ".jpg": "image/jpeg", ".txt": "text/plain",
};

export async function plainHost({ cacheControl = null } = {}) {
  const root = mkdtempSync(join(tmpdir(), "slapduel-host-"));
  const requests = [];  // {path, url (with the query), status}
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, "http://host").pathname);
    const file = join(root, path.endsWith("/") ? path + "index.html" : path);
    const info = file.startsWith(root) ? statSync(file, { throwIfNoEntry: false }) : null;
    let status = 404;
    if (info && info.isFile()) {
      const modified = new Date(Math.floor(info.mtimeMs / 1000) * 1000);
      const since = Date.parse(req.headers["if-modified-since"] ?? "");
      const headers = { "last-modified": modified.toUTCString(), "content-type": types[extname(file)] ?? "application/octet-stream" };
      if (cacheControl) headers["cache-control"] = cacheControl;
      status = since >= modified.getTime() ? 304 : 200;
      res.writeHead(status, headers);
      res.end(status === 200 ? readFileSync(file) : undefined);
    } else {
      res.writeHead(404, { "content-type": "text/plain" });
      res.end("not found\n");
    }
    requests.push({ path, url: req.url, status });
  });
  await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
  return {
    root,
    requests,
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => {
      server.closeAllConnections();
      server.close();
      rmSync(root, { recursive: true, force: true });
    },
  };
}

// Replaces what `root` holds with the build in `from`. `daysOld` dates every file, or, as
// an object, each file by its extension (`default` for the rest).
export function deploy(from, root, daysOld = 0) {
  for (const f of readdirSync(root)) rmSync(join(root, f), { recursive: true, force: true });
  const now = Date.now() / 1000;
  // Folders too (the language packs' lang/), their files dated as the rest.
  const copy = (src, dst) => {
    for (const f of readdirSync(src)) {
      if (statSync(join(src, f)).isDirectory()) {
        mkdirSync(join(dst, f));
        copy(join(src, f), join(dst, f));
        continue;
      }
      copyFileSync(join(src, f), join(dst, f));
      const days = typeof daysOld === "number" ? daysOld : daysOld[extname(f)] ?? daysOld.default ?? 0;
      utimesSync(join(dst, f), now - days * 86400, now - days * 86400);
    }
  };
  copy(from, root);
}

// ---- builds

// What a staged build is, read from its own files: its version and, for each file the
// worker knows, the digest it expects.
export function buildOf(folder) {
  const page = readFileSync(join(folder, "index.html"), "utf8");
  const worker = readFileSync(join(folder, "sw.js"), "utf8");
  const json = (name) => JSON.parse(new RegExp(`const ${name} = (.*);`).exec(worker)[1]);
  return {
    folder,
    version: /<meta name="slapduel-build" content="([0-9a-f]+)">/.exec(page)[1],
    precached: json("PRECACHED"),
    later: json("LATER"),
    integrity: json("INTEGRITY"),
  };
}

export const digest = (bytes) => "sha256-" + createHash("sha256").update(bytes).digest("base64");

// A custom section (id 0) is valid anywhere after the header and changes nothing the
// module does.
function withMarker(wasm, text) {
  const name = Buffer.from("slapduel.marker"), payload = Buffer.from(text);
  const leb = (n) => {
    const out = [];
    do {
      let b = n & 0x7f;
      n >>>= 7;
      if (n) b |= 0x80;
      out.push(b);
    } while (n);
    return Buffer.from(out);
  };
  const body = Buffer.concat([leb(name.length), name, payload]);
  return Buffer.concat([wasm, Buffer.from([0]), leb(body.length), body]);
}

let other = null;
export function otherBuild() {
  if (other) return other;
  const work = mkdtempSync(join(tmpdir(), "slapduel-build-"));
  const game = join(work, "game"), staged = join(work, "dist");
  mkdirSync(game);
  mkdirSync(staged);
  const compiled = join(dist, "..", "game");
  copyFileSync(join(compiled, "slapduel.js"), join(game, "slapduel.js"));
  writeFileSync(join(game, "slapduel.wasm"), withMarker(readFileSync(join(compiled, "slapduel.wasm")), "another build"));
  const r = spawnSync(process.execPath, [join(repo, "web/tools/stage-dist.mjs"), join(repo, "web"), game, staged], { encoding: "utf8" });
  if (r.status !== 0) throw new Error(`stage-dist failed: ${r.stderr}`);
  other = buildOf(staged);
  process.on("exit", () => rmSync(work, { recursive: true, force: true }));
  return other;
}

export const thisBuild = () => buildOf(dist);

// ---- what a page runs and what its worker keeps

// The build a page runs: its version, and the content-named files it loaded.
export const runningBuild = (page) =>
  page.evaluate(() => ({
    version: document.querySelector('meta[name="slapduel-build"]').content,
    loaded: performance.getEntriesByType("resource").map((e) => new URL(e.name).pathname.slice(1))
      .filter((f) => /\.[0-9a-f]{12}\.(js|wasm)$/.test(f)).sort(),
  }));

// Every cache of the origin, each entry with the digest of its body.
export const cachedFiles = (page) =>
  page.evaluate(async () => {
    const out = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      out[name] = {};
      for (const request of await cache.keys()) {
        const bytes = await (await cache.match(request)).arrayBuffer();
        const hash = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
        const path = new URL(request.url).pathname.slice(1) || "./";
        out[name][path] = "sha256-" + btoa(String.fromCharCode(...hash));
      }
    }
    return out;
  });

// The one cache a build's worker fills, as it must hold it: every precached file, each
// that build's to the byte.
export function expectedCache(build) {
  const files = {};
  for (const f of build.precached) files[f] = build.integrity[f];
  return { [`slapduel-${build.version}`]: files };
}

// Chromium starts a worker's update only at a moment its browser process is idle, which a
// page drawing with software GL never leaves it (a device drawing on its GPU has such
// moments, and a hidden tab does too): the drawing pauses until the new build is cached.
export async function idleUntilCached(page, build) {
  await page.evaluate(() => Module.pauseMainLoop());
  try {
    await until(page, "the new build cached", async () => (await cachedFiles(page))[`slapduel-${build.version}`], 30);
  } finally {
    await page.evaluate(() => Module.resumeMainLoop());
  }
}
