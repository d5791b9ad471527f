#!/usr/bin/env bash
# Whole-process time of a command: runs it N times (after 3 warm-up runs) and prints the
# median, fastest and slowest wall time, and the median CPU time (user + system), in ms.
# On a busy machine the CPU time says more than the wall time.
#
#   bench/export/prozesszeit.sh [-n N] COMMAND [ARGS...]
#
# e.g. bench/export/prozesszeit.sh -n 51 build/default/src/tools/formkurve-export \
#          --curve 9 --analysis json
set -euo pipefail

n=31
if [[ "${1:-}" == "-n" ]]; then
  n=$2
  shift 2
fi
if [[ $# -eq 0 ]]; then
  echo "usage: $0 [-n N] COMMAND [ARGS...]" >&2
  exit 2
fi

for _ in 1 2 3; do "$@" >/dev/null 2>&1; done

TIMEFORMAT='%3R %3U %3S'
wand=()
cpu=()
for ((i = 0; i < n; i++)); do
  read -r r u s < <({ time "$@" >/dev/null 2>&1; } 2>&1)
  # seconds with three decimals → microseconds, without a subprocess
  wand+=($((10#${r/./} * 1000)))
  cpu+=($(((10#${u/./} + 10#${s/./}) * 1000)))
done

median() { printf '%s\n' "$@" | sort -n | sed -n "$(($# / 2 + 1))p"; }
ms() { printf '%d.%d' $(($1 / 1000)) $((($1 % 1000) / 100)); }
sortiert=($(printf '%s\n' "${wand[@]}" | sort -n))
echo "runs $n  wall: median $(ms "$(median "${wand[@]}")") ms, fastest $(ms "${sortiert[0]}") ms," \
  "slowest $(ms "${sortiert[$((n - 1))]}") ms  CPU: median $(ms "$(median "${cpu[@]}")") ms"
