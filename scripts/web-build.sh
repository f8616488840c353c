#!/usr/bin/env bash
# Builds the browser version into build-web/dist/ with Debian's Emscripten.
#   scripts/web-build.sh [build folder]        (default: build-web)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build-web}"
# Debian's Emscripten finds its node modules (acorn, ...) here.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
emcmake cmake -S "$here" -B "$build"
cmake --build "$build" -j"${SLAPDUEL_JOBS:-$(nproc)}"
echo "built $build/dist"
