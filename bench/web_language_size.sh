#!/usr/bin/env bash
# What each language adds to a first visit of the browser build (web_language_size.mjs).
#   bench/web_language_size.sh [CODE...]
# Builds nothing: run scripts/web-build.sh first. Exits 1 when a target is missed.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
(cd "$here/tests/web" && [ -d node_modules/playwright-core ] || npm install --no-audit --no-fund --silent)
exec node "$here/bench/web_language_size.mjs" "$@"
