#!/usr/bin/env bash
# Installs what is missing and cross-builds the Windows program with mingw-w64:
# build-win32/window/Tauschmatik.exe (32-bit) and build-win64/window/Tauschmatik.exe (64-bit).
# With --tests it builds the tests too, after making ready the wine they run
# under: the 32-bit one comes from scripts/setup-wine32.sh, and a test build
# configured without its wine stops with a message saying so.
# Usage: scripts/build-windows.sh [--tests] [32|64]   (both unless told)
set -euo pipefail
cd "$(dirname "$0")/.."
tests=OFF
[ "${1:-}" = --tests ] && tests=ON && shift
scripts/install-deps.sh all
for bits in ${1:-32 64}; do
  preset=windows-$bits
  if [ "$tests" = ON ]; then
    [ "$bits" = 32 ] && scripts/setup-wine32.sh
    preset=windows-$bits-tests
  fi
  cmake --preset $preset >/dev/null
  cmake --build --preset $preset -j2
done
