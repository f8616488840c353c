#!/usr/bin/env bash
# Sets everything up and runs the game: in a window when there is a display, otherwise the
# built-in demo through the headless driver. It builds the game alone (build-game/), which
# a first run makes in well under half the time of the whole tree with its tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh run
bash scripts/build.sh --game
if [ -x build-game/bin/slapduel ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec build-game/bin/slapduel "$@"
fi
echo "No display here: playing the built-in demo match headless (trace on stdout)."
exec build-game/bin/slapduel-headless --trace - "$@"
