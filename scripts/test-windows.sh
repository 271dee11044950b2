#!/usr/bin/env bash
# Builds both Windows executables and their tests, checks the executables'
# headers and resources, and runs the tests under wine on a virtual display:
# the 64-bit build's calculation tests, and its window tests at 96 and at 144
# dots per inch; then the 32-bit build's calculation tests and window tests (at
# 96) under the 32-bit wine, which runs under qemu-i386 where the kernel runs
# no 32-bit code.
# Usage: scripts/test-windows.sh [64|32]   (both unless told)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-windows.sh
tests/check_windows_executable.py build-win32/window/Tauschmatik.exe x86
tests/check_windows_executable.py build-win64/window/Tauschmatik.exe amd64

if [ "${1:-64}" = 64 ]; then
  scripts/build-windows.sh --tests 64
  source scripts/wine-env.sh 64
  prepare_wine
  echo "64-bit calculation and window tests at 96 dots per inch"
  set_wine_dpi 96
  on_display ctest --test-dir build-win64 --output-on-failure --timeout 120
  echo "64-bit window tests at 144 dots per inch"
  set_wine_dpi 144
  on_display ctest --test-dir build-win64 --output-on-failure --timeout 120 --exclude-regex calculation_tests
fi

if [ "${1:-32}" = 32 ]; then
  SECONDS=0
  scripts/build-windows.sh --tests 32
  echo "32-bit wine and tests built after $SECONDS s"
  source scripts/wine-env.sh 32
  SECONDS=0
  prepare_wine
  set_wine_dpi 96
  echo "32-bit wine ready after $SECONDS s"
  echo "32-bit calculation and window tests under the 32-bit wine, at 96 dots per inch"
  SECONDS=0
  on_display ctest --test-dir build-win32 --output-on-failure --timeout 600
  echo "32-bit tests took $SECONDS s"
fi
