#!/usr/bin/env bash
# Runs 2,000 random formulas and 500 random tables of the own characteristic against the
# quadruple-precision reference with a new seed, then builds the soak runner and plays
# 1,000,000 seeded random user actions against the headless program, checking every invariant
# after each one. Arguments go to fk_soak and override the defaults (--seed 12345 --actions
# 1000000), e.g. scripts/soak.sh --seed 7. On a broken invariant it prints the seed and the
# shortest sequence that breaks it and exits with 1; a miss of the own characteristic prints
# the formula or table and the drive and stops before the soak.
#
#   FK_BUILD_DIR=build/x scripts/soak.sh    another build dir (default build/default)
set -euo pipefail
cd "$(dirname "$0")/.."

build="${FK_BUILD_DIR:-build/default}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# First the own characteristic at random: formulas and tables against the quadruple-precision
# reference, a new seed each run (FK_EIGENE_ZUFALL_SAAT repeats one).
saat="${FK_EIGENE_ZUFALL_SAAT:-$(date +%s)}"
cmake --build "$build" --target fk_eigene_zufall_test fk_soak
echo "own characteristics at random: seed $saat"
FK_EIGENE_ZUFALL_SAAT="$saat" FK_EIGENE_ZUFALL_FORMELN="${FK_EIGENE_ZUFALL_FORMELN:-2000}" \
  FK_EIGENE_ZUFALL_TABELLEN="${FK_EIGENE_ZUFALL_TABELLEN:-500}" \
  "$build/tests/analysis/fk_eigene_zufall_test"
exec "$build/tests/robust/fk_soak" --actions 1000000 --seed 12345 "$@"
