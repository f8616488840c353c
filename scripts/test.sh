#!/usr/bin/env bash
# Sets everything up, builds, and runs the whole test suite (native, window under Xvfb, web).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test web
bash scripts/build.sh
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
(cd build && ctest --output-on-failure -j"$jobs")
if [ -f scripts/web-test.sh ]; then
  bash scripts/web-test.sh
fi
