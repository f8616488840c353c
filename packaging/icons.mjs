// Draws the desktop's icons into a hicolor theme folder, the sizes menus and launchers ask
// for, from the web page's own icon (web/tools/icon.mjs).
//
//   node icons.mjs <icon name> <theme folder>   ->  <theme>/<N>x<N>/apps/<icon name>.png

import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { drawIcon } from "../web/tools/icon.mjs";

const kSizes = [32, 48, 64, 128, 256, 512];

const [name, theme] = process.argv.slice(2);
if (!name || !theme) {
  console.error("usage: icons.mjs <icon name> <theme folder>");
  process.exit(2);
}
for (const size of kSizes) {
  const dir = join(theme, `${size}x${size}`, "apps");
  mkdirSync(dir, { recursive: true });
  writeFileSync(join(dir, `${name}.png`), drawIcon(size, false));
}
