#!/usr/bin/env bash
# Frame time of the match scene under Mesa's software renderer at 540 x 960, against the
# one-lit-mesh yardstick drawn in the same run (render_frame.cpp): with 4x and without
# multisampling asked, on llvmpipe's own thread count and on two threads (a CI machine).
# Exits 1 when the game, at the quality it picks on this GL, misses a goal: at most 60 draw
# calls a frame and at most the yardstick's frame time at the same size and multisampling.
#   bench/render_frame_bench.sh [BUILD_DIR] [extra render_frame_bench arguments]
set -euo pipefail
build="${1:-build}"
shift || true
run() {
    LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1080x1920x24" "$build/bin/render_frame_bench" --size 540x960 "$@"
}
status=0
for threads in default 2; do
    for msaa in 4 0; do
        echo "== llvmpipe threads: $threads, msaa $msaa"
        if [ "$threads" = default ]; then out="$(run --msaa "$msaa" "$@")"; else out="$(LP_NUM_THREADS=$threads run --msaa "$msaa" "$@")"; fi
        echo "$out"
        # The adaptive row: median, p99, ratio, draws, ...
        read -r ratio draws < <(echo "$out" | awk '/^game, adaptive/ { print $7, $8 }')
        if awk -v r="$ratio" -v d="$draws" 'BEGIN { exit !(r > 1.0 || d > 60) }'; then
            echo "MISSED: the adaptive frame is $ratio times the yardstick with $draws draw calls"
            status=1
        fi
    done
done
exit $status
