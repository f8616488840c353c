#!/usr/bin/env bash
# The whole native suite under ThreadSanitizer (build-tsan/, no window, no benchmarks): the
# worlds that play side by side on threads, and the balance lab's careers on threads, are
# checked for races. Not part of the test command, whose time it would nearly double.
#   bash scripts/thread-check.sh [ctest options...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh build test
jobs=${SLAPDUEL_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSLAPDUEL_TSAN=ON -DSLAPDUEL_DESKTOP=OFF \
    -DSLAPDUEL_BENCH=OFF >/dev/null
cmake --build build-tsan -j"$jobs"
# A race reported anywhere, in a test or in a program a test starts, fails that test.
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1"
(cd build-tsan && ctest --output-on-failure -j"$((jobs > 4 ? 4 : jobs))" -LE 'soak|slurm' "$@")
