#!/usr/bin/env bash
# Draws the renderer's own scene under a virtual display and checks the picture is not blank.
#   render_scene.sh path/to/slapduel_render_scene OUTDIR
set -euo pipefail
bin="$1"
out="$2"
mkdir -p "$out"
xvfb-run -a -s "-screen 0 1080x1920x24" "$bin" "$out/render_scene.png" --size 540x960
python3 "$(dirname "$0")/../hosts/desktop/check_screenshots.py" "$out/render_scene.png"
