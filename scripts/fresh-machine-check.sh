#!/usr/bin/env bash
# Brings this machine as close to a new one of the project's kind as it can,
# then runs the test command as CI does, from a fresh clone of HEAD:
#   1. purges every Debian package that a new machine's image doesn't have
#      (.ci/image-packages.txt), the i386 architecture's included, removes the
#      i386 architecture, the package lists and the download cache;
#   2. unregisters qemu-i386 from binfmt_misc and removes the wine prefixes
#      that the scripts leave outside the clone;
#   3. runs `CI=true bash .ci/run` in a fresh clone, without standard input.
# Prints the time of each part and the total; the whole log is kept in
# $work/test.log. It changes this machine for good, so it asks for --yes.
# Usage: scripts/fresh-machine-check.sh --yes [work folder]   (as root; default /tmp/fresh-machine-check)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" != --yes ]; then
  sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
[ "$(id -u)" -eq 0 ] || { echo "fresh-machine-check: run it as root" >&2; exit 2; }
repository=$PWD
work=${2:-/tmp/fresh-machine-check}
total_start=$SECONDS
echo "== load before: $(cut -d' ' -f1-3 /proc/loadavg)"

start=$SECONDS
# Installed packages by the names the image's list uses: i386 ones as name:i386.
installed=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package} ${Architecture}\n' |
  awk '$1 ~ /^[ic]/ { print ($3 == "amd64" || $3 == "all") ? $2 : $2 ":" $3 }' | sort -u)
extra=$(comm -13 <(grep -v '^#' .ci/image-packages.txt | sort -u) <(echo "$installed"))
native=() foreign=()
for package in $extra; do
  case $package in *:*) foreign+=("$package") ;; *) native+=("$package") ;; esac
done
purge=(env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=600)
# The C library and its runtime are essential to the i386 architecture only,
# which goes with them.
if [ ${#foreign[@]} -gt 0 ]; then
  echo "Purging ${#foreign[@]} packages of other architectures: ${foreign[*]}"
  "${purge[@]}" --allow-remove-essential "${foreign[@]}" >/dev/null
fi
if [ ${#native[@]} -gt 0 ]; then
  echo "Purging ${#native[@]} packages: ${native[*]}"
  "${purge[@]}" "${native[@]}" >/dev/null
fi
if dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --remove-architecture i386
fi
apt-get clean
rm -rf /var/lib/apt/lists/*
[ -f /proc/sys/fs/binfmt_misc/qemu-i386 ] && echo -1 >/proc/sys/fs/binfmt_misc/qemu-i386
rm -rf "${HOME:?}/.wine" "${TMPDIR:-/tmp}"/tauschmatik-installer.* "$work"
echo "== purge: $((SECONDS - start)) s"

start=$SECONDS
mkdir -p "$work"
git clone -q --no-local "$repository" "$work/main"
echo "== clone: $((SECONDS - start)) s"

start=$SECONDS
set +e
(cd "$work/main" && CI=true bash .ci/run </dev/null 2>&1) | tee "$work/test.log" | grep --line-buffered '^== '
status=${PIPESTATUS[0]}
set -e
if [ "$status" -eq 0 ]; then tail -n 4 "$work/test.log"; else tail -n 60 "$work/test.log"; fi
echo "== test command: $((SECONDS - start)) s, exit status $status"
echo "== load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== total: $((SECONDS - total_start)) s"
exit "$status"
