#!/usr/bin/env bash
# Time from process start to the first picture on screen, the CPU time used until then, and
# peak memory, of the window under Xvfb. One X server for all runs; the first run only warms
# the caches. The wall time counts from the exec of the program to the moment its first
# picture has been painted and handed to the X server. On a busy machine it mostly measures
# waiting for a core; the CPU time (which includes the launcher's 2 ms) does not.
#
#   bench/fenster/startzeit.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/default}"
runs="${2:-15}"
prog="$build/src/app/fenster/formkurve"
[ -x "$prog" ] || { echo "startzeit: $prog fehlt (erst bauen)" >&2; exit 1; }

export XDG_RUNTIME_DIR="$(mktemp -d)"
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash -s "$prog" "$runs" <<'INNER'
set -euo pipefail
prog="$1"; runs="$2"
mess="$XDG_RUNTIME_DIR/time.txt"
zeiten=(); cpu=(); speicher=()
for i in $(seq 0 "$runs"); do
  # perl notes the time right before it execs the program: the process start.
  read -r t0 t1 cpu_us < <(/usr/bin/time -v -o "$mess" perl -MTime::HiRes=time \
    -e '$| = 1; printf("%.0f ", time() * 1e9); exec @ARGV or die' "$prog" --zeit-erstes-bild)
  kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$mess")
  [ "$i" -eq 0 ] && continue
  zeiten+=($(( (t1 - t0) / 1000 )))
  cpu+=("$cpu_us")
  speicher+=("$kb")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
printf 'Laeufe: %d\n' "${#zeiten[@]}"
printf 'erstes Bild nach Prozessstart [ms]: Median %.1f, min %.1f, max %.1f\n' \
  "$(median "${zeiten[@]}" | awk '{print $1/1000}')" \
  "$(printf '%s\n' "${zeiten[@]}" | sort -n | head -1 | awk '{print $1/1000}')" \
  "$(printf '%s\n' "${zeiten[@]}" | sort -n | tail -1 | awk '{print $1/1000}')"
printf 'CPU-Zeit bis dahin (alle Threads) [ms]: Median %.1f\n' \
  "$(median "${cpu[@]}" | awk '{print $1/1000}')"
printf 'Spitzen-Speicher (max RSS) [MB]: Median %.1f, max %.1f\n' \
  "$(median "${speicher[@]}" | awk '{print $1/1024}')" \
  "$(printf '%s\n' "${speicher[@]}" | sort -n | tail -1 | awk '{print $1/1024}')"
INNER
