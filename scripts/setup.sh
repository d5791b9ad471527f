#!/usr/bin/env bash
# Installs, on Debian 12, only the packages that are missing for what is asked:
#   scripts/setup.sh fenster   build and run the window and the exporter (scripts/run.sh)
#   scripts/setup.sh web       build the page (scripts/web.sh)
#   scripts/setup.sh test      everything the tests need (scripts/test.sh): both of the above,
#                              the test and benchmark libraries, Xvfb, valgrind, chromium, …
# Without an argument: test. Run as root (CI does); as another user it uses sudo when
# available.
set -euo pipefail

fenster=(build-essential cmake ninja-build pkgconf qt6-base-dev qt6-multimedia-dev libdeflate-dev
         fonts-liberation2
         qt6-translations-l10n)
web=(cmake ninja-build emscripten nodejs python3)
test=("${fenster[@]}" "${web[@]}" libgtest-dev libgmock-dev libbenchmark-dev libsndfile1-dev libfreetype-dev
      libmuparser-dev libpng-dev
      fonts-dejavu-core xvfb xauth valgrind clang-format dpkg-dev desktop-file-utils man-db
      groff-base chromium)

case "${1:-test}" in
  fenster) packages=("${fenster[@]}") ;;
  web) packages=("${web[@]}") ;;
  test) packages=("${test[@]}") ;;
  *) echo "usage: scripts/setup.sh [fenster|web|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# The page's tests need npm; a Node.js from elsewhere may bring its own, which Debian's npm
# package would conflict with.
if [ "${1:-test}" = test ]; then
  command -v npm >/dev/null 2>&1 || missing+=(npm)
fi

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The German locale is only needed by the tests that prove number texts keep their point.
if [ "${1:-test}" = test ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "setup: generating de_DE.UTF-8"
  as_root localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
