// Puts the page around the compiled game: the HTML shell and its accessible layer, the web
// app manifest, the home-screen icons (icon.mjs) and the store screenshots, the language
// packs gzipped (a host compresses by type and leaves an unknown file as it is; the page
// inflates a pack itself), and the service worker with the build's files and their digests.
//
//   node stage-dist.mjs <web source folder> <compiled game folder> <dist folder>
//
// Two builds never share a cache, whatever a host's caching headers say:
//   - the scripts and the WebAssembly are named by their contents (slapduel.<hash>.wasm),
//     so a name always holds one build's bytes and the page names its own build's files;
//   - the page and the names that do not change (the manifest, the icons) are precached
//     by the worker past the browser's HTTP cache and checked against the digests this
//     build writes into the worker, so a host that still serves an older file, or a deploy
//     half done, fails the worker's install (the build before stays) instead of mixing.
// The page carries a strict Content-Security-Policy naming its inline scripts and style by
// digest, so the digests are taken here, from the page as staged.

import { createHash } from "node:crypto";
import { copyFileSync, existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { drawIcon } from "./icon.mjs";

const [source, game, dist] = process.argv.slice(2);
if (!source || !game || !dist) {
  console.error("usage: stage-dist.mjs <web folder> <compiled game folder> <dist folder>");
  process.exit(2);
}

const out = (name) => join(dist, name);
const sha256 = (bytes) => createHash("sha256").update(bytes);
const integrity = (bytes) => "sha256-" + sha256(bytes).digest("base64");
const read = (path) => {
  if (!existsSync(path)) {
    console.error(`stage-dist: ${path} is missing`);
    process.exit(1);
  }
  return readFileSync(path);
};

// ---- the files named by their contents

const named = {};  // source name -> staged name
for (const [from, file] of [[game, "slapduel.js"], [game, "slapduel.wasm"], [source, "access.js"]]) {
  const bytes = read(join(from, file));
  const dot = file.lastIndexOf(".");
  named[file] = `${file.slice(0, dot)}.${sha256(bytes).digest("hex").slice(0, 12)}${file.slice(dot)}`;
  if (!existsSync(out(named[file]))) writeFileSync(out(named[file]), bytes);
}
// Earlier builds' copies (and the unnamed ones the compiler once wrote here) would only be
// served to nobody.
const mine = new Set(Object.values(named));
for (const f of readdirSync(dist)) {
  if (/^(slapduel|access)(\.[0-9a-f]{12})?\.(js|wasm)$/.test(f) && !mine.has(f)) rmSync(out(f));
}

// ---- icons, screenshots and the manifest

// The tab's icon is the small one: a page's first visit fetches it, a tab shows it at 16 to
// 32 pixels, and the 192 of the home screen is four times its bytes.
const icons = [
  { file: "icon-48.png", size: 48, maskable: false },
  { file: "icon-192.png", size: 192, maskable: false },
  { file: "icon-512.png", size: 512, maskable: false },
  { file: "icon-maskable-512.png", size: 512, maskable: true },
];
const drawing = sha256(read(new URL("./icon.mjs", import.meta.url))).digest("hex");
for (const icon of icons) {
  // Icons depend only on their drawing: redraw them only when it changed.
  const stamp = join(dist, "..", `.${icon.file}.stamp`);  // beside dist/, never served
  if (existsSync(out(icon.file)) && existsSync(stamp) && readFileSync(stamp, "utf8") === drawing) continue;
  writeFileSync(out(icon.file), drawIcon(icon.size, icon.maskable));
  writeFileSync(stamp, drawing);
}

// Pictures of the game for an install prompt, taken by screenshots.mjs: JPEG, portrait.
const shotsFolder = join(source, "screenshots");
const screenshots = (existsSync(shotsFolder) ? readdirSync(shotsFolder) : []).filter((f) => f.endsWith(".jpg")).sort()
  .map((f) => {
    const bytes = read(join(shotsFolder, f));
    copyFileSync(join(shotsFolder, f), out(f));
    return { file: f, ...jpegSize(bytes), label: f.replace(/^screenshot-\d+-|\.jpg$/g, "").replace(/-/g, " ") };
  });

function jpegSize(bytes) {
  for (let at = 2; at + 9 < bytes.length;) {
    if (bytes[at] !== 0xff) break;
    const marker = bytes[at + 1];
    if (marker >= 0xc0 && marker <= 0xc3) return { h: bytes.readUInt16BE(at + 5), w: bytes.readUInt16BE(at + 7) };
    at += 2 + bytes.readUInt16BE(at + 2);
  }
  console.error("stage-dist: a screenshot is not a baseline JPEG");
  process.exit(1);
}

const manifest = {
  // The app's identity, kept when start_url changes (relative to the origin, whatever folder
  // the game is served from).
  id: "slapduel",
  name: "Slap Duel",
  short_name: "Slap Duel",
  description: "Time your slaps, take theirs, knock them out.",
  start_url: "./",
  scope: "./",
  display: "fullscreen",
  orientation: "portrait",
  background_color: "#181822",
  theme_color: "#e8552a",
  categories: ["games"],
  icons: icons.map((i) => ({
    src: i.file, sizes: `${i.size}x${i.size}`, type: "image/png", purpose: i.maskable ? "maskable" : "any",
  })),
  screenshots: screenshots.map((s) => ({
    src: s.file, sizes: `${s.w}x${s.h}`, type: "image/jpeg", form_factor: "narrow", label: s.label,
  })),
};
writeFileSync(out("manifest.webmanifest"), JSON.stringify(manifest, null, 2) + "\n");

// ---- the language packs, fetched when a language is asked for (the worker caches them then)

const packsFolder = join(dist, "..", "lang");
const packs = existsSync(packsFolder) ? readdirSync(packsFolder).filter((f) => f.endsWith(".pack")).sort() : [];
if (packs.length) mkdirSync(out("lang"), { recursive: true });
for (const f of packs) writeFileSync(join(out("lang"), f), gzipSync(read(join(packsFolder, f)), { level: 9 }));

// ---- the build's version: everything the page and the worker are made from

const pageTemplate = read(join(source, "index.html")).toString("utf8");
const workerTemplate = read(join(source, "sw.js")).toString("utf8");
const later = [...icons.map((i) => i.file).filter((f) => f !== "icon-48.png"), ...screenshots.map((s) => s.file),
               ...packs.map((f) => `lang/${f}`)];
const files = [...Object.values(named), "manifest.webmanifest", "icon-48.png", ...later];
const version = sha256(pageTemplate + workerTemplate);
for (const f of files) version.update(f).update(read(out(f)));
const build = version.digest("hex").slice(0, 16);

// ---- the page

// The comments of the page's inline scripts and style, and of the worker, are for whoever
// reads the source: a first visit does not download them. (Whole lines only, so nothing
// that is code changes.)
const uncommented = (code) => code.replace(/^[ \t]*\/\/.*\n/gm, "").replace(/[ \t]*\/\*[\s\S]*?\*\/\n?/g, "");
let page = pageTemplate.replace(/(<(script|style)>)([\s\S]*?)(<\/\2>)/g, (_, open, tag, code, close) => open + uncommented(code) + close);
// The page names its own build's files, with the sizes its loading bar counts towards.
for (const [file, staged] of Object.entries(named)) {
  const attribute = new RegExp(`((?:src|href)=")${file.replace(".", "\\.")}"`, "g");
  if (!attribute.test(page)) {
    console.error(`stage-dist: index.html does not load ${file}`);
    process.exit(1);
  }
  page = page.replace(attribute, `$1${staged}" data-bytes="${read(out(staged)).length}"`);
}
// The bar's whole: the game's script and its WebAssembly.
const gameBytes = read(out(named["slapduel.js"])).length + read(out(named["slapduel.wasm"])).length;
page = page.replace('id="sd-wasm"', `id="sd-wasm" data-game-bytes="${gameBytes}"`);
const inline = (tag) => [...page.matchAll(new RegExp(`<${tag}>([\\s\\S]*?)</${tag}>`, "g"))].map((m) => `'${integrity(Buffer.from(m[1], "utf8"))}'`);
const policy = [
  "default-src 'self'",
  `script-src 'self' ${inline("script").join(" ")} 'wasm-unsafe-eval'`,
  `style-src 'self' ${inline("style").join(" ")}`,
  "img-src 'self'",
  "object-src 'none'",
  "base-uri 'none'",
  "form-action 'none'",
].join("; ");
if (!page.includes('<meta charset="utf-8">')) {
  console.error("stage-dist: index.html has no <meta charset=\"utf-8\"> to put the policy after");
  process.exit(1);
}
page = page.replace('<meta charset="utf-8">', `<meta charset="utf-8">\n<meta http-equiv="Content-Security-Policy" content="${policy}">\n` +
                    `<meta name="slapduel-build" content="${build}">`);
writeFileSync(out("index.html"), page);

// ---- the worker

// Precached at install: the page and what it loads at start, its small icon among it. The
// page is cached under "./", the key every navigation to it is answered from. The rest
// are for the home screen and an install prompt: the worker caches them when they are
// first fetched.
const precached = ["./", ...Object.values(named), "manifest.webmanifest", "icon-48.png"];
const digests = { "./": integrity(Buffer.from(page, "utf8")) };
for (const f of [...precached.slice(1), ...later]) digests[f] = integrity(read(out(f)));
const worker = uncommented(workerTemplate)
  .replace("__SLAPDUEL_VERSION__", build)
  .replace("__SLAPDUEL_PRECACHED__", JSON.stringify(precached))
  .replace("__SLAPDUEL_LATER__", JSON.stringify(later))
  .replace("__SLAPDUEL_INTEGRITY__", JSON.stringify(digests));
writeFileSync(out("sw.js"), worker);
