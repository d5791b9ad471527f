#!/usr/bin/env bash
# Time from process start to the first picture on screen, the CPU time used until then, and
# peak memory, of the window under Xvfb, with the bare Qt widget (fk_bloss_widget: one widget
# of the window's size painting one image) beside it: the programs take turns run by run, so a
# change of the machine's load hits all of them alike. One X server for all runs; the first
# round only warms the caches. The wall time counts from the exec of a program to the moment
# its first picture has been painted and handed to the X server. On a busy machine it mostly
# measures waiting for a core; the CPU time (which includes the launcher's 2 ms) does not.
#
#   bench/fenster/startzeit.sh [BUILD_DIR] [RUNS] [PROGRAM...]
#
# Without PROGRAM: BUILD_DIR's window and bare widget. Each PROGRAM must report its first
# picture as `formkurve --zeit-erstes-bild` does; the ratios are against the last one.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/default}"
runs="${2:-15}"
shift $(($# < 2 ? $# : 2))
programme=("$@")
if [ ${#programme[@]} -eq 0 ]; then
  programme=("$build/src/fenster/formkurve" "$build/bench/fenster/fk_bloss_widget")
fi
for prog in "${programme[@]}"; do
  [ -x "$prog" ] || { echo "startzeit: $prog fehlt (erst bauen)" >&2; exit 1; }
done

export XDG_RUNTIME_DIR="$(mktemp -d)"
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash -s "$runs" "${programme[@]}" <<'INNER'
set -euo pipefail
runs="$1"; shift
programme=("$@")
anzahl=${#programme[@]}
mess="$XDG_RUNTIME_DIR/time.txt"
aus="$XDG_RUNTIME_DIR/aus.txt"
declare -A zeiten cpu speicher
for i in $(seq 0 "$runs"); do
  for ((p = 0; p < anzahl; p++)); do
    # perl notes the time right before it execs the program: the process start. The run
    # ends before its figures are read, so the peak memory is this run's, not the previous.
    /usr/bin/time -v -o "$mess" perl -MTime::HiRes=time \
      -e '$| = 1; printf("%.0f ", time() * 1e9); exec @ARGV or die' "${programme[$p]}" \
      --zeit-erstes-bild >"$aus"
    read -r t0 t1 cpu_us <"$aus"
    kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$mess")
    [ "$i" -eq 0 ] && continue
    zeiten[$p]+="$(( (t1 - t0) / 1000 )) "
    cpu[$p]+="$cpu_us "
    speicher[$p]+="$kb "
  done
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
bezug=$(median ${zeiten[$((anzahl - 1))]})
for ((p = 0; p < anzahl; p++)); do
  # shellcheck disable=SC2206
  z=(${zeiten[$p]}); c=(${cpu[$p]}); s=(${speicher[$p]})
  printf '%s\n' "${programme[$p]}"
  printf '  Laeufe: %d\n' "${#z[@]}"
  printf '  erstes Bild nach Prozessstart [ms]: Median %.1f, min %.1f, max %.1f (Median x%.3f)\n' \
    "$(median "${z[@]}" | awk '{print $1/1000}')" \
    "$(printf '%s\n' "${z[@]}" | sort -n | head -1 | awk '{print $1/1000}')" \
    "$(printf '%s\n' "${z[@]}" | sort -n | tail -1 | awk '{print $1/1000}')" \
    "$(awk -v a="$(median "${z[@]}")" -v b="$bezug" 'BEGIN {print a / b}')"
  printf '  CPU-Zeit bis dahin (alle Threads) [ms]: Median %.1f\n' \
    "$(median "${c[@]}" | awk '{print $1/1000}')"
  printf '  Spitzen-Speicher (max RSS) [MB]: Median %.1f, max %.1f\n' \
    "$(median "${s[@]}" | awk '{print $1/1024}')" \
    "$(printf '%s\n' "${s[@]}" | sort -n | tail -1 | awk '{print $1/1024}')"
done
INNER
