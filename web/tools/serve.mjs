// A small static server for the built page, compressing as a real host would (brotli or
// gzip, by the browser's Accept-Encoding), so what the page downloads here is what it
// would download from one.
//
//   node serve.mjs [--root DIR] [--host ADDRESS] [--port N] [--log]
//
// --log prints one JSON line per response ({"path", "status", "bytes"}: body bytes as
// sent, compressed), which is how the size benchmark counts what a visit downloads.
//
// The bind address defaults to loopback (127.0.0.1): the game is reachable from this
// machine only. Pass --host 0.0.0.0 (or SLAPDUEL_WEB_HOST) on purpose to let a phone on
// the same network open it. Port 0 picks a free port; the chosen URL is printed.
//
// Only the files under the root are served, as they are: a path that does not name one
// is a 404 (never the game page in its place), and a symbolic link that leads out of the
// root is as good as missing.

import { realpathSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { readFile, realpath, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const fail = (text) => {
  console.error(`serve.mjs: ${text}`);
  process.exit(2);
};
const portText = String(option("--port", process.env.SLAPDUEL_WEB_PORT ?? "8080"));
if (!/^[0-9]{1,5}$/.test(portText) || Number(portText) > 65535) {
  fail(`--port takes a number from 0 to 65535 (0 picks a free one), not "${portText}"`);
}
const port = Number(portText);
const rootGiven = resolve(option("--root", process.env.SLAPDUEL_WEB_ROOT ?? "build-web/dist"));
if (!statSync(rootGiven, { throwIfNoEntry: false })?.isDirectory()) fail(`no folder to serve at ${rootGiven}`);
// Where the root's own links lead is inside it by definition.
const root = realpathSync(rootGiven);
const host = option("--host", process.env.SLAPDUEL_WEB_HOST ?? "127.0.0.1");
const logResponses = args.includes("--log");

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".json": "application/json",
  ".png": "image/png",
  ".svg": "image/svg+xml",
};
const compressible = new Set([".html", ".js", ".mjs", ".wasm", ".webmanifest", ".json", ".svg"]);

// Compressed bodies are kept per file and modification time.
const cache = new Map();

async function body(path, encoding) {
  const info = await stat(path);
  const key = `${path}|${encoding}|${info.mtimeMs}`;
  if (!cache.has(key)) {
    const raw = await readFile(path);
    let data = raw;
    if (encoding === "br") {
      data = brotliCompressSync(raw, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } });
    } else if (encoding === "gzip") {
      data = gzipSync(raw, { level: 9 });
    }
    cache.set(key, data);
  }
  return cache.get(key);
}

function send(req, res, status, headers, data) {
  res.writeHead(status, headers);
  const bytes = req.method === "HEAD" || !data ? 0 : data.length;
  res.end(bytes ? data : undefined);
  if (logResponses) console.log(JSON.stringify({ path: new URL(req.url, "http://localhost").pathname, status, bytes }));
}

const inside = (path) => path === root || path.startsWith(root + sep);
const text = (words) => ({ headers: { "content-type": "text/plain; charset=utf-8" }, data: Buffer.from(words + "\n") });

// The file a request names, after every link on the way is followed; null when there is
// none under the root.
async function fileFor(pathname) {
  let rel = decodeURIComponent(pathname);  // throws on malformed escapes
  if (rel.endsWith("/")) rel += "index.html";
  const path = normalize(join(root, rel));
  if (!inside(path) || rel.includes("\0")) return null;
  const real = await realpath(path).catch(() => null);
  if (!real || !inside(real)) return null;
  const info = await stat(real).catch(() => null);
  return info && info.isFile() ? { path: real, info } : null;
}

const server = createServer(async (req, res) => {
  try {
    if (req.method !== "GET" && req.method !== "HEAD") {
      const r = text("method not allowed");
      send(req, res, 405, { ...r.headers, allow: "GET, HEAD" }, r.data);
      return;
    }
    const url = new URL(req.url, "http://localhost");
    let found;
    try {
      found = await fileFor(url.pathname);
    } catch (e) {
      if (!(e instanceof URIError)) throw e;
      const r = text("bad request");
      send(req, res, 400, r.headers, r.data);
      return;
    }
    if (!found) {
      const r = text("not found");
      send(req, res, 404, r.headers, r.data);
      return;
    }
    const { path, info } = found;
    const ext = extname(path);
    const accepts = String(req.headers["accept-encoding"] ?? "");
    const encoding = !compressible.has(ext) ? null : /\bbr\b/.test(accepts) ? "br" : /\bgzip\b/.test(accepts) ? "gzip" : null;
    // Revalidation answers 304 when nothing changed, so the offline worker's install does
    // not download again what the page has just fetched.
    const etag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}-${encoding ?? "id"}"`;
    if (req.headers["if-none-match"] === etag) {
      send(req, res, 304, { etag, "cache-control": "no-cache", vary: "accept-encoding" }, null);
      return;
    }
    const data = await body(path, encoding);
    const headers = {
      etag,
      "content-type": types[ext] ?? "application/octet-stream",
      "content-length": data.length,
      // Always revalidated: the service worker, not the HTTP cache, keeps the game offline.
      "cache-control": "no-cache",
      vary: "accept-encoding",
    };
    if (encoding) headers["content-encoding"] = encoding;
    send(req, res, 200, headers, data);
  } catch (e) {
    // The reason stays here: a visitor learns nothing of the machine from it.
    console.error(`serve.mjs: ${req.url}: ${e && e.stack ? e.stack : e}`);
    const r = text("internal error");
    if (!res.headersSent) send(req, res, 500, r.headers, r.data);
    else res.destroy();
  }
});

server.on("error", (e) => fail(`cannot listen on ${host}:${port}: ${e.code ?? e.message}`));
server.listen(port, host, () => {
  const a = server.address();
  const shown = a.family === "IPv6" ? `[${a.address}]` : a.address;
  console.log(`serving ${root} at http://${shown}:${a.port}/`);
});
