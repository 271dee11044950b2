#!/usr/bin/env bash
# Installs what is missing, builds, checks the C++ against .clang-format and
# .clang-tidy, and runs every test: the library and its
# tests once more under AddressSanitizer and UBSan, the threaded counts and
# searches under ThreadSanitizer, each fuzz target for a short fixed run from
# its seed corpus, the 64-bit and the 32-bit Windows programs under wine (the
# 32-bit one on qemu-i386), the packages installed and removed as users would,
# and last the Linux build's whole suite (library, command line, window),
# whose summary closes the output. Each part's time is printed as it ends
# ("== part: N s"), the last one's by ctest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."

part_name="" part_start=0
part() {
  [ -n "$part_name" ] && echo "== $part_name: $((SECONDS - part_start)) s"
  part_name=$1 part_start=$SECONDS
  echo "== $part_name"
}

part "Linux build, with every dependency of the tests"
scripts/build.sh all

part "Format and clang-tidy"
scripts/check-format.sh
scripts/check-tidy.sh

part "AddressSanitizer and UBSan"
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$(nproc)"
ctest --preset asan -j"$(nproc)"

part "ThreadSanitizer"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j"$(nproc)"
build-tsan/tests/calculation_tests --gtest_filter='*Thread*:Crew.*'

part "Fuzz targets"
scripts/fuzz.sh --runs 10000

part "Windows, 64-bit and 32-bit"
scripts/test-windows.sh

part "Packages"
scripts/test-packages.sh

part "Linux suite (Release)"
ctest --preset release -j"$(nproc)"
