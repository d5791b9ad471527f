#!/usr/bin/env bash
# Installs what building and testing Formkurve needs on Debian 12, only what is missing.
# Run as root (CI does); as another user it uses sudo when available.
set -euo pipefail

packages=(build-essential cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev
          qt6-base-dev qt6-multimedia-dev libsndfile1-dev pkgconf libfreetype-dev libpng-dev
          fonts-liberation2 fonts-dejavu-core xvfb xauth valgrind clang-format
          dpkg-dev desktop-file-utils man-db groff-base emscripten nodejs chromium python3)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# The page's tests need npm; a Node.js from elsewhere may bring its own, which Debian's npm
# package would conflict with.
command -v npm >/dev/null 2>&1 || missing+=(npm)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The German locale is only needed by the tests that prove number texts keep their point.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  echo "setup: generating de_DE.UTF-8"
  as_root localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
