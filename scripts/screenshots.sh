#!/usr/bin/env bash
# Screenshots of the menu, the toss panel, a slap landing and the level-complete panel,
# taken in a real window under a virtual display, plus the renderer's own test scene.
#   bash scripts/screenshots.sh [--docs] [BUILD_DIR] [OUT_DIR]
# With --docs, the pictures kept in docs/screenshots/ (the ones the AppStream metainfo
# shows, published beside the home page) are replaced by the fresh ones.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
docs=false
if [ "${1:-}" = --docs ]; then
    docs=true
    shift
fi
build="${1:-$here/build}"
out="${2:-$build/screenshots}"
bash "$here/tests/hosts/desktop/game_screenshots.sh" "$build/bin/slapduel" "$out"
if [ -x "$build/bin/slapduel_render_scene" ]; then
    bash "$here/tests/render/render_scene.sh" "$build/bin/slapduel_render_scene" "$out"
fi
if $docs; then
    for kept in "$here"/docs/screenshots/*.png; do
        cp "$out/$(basename "$kept")" "$kept"
    done
    echo "docs/screenshots/ taken again"
fi
echo "screenshots in $out"
