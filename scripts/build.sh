#!/usr/bin/env bash
# Configures and builds the native targets into build/ (executables land in build/bin/).
#   scripts/build.sh [cmake options...]     SLAPDUEL_JOBS=N caps the parallel jobs (default: the cores)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${SLAPDUEL_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j"$jobs"
