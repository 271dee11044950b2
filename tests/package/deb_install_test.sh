#!/usr/bin/env bash
# The Debian package as a user meets it: lintian finds no error in it; it
# depends on Qt's German texts;
# "apt-get install ./tauschmatik_*.deb" installs it; the installed desktop
# entry and AppStream metadata are valid, the icons are in the hicolor theme,
# tauschmatik-cli answers and tells the package's version, and the installed
# Tauschmatik passes the window's end-to-end test in Xvfb; "apt-get purge"
# removes it again and leaves none of its files behind.
# Installs into /usr for its run (as root, or with sudo): run it on its own,
# on a machine where tauschmatik is not installed already.
# Usage: deb_install_test.sh <tauschmatik_*.deb> <close_window helper>
set -euo pipefail

deb=$(realpath "$1")
close_window=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
expect() { [ "$2" = "$3" ] || fail "$1: expected '$3', got '$2'"; }

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
apt_get() {
  DEBIAN_FRONTEND=noninteractive timeout 900 $sudo apt-get -o DPkg::Lock::Timeout=600 -y -qq "$@"
}

report=$(timeout 600 lintian --fail-on error "$deb" 2>&1) || { echo "$report" >&2; fail "lintian found errors"; }
grep -v "running with root privileges" <<<"$report" || true

# Qt's German texts come with it, since the window's edit menu speaks German.
dpkg-deb -f "$deb" Depends | tr ',' '\n' | grep -q '^ *qt6-translations-l10n\b' ||
  fail "the package doesn't depend on qt6-translations-l10n"

package=$(dpkg-deb -f "$deb" Package)
version=$(dpkg-deb -f "$deb" Version)
dpkg-query -W "$package" >/dev/null 2>&1 && fail "$package is already installed here; remove it before this test"

trap 'apt_get purge "$package" >/dev/null 2>&1 || true' EXIT
apt_get install "$deb" >/dev/null || fail "apt-get install $deb failed"
mapfile -t listed < <(dpkg-query -L "$package")
files=()
for path in "${listed[@]}"; do
  [ -f "$path" ] && files+=("$path")
done
[ ${#files[@]} -gt 0 ] || fail "the package installed no files"

# What the package holds, found where desktops, software centres and man look.
entry=/usr/share/applications/tauschmatik.desktop
desktop-file-validate "$entry" || fail "invalid desktop entry"
grep -qx "Exec=/usr/bin/Tauschmatik" "$entry" || fail "the entry does not start /usr/bin/Tauschmatik: $(grep '^Exec=' "$entry")"
icon_name=$(sed -n 's/^Icon=//p' "$entry")
for size in 32 256; do
  icon=/usr/share/icons/hicolor/${size}x${size}/apps/$icon_name.png
  [ -f "$icon" ] || fail "no icon at $icon"
  expect "icon $icon" "$(identify -format '%m %wx%h' "$icon")" "PNG ${size}x${size}"
done
metainfo=$(printf '%s\n' "${files[@]}" | grep '^/usr/share/metainfo/.*\.metainfo\.xml$') || fail "no AppStream metadata"
appstreamcli validate --no-net "$metainfo" || fail "invalid AppStream metadata"
grep -q "<launchable type=\"desktop-id\">$(basename "$entry")</launchable>" "$metainfo" || fail "the metadata does not name $entry"
for program in Tauschmatik tauschmatik-cli; do
  zcat "/usr/share/man/man1/$program.1.gz" | grep -qi "^\.TH $program 1 " || fail "no manual page for $program"
done
[ -f "/usr/share/doc/$package/copyright" ] || fail "no copyright file"

expect "tauschmatik-cli" "$(tauschmatik-cli "1 5 10 25 50" 100)" "292 Möglichkeiten
Jeder Betrag kann gewechselt werden."
expect "tauschmatik-cli --version" "$(tauschmatik-cli --version)" "tauschmatik-cli (Tauschmatik) $version"

bash "$here/../e2e/window_e2e.sh" /usr/bin/Tauschmatik "$close_window" || fail "the installed program failed the window test"

apt_get purge "$package" >/dev/null || fail "apt-get purge failed"
dpkg-query -W "$package" >/dev/null 2>&1 && fail "$package is still known to dpkg after the purge"
left=()
for path in "${files[@]}"; do
  [ -e "$path" ] && left+=("$path")
done
[ ${#left[@]} -eq 0 ] || fail "left behind: ${left[*]}"
# Folders the package made stay only where others use them too.
for path in "${listed[@]}"; do
  if [ -d "$path" ] && [ -z "$(ls -A "$path")" ] && ! dpkg-query -S "$path" >/dev/null 2>&1; then
    fail "empty folder left behind: $path"
  fi
done
echo "PASS"
