#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the normal suite, the
# Debian package's check, the whole suite again under AddressSanitizer +
# UndefinedBehaviorSanitizer, the page's browser tests, the leak check under valgrind and the
# format check.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test

echo "== build and test (RelWithDebInfo)"
cmake --preset default
cmake --build --preset default
ctest --preset default

echo "== Debian package"
scripts/package_check.sh build/default

echo "== build and test under AddressSanitizer + UndefinedBehaviorSanitizer"
cmake --preset asan
cmake --build --preset asan
ctest --preset asan

echo "== the page: WebAssembly build and browser tests (chromium)"
scripts/web_test.sh

echo "== leak check (valgrind memcheck)"
scripts/leakcheck.sh

echo "== format check"
scripts/format.sh --check
