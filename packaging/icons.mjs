// Redraws the desktop's PNG icons, committed under packaging/icons/hicolor/, from the web
// page's own icon (web/tools/icon.mjs), in the sizes menus, panels and launchers ask for.
// A build needs neither this script nor Node: run it by hand after changing the icon's
// drawing, and draw the scalable SVG beside them to match.
//
//   node packaging/icons.mjs          ->  packaging/icons/hicolor/<N>x<N>/apps/org.slapduel.SlapDuel.png

import { mkdirSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { drawIcon } from "../web/tools/icon.mjs";

const kName = "org.slapduel.SlapDuel";
const kSizes = [16, 22, 24, 32, 48, 64, 128, 256, 512];

const theme = join(dirname(fileURLToPath(import.meta.url)), "icons", "hicolor");
for (const size of kSizes) {
  const dir = join(theme, `${size}x${size}`, "apps");
  mkdirSync(dir, { recursive: true });
  writeFileSync(join(dir, `${kName}.png`), drawIcon(size, false));
}
