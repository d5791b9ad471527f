#!/usr/bin/env bash
# Builds the Debian package (CMake target `package`) and checks it without installing it:
# its file list, its control fields (Depends from dpkg-shlibdeps), the desktop entry, the man
# pages, and both programs run from the unpacked files.
# Usage: scripts/package_check.sh [BUILD_DIR]   (default build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
bau=${1:-build/default}

[ -f "$bau/CMakeCache.txt" ] || cmake --preset default
cmake --build "$bau" --target package

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$bau/CMakeCache.txt")
deb="$bau/formkurve_${version}_amd64.deb"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fehler=0
fail() { echo "package check: FAIL: $*" >&2; fehler=1; }

[ -f "$deb" ] || { echo "package check: FAIL: $deb was not built" >&2; exit 1; }

# The file list: exactly these regular files.
dpkg-deb -c "$deb" | awk '$1 ~ /^-/ {print $6}' | sort > "$tmp/dateien"
cat > "$tmp/erwartet" <<'LISTE'
./usr/bin/formkurve
./usr/bin/formkurve-export
./usr/lib/formkurve/formkurve_klang.so
./usr/share/applications/formkurve.desktop
./usr/share/icons/hicolor/scalable/apps/formkurve.svg
./usr/share/man/man1/formkurve-export.1.gz
./usr/share/man/man1/formkurve.1.gz
LISTE
sort -o "$tmp/erwartet" "$tmp/erwartet"
diff -u "$tmp/erwartet" "$tmp/dateien" || fail "file list differs (- expected, + in the package)"

# Control fields; Depends from the binaries' libraries.
[ "$(dpkg-deb -f "$deb" Package)" = formkurve ] || fail "Package is not formkurve"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version is not $version"
[ "$(dpkg-deb -f "$deb" Architecture)" = amd64 ] || fail "Architecture is not amd64"
depends=$(dpkg-deb -f "$deb" Depends)
[ -n "$depends" ] || fail "Depends is empty"
# The package names alone, one a line: "libc6 (>= 2.34), libqt6gui6" -> libc6, libqt6gui6.
pakete=$(tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
# libdeflate0: the PNG files' compression.
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 \
  libdeflate0; do
  grep -Fxq "$lib" <<<"$pakete" || fail "Depends lacks $lib: $depends"
done
# Recommends: the font of the picture's text and Qt's German translations.
recommends=$(dpkg-deb -f "$deb" Recommends)
empfohlen=$(tr ',|' '\n\n' <<<"$recommends" | sed 's/^ *//; s/[ (].*//')
for paket in fonts-liberation2 qt6-translations-l10n; do
  grep -Fxq "$paket" <<<"$empfohlen" || fail "Recommends lacks $paket: $recommends"
done

# Unpacked: the desktop entry, its icon, the man pages, the programs.
wurzel="$tmp/wurzel"
dpkg -x "$deb" "$wurzel"
eintrag="$wurzel/usr/share/applications/formkurve.desktop"
meldung=$(desktop-file-validate "$eintrag" 2>&1) || fail "desktop-file-validate failed"
[ -z "$meldung" ] || fail "desktop-file-validate: $meldung"
grep -qx 'Icon=formkurve' "$eintrag" || fail "desktop entry has no Icon=formkurve"
grep -qx 'Exec=formkurve' "$eintrag" || fail "desktop entry does not run formkurve"
grep -q '<svg ' "$wurzel/usr/share/icons/hicolor/scalable/apps/formkurve.svg" || fail "icon is no SVG"

for seite in formkurve formkurve-export; do
  datei="$wurzel/usr/share/man/man1/$seite.1.gz"
  warnungen=$(MANWIDTH=80 man --warnings -l "$datei" 2>&1 >/dev/null) || fail "man -l $seite failed"
  [ -z "$warnungen" ] || fail "man $seite warns: $warnungen"
  MANWIDTH=80 man -l "$datei" 2>/dev/null | grep -q "^NAME" || fail "man $seite renders no NAME"
done

for programm in bin/formkurve bin/formkurve-export lib/formkurve/formkurve_klang.so; do
  # No search path into the build tree: the programs find their libraries as installed.
  if readelf -d "$wurzel/usr/$programm" | grep -Eq 'R(UN)?PATH'; then
    fail "$programm carries an RPATH/RUNPATH"
  fi
done
# Qt Multimedia only in the sound plug-in, which the window loads at the first sound.
readelf -d "$wurzel/usr/bin/formkurve" | grep -q 'NEEDED.*libQt6Multimedia' &&
  fail "formkurve needs Qt Multimedia at start"
readelf -d "$wurzel/usr/lib/formkurve/formkurve_klang.so" | grep -q 'NEEDED.*libQt6Multimedia' ||
  fail "the sound plug-in does not link Qt Multimedia"
aus=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$wurzel/usr/bin/formkurve" --version)
[ "$aus" = "formkurve $version" ] || fail "formkurve --version gave '$aus'"
# The window starts from the package's files and paints its first picture (offscreen).
aus=$(QT_QPA_PLATFORM=offscreen timeout 60 "$wurzel/usr/bin/formkurve" --zeit-erstes-bild 2>/dev/null) ||
  fail "the unpacked formkurve did not show its first picture"
[[ "$aus" =~ ^[0-9]+\ [0-9]+$ ]] || fail "the unpacked formkurve printed '$aus'"
aus=$("$wurzel/usr/bin/formkurve-export" --version)
[ "$aus" = "formkurve-export $version" ] || fail "formkurve-export --version gave '$aus'"
"$wurzel/usr/bin/formkurve-export" --curve 3 --analysis json > "$tmp/paket.json" ||
  fail "the unpacked formkurve-export failed"
"$bau/src/export/formkurve-export" --curve 3 --analysis json > "$tmp/bau.json"
grep -q '"curve": 3' "$tmp/paket.json" || fail "the unpacked exporter's JSON names no curve 3"
cmp -s "$tmp/paket.json" "$tmp/bau.json" || fail "the unpacked exporter's JSON differs from the build's"
"$wurzel/usr/bin/formkurve-export" --curve 3 --results --png "$tmp/k3.png" ||
  fail "the unpacked exporter wrote no PNG"
[ -s "$tmp/k3.png" ] || fail "the unpacked exporter's PNG is empty"

if [ "$fehler" -ne 0 ]; then
  exit 1
fi
echo "package check: $deb ok: $(stat -c %s "$deb") bytes," \
  "installed size $(dpkg-deb -f "$deb" Installed-Size) KiB; Depends: $depends"
