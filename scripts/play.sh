#!/usr/bin/env bash
# Sets everything up and runs the game: in a window when there is a display, otherwise the
# built-in demo through the headless driver.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh run
bash scripts/build.sh
if [ -x build/bin/slapduel ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec build/bin/slapduel "$@"
fi
echo "No display here: playing the built-in demo match headless (trace on stdout)."
exec build/bin/slapduel-headless --trace - "$@"
