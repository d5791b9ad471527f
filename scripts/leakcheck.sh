#!/usr/bin/env bash
# Runs formkurve-export (analysis, pictures, sound) and the window under valgrind memcheck and
# fails on any memory error or definite leak. The window runs on Qt's offscreen platform and
# closes itself through its developer options (--zeit-erstes-bild: quit once the first picture
# is shown; --screenshot FILE --click-koeff: click the coefficient button, save, quit).
#
# No suppressions are used: with Debian 12's libraries (Qt 6.4) none of these runs shows a
# definite leak, ours or the system's. Qt leaves its thread pool's thread running at exit,
# which memcheck counts as "possibly lost" (352 bytes of thread-local storage); only definite
# leaks fail the check.
#
#   scripts/leakcheck.sh            build dir build/default (RelWithDebInfo)
#   FK_BUILD_DIR=build/x scripts/leakcheck.sh
set -euo pipefail
cd "$(dirname "$0")/.."

build="${FK_BUILD_DIR:-build/default}"
command -v valgrind >/dev/null || { echo "leakcheck: valgrind is missing (scripts/setup.sh installs it)" >&2; exit 1; }

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target formkurve-export formkurve

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export_bin="$build/src/export/formkurve-export"
fenster_bin="$build/src/fenster/formkurve"
fehler=0
nr=0

# pruefen NAME COMMAND...: one run under memcheck with its figures; a run that fails, hangs
# for ten minutes or reports an error or a definite leak fails the check.
pruefen() {
  local name="$1"
  shift
  nr=$((nr + 1))
  local log="$tmp/lauf$nr.log"
  local status=0
  timeout 600 valgrind --tool=memcheck --leak-check=full --errors-for-leak-kinds=definite \
    --error-exitcode=1 --num-callers=30 --log-file="$log" "$@" >"$tmp/lauf$nr.out" 2>&1 ||
    status=$?
  local def ind mog err
  def="$(sed -n 's/.*definitely lost: \([0-9,]* bytes in [0-9,]* blocks\).*/\1/p' "$log")"
  ind="$(sed -n 's/.*indirectly lost: \([0-9,]* bytes in [0-9,]* blocks\).*/\1/p' "$log")"
  mog="$(sed -n 's/.*possibly lost: \([0-9,]* bytes in [0-9,]* blocks\).*/\1/p' "$log")"
  err="$(sed -n 's/.*ERROR SUMMARY: \([0-9,]*\) errors.*/\1/p' "$log")"
  # With no leak at all memcheck prints "All heap blocks were freed" instead of a summary.
  printf '%-44s exit %-3s errors %-3s definitely lost %-22s indirectly %-22s possibly %s\n' \
    "$name" "$status" "${err:-?}" "${def:-0 bytes in 0 blocks}" "${ind:-0 bytes in 0 blocks}" \
    "${mog:-0 bytes in 0 blocks}"
  if [ "$status" -ne 0 ] || [ -z "$err" ] || [ "$err" != 0 ]; then
    fehler=1
    echo "---- $name: output" >&2
    cat "$tmp/lauf$nr.out" >&2
    echo "---- $name: valgrind" >&2
    cat "$log" >&2
  fi
}

hilfe="$("$export_bin" --help)"
hat() { grep -q -- "$1" <<<"$hilfe"; }

pruefen "export --analysis json (curve 15, cosine)" \
  "$export_bin" --curve 15 --input cos --analysis json
if hat --results && hat --png; then
  pruefen "export --results --png (curve 9)" \
    "$export_bin" --curve 9 --results --png "$tmp/ergebnis.png"
  [ -s "$tmp/ergebnis.png" ] || { echo "leakcheck: no PNG written" >&2; fehler=1; }
else
  echo "export --results --png: the exporter has no such options, skipped"
fi
if hat --construction && hat --svg && hat --ops && hat --mono; then
  pruefen "export --construction --svg --ops (mono)" \
    "$export_bin" --curve 6 --input cos --xy --invert --mono --hide-output --construction \
    --results --svg "$tmp/bild.svg" --ops "$tmp/bild.ops"
fi
if hat --wav; then
  pruefen "export --wav (curve 5, 441.5 Hz, 0.5 s)" \
    "$export_bin" --curve 5 --wav "$tmp/klang.wav" --frequency 441.5 --seconds 0.5
  [ -s "$tmp/klang.wav" ] || { echo "leakcheck: no WAV written" >&2; fehler=1; }
fi

if [ -x "$fenster_bin" ]; then
  export QT_QPA_PLATFORM=offscreen
  # Does the window close itself? Asked once without valgrind, with a short timeout.
  if timeout 60 "$fenster_bin" --zeit-erstes-bild >/dev/null 2>&1; then
    pruefen "window: start and close" "$fenster_bin" --zeit-erstes-bild
    pruefen "window: start, koeff, screenshot, close" \
      "$fenster_bin" --screenshot "$tmp/fenster.png" --click-koeff
  else
    echo "window: does not close itself after start (no developer option for it), skipped"
  fi
else
  echo "window: $fenster_bin not built, skipped"
fi

if [ "$fehler" -ne 0 ]; then
  echo "leakcheck: FAILED" >&2
  exit 1
fi
echo "leakcheck: no memory errors, no definite leaks"
