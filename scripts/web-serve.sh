#!/usr/bin/env bash
# Builds the browser version (scripts/web-build.sh) and serves build-web/dist/ on
# http://127.0.0.1:8080/, compressed as a real host would.
#   scripts/web-serve.sh [--no-build] [--host ADDRESS] [--port N]
# The bind address is loopback unless asked otherwise (--host or SLAPDUEL_WEB_HOST): use
# --host 0.0.0.0 on purpose to open the game from a phone on the same network (offline
# play needs https or localhost, so a phone over plain http plays online only).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
if [ "${1:-}" = "--no-build" ]; then
  shift
else
  bash "$here/scripts/web-build.sh" "$here/build-web"
fi
exec node "$here/web/tools/serve.mjs" --root "${SLAPDUEL_WEB_ROOT:-$here/build-web/dist}" "$@"
