#!/usr/bin/env bash
# Builds the browser version and runs its tests: the whole suite in Debian's headless
# Chromium (playwright-core), the server's own tests, then the player's journeys in each
# engine (tests/web/engines/): Chromium, Firefox ESR through WebDriver BiDi (puppeteer-core)
# and WebKitGTK through WebKitWebDriver, those two in windows on a virtual display (Firefox
# offers WebGL2 only with one). No browser is downloaded. Screenshots land in
# build-web/screenshots/.
#   scripts/web-test.sh                 everything
#   SLAPDUEL_ENGINES="chromium firefox webkit" scripts/web-test.sh   the journeys alone, in those engines
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/web-build.sh" "$here/build-web"
cd "$here/tests/web"
if [ -f package-lock.json ]; then
  npm ci --no-audit --no-fund --silent
else
  npm install --no-audit --no-fund --silent
fi
# Chromium plays every journey in the suite above already, deeper.
engines="${SLAPDUEL_ENGINES:-firefox webkit}"
if [ -z "${SLAPDUEL_ENGINES:-}" ]; then
  node --test --test-concurrency=1 e2e/ tools/
fi
# The engines play side by side: a journey mostly waits on the game's own clock.
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
pids=()
for engine in $engines; do
  case "$engine" in
    chromium) SLAPDUEL_ENGINE=chromium node --test --test-concurrency=1 engines/ >"$logs/$engine" 2>&1 & ;;
    firefox|webkit)
      # WebKitGTK's web process draws through shared memory: Xvfb has no DMA-BUF.
      WEBKIT_DISABLE_DMABUF_RENDERER=1 SLAPDUEL_ENGINE="$engine" \
        xvfb-run -a -s "-screen 0 1280x1024x24" node --test --test-concurrency=1 engines/ >"$logs/$engine" 2>&1 & ;;
    *) echo "web-test.sh: no engine '$engine' (chromium, firefox, webkit)" >&2; exit 2 ;;
  esac
  pids+=("$!")
done
failed=0
set -- $engines
for pid in "${pids[@]}"; do
  wait "$pid" || failed=1
  echo "== the journeys in $1"
  cat "$logs/$1"
  shift
done
exit "$failed"
