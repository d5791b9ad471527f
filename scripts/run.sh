#!/usr/bin/env bash
# Installs what is missing for the window (no test tools), builds and starts Formkurve's window. Without a display the
# program says so and names formkurve-export, which works without one.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh fenster
cmake --preset programm >/dev/null
cmake --build --preset programm --target formkurve formkurve-export
exec build/programm/src/fenster/formkurve "$@"
