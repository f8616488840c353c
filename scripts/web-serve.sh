#!/usr/bin/env bash
# Serves build-web/dist/ on http://127.0.0.1:8080/ (compressed, as a real host would).
#   scripts/web-serve.sh [--host ADDRESS] [--port N] [--root DIR]
# The bind address is loopback unless asked otherwise (--host or SLAPDUEL_WEB_HOST): use
# --host 0.0.0.0 on purpose to open the game from a phone on the same network.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
exec node "$here/web/tools/serve.mjs" --root "${SLAPDUEL_WEB_ROOT:-$here/build-web/dist}" "$@"
