#!/usr/bin/env bash
# Installs what is missing, builds the page and writes build/web/formkurve.html: one file with
# the program (WebAssembly), its script and style, which opens from disk or any static host.
#   scripts/web.sh            build
#   scripts/web.sh --serve    build, then serve it on http://127.0.0.1:PORT/ (FK_PORT, 8080)
#
# The first build compiles emscripten's C and C++ libraries into ~/.cache/formkurve/emscripten (about a
# quarter of an hour on a 2-core machine); later builds reuse them.
set -euo pipefail
cd "$(dirname "$0")/.."

dienen=0
case "${1:-}" in
  "") ;;
  --serve) dienen=1 ;;
  *) echo "usage: scripts/web.sh [--serve]" >&2; exit 2 ;;
esac

scripts/setup.sh web
cmake --preset web >/dev/null
cmake --build --preset web --target formkurve_html
seite=build/web/formkurve.html
echo "web: $seite ($(stat -c %s "$seite") bytes)"

if [ "$dienen" -eq 1 ]; then
  port="${FK_PORT:-8080}"
  echo "web: serving http://127.0.0.1:$port/formkurve.html (Ctrl+C ends)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
fi
