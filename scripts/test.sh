#!/usr/bin/env bash
# Sets everything up, builds, and runs every test:
#   build/           the default build (RelWithDebInfo): the whole native suite, the window
#                    under Xvfb and the 200-match soak included
#   build-release/   the same tree with Release flags, and its suite, which makes the .deb,
#                    runs lintian on it and installs it into a fresh minimal root (the Slurm
#                    test runs once, in build/)
#   build-sanitize/  the native suite under the address and undefined-behaviour sanitizers
#                    (no window, no soak)
#   build-web/       the browser version: its tests in headless Chromium, and the player's
#                    journeys in Firefox ESR and WebKitGTK too
# SLAPDUEL_JOBS=N caps the parallel jobs (default: the cores; tests run at most 4 at once).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test web
export SLAPDUEL_JOBS=${SLAPDUEL_JOBS:-$(nproc 2>/dev/null || echo 2)}
tests=$((SLAPDUEL_JOBS > 4 ? 4 : SLAPDUEL_JOBS))

suite() {  # suite BUILD_DIR [ctest options...]
    local dir="$1"
    shift
    (cd "$dir" && ctest --output-on-failure -j"$tests" "$@")
}

echo "== build/ (RelWithDebInfo)"
bash scripts/build.sh
suite build

echo "== build-release/ (Release)"
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DSLAPDUEL_BENCH=OFF >/dev/null
cmake --build build-release -j"$SLAPDUEL_JOBS"
suite build-release -LE slurm

echo "== build-sanitize/ (address and undefined-behaviour sanitizers)"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSLAPDUEL_SANITIZE=ON \
    -DSLAPDUEL_DESKTOP=OFF -DSLAPDUEL_BENCH=OFF >/dev/null
cmake --build build-sanitize -j"$SLAPDUEL_JOBS"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 suite build-sanitize -LE 'soak|slurm'

echo "== build-web/ (the browser tests)"
bash scripts/web-test.sh
