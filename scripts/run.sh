#!/usr/bin/env bash
# Installs what is missing, builds and starts Formkurve's window. Without a display the
# program says so and names formkurve-export, which works without one.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec build/default/src/app/fenster/formkurve "$@"
