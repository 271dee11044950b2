#!/usr/bin/env bash
# Installs what is missing, builds the program for Linux and Windows, and
# puts the ready-made packages into build-package/:
#   tauschmatik_<version>_<arch>.deb          the Debian package
#   Tauschmatik-<version>-32bit-Setup.exe     the Windows installer, 32-bit program
#   Tauschmatik-<version>-64bit-Setup.exe     the Windows installer, 64-bit program
#   Tauschmatik-<version>-portable.zip        both Windows executables, to run without installing
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh all
scripts/build-windows.sh

out=build-package
rm -rf "$out"
mkdir -p "$out"
version=$(build/cli/tauschmatik-cli --version | awk '{print $NF}')

cpack --preset debian >/dev/null
cp build/cpack/tauschmatik_"$version"_*.deb "$out/"

portable=Tauschmatik-$version-portable
for bits in 32 64; do
  cmake --build build-win$bits --target installer
  cp build-win$bits/Tauschmatik-"$version"-${bits}bit-Setup.exe "$out/"
  # Each keeps its file name: the program's title comes from it.
  mkdir -p "$out/$portable/$bits-Bit"
  cp build-win$bits/window/Tauschmatik.exe "$out/$portable/$bits-Bit/"
done
(cd "$out" && zip -qrX "$portable.zip" "$portable" && rm -r "$portable")
ls -l "$out"
