// Puts the page around the compiled game: copies the HTML shell, writes the web app
// manifest, draws the home-screen icons (no art files: a slapping hand drawn from
// distance functions) and writes the service worker with the files it precaches and a
// version that changes whenever any staged file does.
//
//   node stage-dist.mjs <web source folder> <dist folder>

import { createHash } from "node:crypto";
import { copyFileSync, existsSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { deflateSync } from "node:zlib";

const [source, dist] = process.argv.slice(2);
if (!source || !dist) {
  console.error("usage: stage-dist.mjs <web folder> <dist folder>");
  process.exit(2);
}

// ---- PNG writing (8-bit RGBA, one IDAT)

const crcTable = new Uint32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, "ascii");
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

function png(size, rgba) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bit depth
  header[9] = 6;  // RGBA
  const raw = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; y++) {
    raw[y * (size * 4 + 1)] = 0;  // no filter
    rgba.copy(raw, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header),
    chunk("IDAT", deflateSync(raw, { level: 9 })),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}

// ---- the icon: an open palm mid-slap on a warm disc, with motion streaks

const capsule = (px, py, ax, ay, bx, by, r) => {
  const dx = bx - ax, dy = by - ay;
  const t = Math.max(0, Math.min(1, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)));
  return Math.hypot(px - ax - t * dx, py - ay - t * dy) - r;
};
const circle = (px, py, cx, cy, r) => Math.hypot(px - cx, py - cy) - r;
const roundedSquare = (px, py, half, r) => {
  const qx = Math.abs(px) - half + r, qy = Math.abs(py) - half + r;
  return Math.hypot(Math.max(qx, 0), Math.max(qy, 0)) + Math.min(Math.max(qx, qy), 0) - r;
};

function hand(x, y) {
  // Tilted a little, as if swinging in from the right.
  const a = -0.35, c = Math.cos(a), s = Math.sin(a);
  const u = c * x - s * y, v = s * x + c * y;
  let d = capsule(u, v, 0.02, 0.12, 0.02, 0.02, 0.2);  // palm
  const fingers = [[-0.15, -0.12, -0.2, -0.42, 0.058], [-0.05, -0.14, -0.06, -0.5, 0.062],
                   [0.06, -0.14, 0.08, -0.48, 0.06], [0.16, -0.11, 0.2, -0.38, 0.052]];
  for (const [ax, ay, bx, by, r] of fingers) d = Math.min(d, capsule(u, v, ax, ay, bx, by, r));
  d = Math.min(d, capsule(u, v, -0.16, 0.1, -0.36, -0.04, 0.065));  // thumb
  d = Math.min(d, capsule(u, v, 0.02, 0.24, 0.03, 0.42, 0.13));    // wrist
  return d;
}

function drawIcon(size, maskable) {
  const rgba = Buffer.alloc(size * size * 4);
  const aa = 1.5 / size;
  const cover = (d) => Math.max(0, Math.min(1, 0.5 - d / aa));
  const scale = maskable ? 0.8 : 1.0;  // maskable icons keep their art in the safe circle
  for (let j = 0; j < size; j++) {
    for (let i = 0; i < size; i++) {
      const px = ((i + 0.5) / size) * 2 - 1, py = ((j + 0.5) / size) * 2 - 1;
      let col = [0, 0, 0, 0];
      const blend = (rgb, alpha) => {
        col = [col[0] + (rgb[0] - col[0]) * alpha, col[1] + (rgb[1] - col[1]) * alpha,
               col[2] + (rgb[2] - col[2]) * alpha, col[3] + (1 - col[3]) * alpha];
      };
      const bg = maskable ? -1 : roundedSquare(px, py, 0.98, 0.34);
      const glow = 1 - Math.min(1, Math.hypot(px + 0.2, py + 0.3) / 1.6);
      blend([232 + 20 * glow, 85 + 60 * glow, 42 + 20 * glow], cover(bg));
      const x = px / scale, y = py / scale;
      for (let k = 0; k < 3; k++) {
        const streak = capsule(x, y, 0.5, -0.35 + k * 0.22, 0.85, -0.42 + k * 0.22, 0.035);
        blend([255, 226, 160], cover(streak * scale) * 0.9);
      }
      blend([255, 248, 232], cover(circle(x, y, -0.02, 0.05, 0.84) * scale) * 0.12);
      const h = hand(x + 0.05, y - 0.02);
      blend([60, 28, 22], cover((h - 0.045) * scale));
      blend([255, 214, 170], cover(h * scale));
      for (let p = 0; p < 4; p++) {  // palm creases
        const crease = capsule(x + 0.05, y - 0.02, -0.1 + p * 0.004, 0.02 + p * 0.07, 0.12, 0.0 + p * 0.07, 0.008);
        blend([214, 150, 120], cover(crease * scale) * (p < 2 ? 0.8 : 0));
      }
      const o = (j * size + i) * 4;
      rgba[o] = Math.round(Math.min(255, col[0]));
      rgba[o + 1] = Math.round(Math.min(255, col[1]));
      rgba[o + 2] = Math.round(Math.min(255, col[2]));
      rgba[o + 3] = Math.round(col[3] * 255);
    }
  }
  return png(size, rgba);
}

// ---- staging

const out = (name) => join(dist, name);
copyFileSync(join(source, "index.html"), out("index.html"));

const icons = [
  { file: "icon-192.png", size: 192, maskable: false },
  { file: "icon-512.png", size: 512, maskable: false },
  { file: "icon-maskable-512.png", size: 512, maskable: true },
];
for (const icon of icons) {
  // Icons depend only on this script: redraw them only when it changed.
  const stamp = join(dist, "..", `.${icon.file}.stamp`);  // beside dist/, never served
  const mine = createHash("sha256").update(readFileSync(new URL(import.meta.url))).digest("hex");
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
const precached = ["./", "slapduel.js", "slapduel.wasm", "manifest.webmanifest", "icon-192.png"];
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
