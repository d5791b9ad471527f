#!/usr/bin/env bash
# Whole-process wall time of a command: runs it N times (after 3 warm-up runs) and prints the
# median, the fastest and the slowest run in milliseconds.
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

for _ in 1 2 3; do "$@" >/dev/null; done

zeiten=()
for ((i = 0; i < n; i++)); do
  start=$EPOCHREALTIME
  "$@" >/dev/null
  ende=$EPOCHREALTIME
  # microseconds, without a subprocess for the arithmetic
  zeiten+=($(((${ende/./} - ${start/./}))))
done

sortiert=($(printf '%s\n' "${zeiten[@]}" | sort -n))
ms() { printf '%d.%02d' $(($1 / 1000)) $((($1 % 1000) / 10)); }
echo "runs $n  median $(ms "${sortiert[$((n / 2))]}") ms  fastest $(ms "${sortiert[0]}") ms" \
  "slowest $(ms "${sortiert[$((n - 1))]}") ms"
