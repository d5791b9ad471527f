#!/usr/bin/env bash
# Builds the page and the exporter and runs the page's browser tests in Debian's chromium:
# Playwright from the npm registry at the versions of tests/web/package-lock.json, no browser
# download.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web.sh
cmake --preset default >/dev/null
cmake --build --preset default --target formkurve-export
cd tests/web
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
npm ci --no-audit --no-fund
npx playwright test "$@"
