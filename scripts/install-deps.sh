#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
# Usage: scripts/install-deps.sh [base|all|peer]   (base: enough to build and run;
#        peer: and what the benchmarks need, the Frobenius peers and the plots)
set -euo pipefail

base=(cmake g++ make libgtest-dev libgmock-dev googletest libbenchmark-dev qt6-base-dev qt6-translations-l10n libx11-dev)
tests=(xvfb xauth xdotool x11-utils imagemagick desktop-file-utils
       g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 wine fonts-wine python3-pefile
       clang libclang-rt-14-dev clang-format clang-tidy valgrind
       dpkg-dev file nsis zip lintian appstream)

wanted=("${base[@]}")
[ "${1:-all}" = all ] && wanted+=("${tests[@]}")
[ "${1:-all}" = peer ] && wanted+=(4ti2 frobby time bc python3 python3-matplotlib)

missing=()
for package in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# An installation cut off half-way blocks apt-get until dpkg finishes it.
$sudo dpkg --configure -a
$sudo apt-get update -qq
# Waits for another installation that holds the package lock instead of failing.
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -o DPkg::Lock::Timeout=600 -y -qq "${missing[@]}" >/dev/null
