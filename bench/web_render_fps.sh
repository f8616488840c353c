#!/usr/bin/env bash
# Frames a second of a match in headless Chromium at a phone's pixel ratio 3
# (web_render_fps.mjs), for the build in build-web/dist and, when given, other builds to
# compare with it (an older checkout built with scripts/web-build.sh): each build's median
# and its ratio to the first one named.
#   bench/web_render_fps.sh [--runs N] [--seconds S] [--ratio R] [--goal G] [--shots DIR] [BEFORE_DIST ...]
# Builds nothing: run scripts/web-build.sh first.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
(cd "$here/tests/web" && [ -d node_modules/playwright-core ] || npm install --no-audit --no-fund --silent)
options=()
dists=()
while [ $# -gt 0 ]; do
    case "$1" in
        --runs|--seconds|--ratio|--goal|--shots) options+=("$1" "$2"); shift 2 ;;
        --json) options+=("$1"); shift ;;
        *) dists+=("$(cd "$1" && pwd)"); shift ;;
    esac
done
# The builds to compare with come first, so the ratio reads "this build against that one".
exec node "$here/bench/web_render_fps.mjs" "${options[@]}" "${dists[@]}" "$here/build-web/dist"
