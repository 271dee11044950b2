#!/usr/bin/env bash
# Prepares this machine to run the 32-bit Windows build under Debian's 32-bit
# wine. Where the kernel runs no 32-bit code, wine32 runs under qemu-i386 (user
# mode), which the kernel then starts for every i386 program, wine's own
# helpers included. Builds build-win32/qemu-i386-fixes.so, the workarounds for
# qemu's faults that scripts/wine-env.sh preloads into wine's 32-bit processes.
# Each step is done only when missing; a failure says which step failed.
# Usage: scripts/setup-wine32.sh   (as root, or with sudo for the first two steps)
set -eEuo pipefail
cd "$(dirname "$0")/.."

step=""
trap 'echo "setup-wine32: $step failed" >&2' ERR

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

install_packages() {
  local missing=()
  dpkg --print-foreign-architectures | grep -qx i386 || missing+=(architecture)
  for package in wine32:i386 qemu-user-static; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing the 32-bit wine and qemu-i386 (a few minutes)"
  $sudo dpkg --add-architecture i386
  # An installation cut off half-way blocks apt-get until dpkg finishes it.
  $sudo dpkg --configure -a
  timeout 600 $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive timeout 1800 $sudo apt-get install -o DPkg::Lock::Timeout=600 -y -qq \
    wine32:i386 qemu-user-static >/dev/null
}

# With the F flag the kernel opens qemu once, when registering, rather than
# looking it up at every start of an i386 program.
register_qemu() {
  local binfmt=/proc/sys/fs/binfmt_misc
  [ -f "$binfmt/qemu-i386" ] && return
  # A kernel that runs i386 programs itself needs no qemu.
  timeout 60 /usr/lib/wine/wine --version >/dev/null 2>&1 && return
  [ -f "$binfmt/register" ] || $sudo mount -t binfmt_misc binfmt_misc "$binfmt"
  # ELF, 32-bit, little-endian, an executable or a shared object (a PIE), i386.
  local magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
  local mask='\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  echo ":qemu-i386:M::$magic:$mask:/usr/bin/qemu-i386-static:F" | $sudo tee "$binfmt/register" >/dev/null
}

build_qemu_fixes() {
  local source=scripts/qemu-i386-fixes.c library=build-win32/qemu-i386-fixes.so
  [ "$library" -nt "$source" ] && return
  mkdir -p build-win32
  gcc -m32 -ffreestanding -fno-stack-protector -fPIC -O2 -Wall -Wextra -c "$source" -o "${library%.so}.o"
  ld -m elf_i386 -shared -o "$library" "${library%.so}.o"
}

step="installing wine32:i386 and qemu-user-static"
install_packages
step="registering qemu-i386 with binfmt_misc"
register_qemu
step="starting the 32-bit wine under qemu-i386"
timeout 60 /usr/lib/wine/wine --version >/dev/null
step="building the preloaded workarounds for qemu (scripts/qemu-i386-fixes.c)"
build_qemu_fixes
