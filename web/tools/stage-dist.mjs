// Puts the page around the compiled game: copies the HTML shell and its accessible layer,
// writes the web app manifest, draws the home-screen icons (icon.mjs) and writes the
// service worker with the files it precaches and a version that changes whenever any
// staged file does.
//
//   node stage-dist.mjs <web source folder> <dist folder>

import { createHash } from "node:crypto";
import { copyFileSync, existsSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { drawIcon } from "./icon.mjs";

const [source, dist] = process.argv.slice(2);
if (!source || !dist) {
  console.error("usage: stage-dist.mjs <web folder> <dist folder>");
  process.exit(2);
}

// ---- staging

const out = (name) => join(dist, name);
copyFileSync(join(source, "index.html"), out("index.html"));
copyFileSync(join(source, "access.js"), out("access.js"));

// The tab's icon is the small one: a page's first visit fetches it, a tab shows it at 16 to
// 32 pixels, and the 192 of the home screen is four times its bytes.
const icons = [
  { file: "icon-48.png", size: 48, maskable: false },
  { file: "icon-192.png", size: 192, maskable: false },
  { file: "icon-512.png", size: 512, maskable: false },
  { file: "icon-maskable-512.png", size: 512, maskable: true },
];
for (const icon of icons) {
  // Icons depend only on their drawing: redraw them only when it changed.
  const stamp = join(dist, "..", `.${icon.file}.stamp`);  // beside dist/, never served
  const mine = createHash("sha256").update(readFileSync(new URL("./icon.mjs", import.meta.url))).digest("hex");
  if (existsSync(out(icon.file)) && existsSync(stamp) && readFileSync(stamp, "utf8") === mine) continue;
  writeFileSync(out(icon.file), drawIcon(icon.size, icon.maskable));
  writeFileSync(stamp, mine);
}

const manifest = {
  name: "Slap Duel",
  short_name: "Slap Duel",
  description: "Time your slaps, take theirs, knock them out.",
  start_url: "./",
  scope: "./",
  display: "fullscreen",
  orientation: "portrait",
  background_color: "#181822",
  theme_color: "#e8552a",
  icons: icons.map((i) => ({
    src: i.file, sizes: `${i.size}x${i.size}`, type: "image/png", purpose: i.maskable ? "maskable" : "any",
  })),
};
writeFileSync(out("manifest.webmanifest"), JSON.stringify(manifest, null, 2) + "\n");

// Precached at install: what the page itself loads, its small icon among it. The page
// itself is cached under "./", the key every navigation is answered from, and is not
// fetched again as index.html. The large icons are for the home screen: the browser fetches
// them when the app is installed, and the worker caches them then.
const precached = ["./", "access.js", "slapduel.js", "slapduel.wasm", "manifest.webmanifest", "icon-48.png"];
const staged = ["index.html", ...new Set([...precached.filter((f) => f !== "./"), ...icons.map((i) => i.file)])];
const version = createHash("sha256");
for (const f of staged) {
  if (!existsSync(out(f))) {
    console.error(`stage-dist: ${f} is missing from ${dist}`);
    process.exit(1);
  }
  version.update(f).update(readFileSync(out(f)));
}
const worker = readFileSync(join(source, "sw.js"), "utf8")
  .replace("__SLAPDUEL_VERSION__", version.digest("hex").slice(0, 16))
  .replace("__SLAPDUEL_FILES__", JSON.stringify(precached));
writeFileSync(out("sw.js"), worker);
