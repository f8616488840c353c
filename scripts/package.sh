#!/usr/bin/env bash
# Makes the game's .deb: installs what packaging needs (dpkg-dev, file, help2man), builds
# the game alone with Release flags and Debian's hardening (build-game/), and packs it.
#   bash scripts/package.sh        ->  build-game/slapduel_VERSION_ARCH.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh packaging
bash scripts/build.sh --game
(cd build-game && cpack -G DEB >/dev/null)
ls build-game/slapduel_*.deb
