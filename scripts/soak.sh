#!/usr/bin/env bash
# Builds the soak runner and plays 1,000,000 seeded random user actions against the headless
# program, checking every invariant after each one. Arguments go to fk_soak and override the
# defaults (--seed 12345 --actions 1000000), e.g. scripts/soak.sh --seed 7. On a broken
# invariant it prints the seed and the shortest sequence that breaks it and exits with 1.
#
#   FK_BUILD_DIR=build/x scripts/soak.sh    another build dir (default build/default)
set -euo pipefail
cd "$(dirname "$0")/.."

build="${FK_BUILD_DIR:-build/default}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target fk_soak
exec "$build/tests/robust/fk_soak" --actions 1000000 --seed 12345 "$@"
