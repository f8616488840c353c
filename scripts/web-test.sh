#!/usr/bin/env bash
# Builds the browser version and runs its end-to-end tests in Debian's headless Chromium
# (playwright-core comes from npm; no browser is downloaded). Screenshots land in
# build-web/screenshots/.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/web-build.sh" "$here/build-web"
cd "$here/tests/web"
if [ -f package-lock.json ]; then
  npm ci --no-audit --no-fund --silent
else
  npm install --no-audit --no-fund --silent
fi
node --test --test-concurrency=1 e2e/
