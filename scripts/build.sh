#!/usr/bin/env bash
# Configures and builds the native targets; the executables land in DIR/bin/.
#   scripts/build.sh [cmake options...]          build/: the game, its tools, the tests and
#                                                the benchmarks (RelWithDebInfo)
#   scripts/build.sh --game [cmake options...]   build-game/: the game and its tools alone,
#                                                a Release build (scripts/play.sh and
#                                                scripts/package.sh), in well under half the time
# SLAPDUEL_JOBS=N caps the parallel jobs (default: the cores).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${SLAPDUEL_JOBS:-$(nproc 2>/dev/null || echo 2)}
if [ "${1:-}" = --game ]; then
    shift
    dir=build-game
    set -- -DCMAKE_BUILD_TYPE=Release -DSLAPDUEL_TESTS=OFF -DSLAPDUEL_BENCH=OFF "$@"
else
    dir=build
    set -- -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
cmake -S . -B "$dir" "$@" >/dev/null
cmake --build "$dir" -j"$jobs"
