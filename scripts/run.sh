#!/usr/bin/env bash
# Installs what is missing, builds and starts Formkurve.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec build/default/src/tools/formkurve-export --curve 1 --analysis text "$@"
