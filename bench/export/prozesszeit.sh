#!/usr/bin/env bash
# Whole-process time of one or more commands: runs each N times (after 3 warm-up runs each),
# the commands taking turns run by run, so a change of the machine's load hits all of them
# alike, and prints per command the median, fastest and slowest wall time and the median CPU
# time (user + system), in ms, and the medians against the first command's.
# On a busy machine the CPU time says more than the wall time.
#
#   bench/export/prozesszeit.sh [-n N] COMMAND [ARGS...] [::: COMMAND [ARGS...]]...
#
# e.g. bench/export/prozesszeit.sh -n 51 build/default/bench/export/fk_minimal ::: \
#          build/default/src/export/formkurve-export --curve 9 --analysis json
set -euo pipefail

n=31
if [[ "${1:-}" == "-n" ]]; then
  n=$2
  shift 2
fi
if [[ $# -eq 0 ]]; then
  echo "usage: $0 [-n N] COMMAND [ARGS...] [::: COMMAND [ARGS...]]..." >&2
  exit 2
fi

# The commands, each as one line of its words joined by the unit separator.
befehle=()
aktuell=()
for wort in "$@"; do
  if [[ "$wort" == ":::" ]]; then
    befehle+=("$(printf '%s\x1f' "${aktuell[@]}")")
    aktuell=()
  else
    aktuell+=("$wort")
  fi
done
befehle+=("$(printf '%s\x1f' "${aktuell[@]}")")
anzahl=${#befehle[@]}

woerter() { IFS=$'\x1f' read -r -a befehl <<<"${befehle[$1]}"; }

for ((b = 0; b < anzahl; b++)); do
  woerter "$b"
  for _ in 1 2 3; do "${befehl[@]}" >/dev/null 2>&1; done
done

TIMEFORMAT='%3R %3U %3S'
declare -A wand cpu
for ((i = 0; i < n; i++)); do
  for ((b = 0; b < anzahl; b++)); do
    woerter "$b"
    read -r r u s < <({ time "${befehl[@]}" >/dev/null 2>&1; } 2>&1)
    # seconds with three decimals → microseconds, without a subprocess
    wand[$b]+="$((10#${r/./} * 1000)) "
    cpu[$b]+="$(((10#${u/./} + 10#${s/./}) * 1000)) "
  done
done

median() { printf '%s\n' "$@" | sort -n | sed -n "$(($# / 2 + 1))p"; }
ms() { printf '%d.%d' $(($1 / 1000)) $((($1 % 1000) / 100)); }
verhaeltnis() { printf '%d.%02d' $(($1 / $2)) $(((($1 % $2) * 100) / $2)); }
for ((b = 0; b < anzahl; b++)); do
  woerter "$b"
  # shellcheck disable=SC2206
  w=(${wand[$b]})
  # shellcheck disable=SC2206
  c=(${cpu[$b]})
  sortiert=($(printf '%s\n' "${w[@]}" | sort -n))
  mw=$(median "${w[@]}")
  mc=$(median "${c[@]}")
  if ((b == 0)); then
    mw0=$mw
    mc0=$mc
  fi
  echo "${befehl[*]}"
  echo "  runs $n  wall: median $(ms "$mw") ms, fastest $(ms "${sortiert[0]}") ms," \
    "slowest $(ms "${sortiert[$((n - 1))]}") ms  CPU: median $(ms "$mc") ms" \
    "(medians ×$(verhaeltnis "$mw" "$mw0") wall, ×$(verhaeltnis "$mc" "$((mc0 > 0 ? mc0 : 1))") CPU)"
done
