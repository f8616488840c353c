#!/usr/bin/env bash
# Size and start-up figures of the browser build against the hello page built beside it
# (see web_size_startup.mjs).
#   bench/web_size_startup.sh [--runs N] [--json]
# Builds nothing: run scripts/web-build.sh first. Exits 1 when a target is missed.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
(cd "$here/tests/web" && [ -d node_modules/playwright-core ] || npm install --no-audit --no-fund --silent)
exec node "$here/bench/web_size_startup.mjs" "$@"
