#!/usr/bin/env bash
# Builds the packages (scripts/package.sh) and tests them as users meet them:
# the Debian package installed with apt-get and purged again, and both
# Windows installers run silently under wine and uninstalled again (the
# 32-bit one under the 32-bit wine, on qemu-i386 where it needs it). The
# Debian package's test installs into /usr for its run, so this runs on its
# own, after or before the other tests, never beside them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/package.sh
cmake --build build --target close_window >/dev/null
version=$(build/cli/tauschmatik-cli --version | awk '{print $NF}')

echo "Debian package"
tests/package/deb_install_test.sh build-package/tauschmatik_"$version"_*.deb build/tests/e2e/close_window
for bits in 64 32; do
  echo "Windows installer, $bits-bit"
  tests/package/windows_installer_test.sh build-package/Tauschmatik-"$version"-"$bits"bit-Setup.exe "$version" "$bits"
done
