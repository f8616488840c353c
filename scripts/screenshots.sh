#!/usr/bin/env bash
# Screenshots of the menu, the toss panel, a slap landing and the level-complete panel,
# taken in a real window under a virtual display, plus the renderer's own test scene.
#   bash scripts/screenshots.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
out="${2:-$build/screenshots}"
bash "$here/tests/hosts/desktop/game_screenshots.sh" "$build/bin/slapduel" "$out"
if [ -x "$build/bin/slapduel_render_scene" ]; then
    bash "$here/tests/render/render_scene.sh" "$build/bin/slapduel_render_scene" "$out"
fi
echo "screenshots in $out"
