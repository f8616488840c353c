#!/usr/bin/env bash
# Frame time of the match scene under Mesa's software renderer at 540 x 960.
#   bench/render_frame_bench.sh [BUILD_DIR] [extra render_frame_bench arguments]
set -euo pipefail
build="${1:-build}"
shift || true
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1080x1920x24" "$build/bin/render_frame_bench" --size 540x960 "$@"
