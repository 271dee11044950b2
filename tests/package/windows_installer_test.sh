#!/usr/bin/env bash
# The Windows installer under wine, run silently as an administrator would
# ("setup.exe /S"): it puts Tauschmatik.exe into the programs folder, a
# start-menu entry and an entry under installed programs; the installed
# program starts from there and answers a click; the uninstaller that entry
# names, run with /S, takes the folder, the start-menu entry and the registry
# entry away again. Runs in a wine prefix of its own, removed afterwards: a
# copy of the Windows tests' prefix when there is one, which is much quicker
# than setting up a new one.
# Usage: windows_installer_test.sh <installer.exe> <version it installs> [64|32]
#        (the wine to run it with, as scripts/wine-env.sh names them; default 64)
set -euo pipefail

installer=$(realpath "$1")
version=$2
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${INSTALLER_WINE:-}" ]; then
  cd "$here/../.."
  source scripts/wine-env.sh "${3:-64}"
  export INSTALLER_WINE=$WINE
  tests_prefix=$WINEPREFIX
  WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/tauschmatik-installer.XXXXXX")
  export WINEPREFIX
  trap 'timeout 30 wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
  if [ -f "$tests_prefix/system.reg" ]; then
    WINEPREFIX=$tests_prefix stop_wine
    cp -a "$tests_prefix/." "$WINEPREFIX/"
  fi
  prepare_wine
  on_display bash "$here/windows_installer_test.sh" "$installer" "$version"
  exit
fi

# From here on inside the wine session on a virtual display.
source "$here/../e2e/x_session.sh"
trap 'rm -rf "$x_session_dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
expect() { [ "$2" = "$3" ] || fail "$1: expected '$3', got '$2'"; }

wine() { timeout 600 "$INSTALLER_WINE" "$@"; }
windows_variable() { wine cmd /c echo "%$1%" | tr -d '\r'; }
# Wine's drive letters are links in the prefix's dosdevices folder; read there
# rather than asked of winepath, the mapping needs no wine program of its own.
unix_path() {
  local path=${1//\\//}
  local drive=${path%%:*}
  printf '%s/dosdevices/%s:%s\n' "$WINEPREFIX" "${drive,,}" "${path#*:}"
}
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tauschmatik'
# Prints one value of the uninstall entry; fails when there is none.
registry_value() {
  wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p" | grep .
}

program_files=$(windows_variable ProgramFiles) && program_data=$(windows_variable ProgramData) &&
  [ -n "$program_files" ] && [ -n "$program_data" ] || fail "wine does not tell the programs folder"
folder="$program_files\\Tauschmatik"
menu_entry="$program_data\\Microsoft\\Windows\\Start Menu\\Programs\\Tauschmatik.lnk"
folder_unix=$(unix_path "$folder")
menu_entry_unix=$(unix_path "$menu_entry")
[ -e "$folder_unix" ] && fail "$folder exists before the installation"

wine "$installer" /S || fail "the installer ended with status $?"
[ -f "$folder_unix/Tauschmatik.exe" ] || fail "no Tauschmatik.exe in $folder"
[ -f "$menu_entry_unix" ] || fail "no start-menu entry $menu_entry"
expect "DisplayName" "$(registry_value DisplayName)" "Tauschmatik"
expect "DisplayVersion" "$(registry_value DisplayVersion)" "$version"
expect "InstallLocation" "$(registry_value InstallLocation)" "$folder"
expect "QuietUninstallString" "$(registry_value QuietUninstallString)" "\"$folder\\Deinstallieren.exe\" /S"

# The installed program: its window comes up; the focus starts in the coin
# field, two Tabs reach the button, the space bar clicks it, and Alt+F4
# closes it.
"$INSTALLER_WINE" "$folder_unix/Tauschmatik.exe" &
program=$!
window=$(timeout 300 xdotool search --sync --onlyvisible --name '^Tauschmatik$' | head -1) ||
  fail "the installed program shows no window"
# An emulated 32-bit wine is slow, so every wait here allows minutes.
xdotool mousemove --window "$window" 150 8 click 1 key Tab Tab
sleep 1
read -r width height < <(xwininfo -id "$window" | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w, h}')
answers="${width}x$((height / 3))+0+$((height - height / 3))"
before=""
for tries in $(seq 600); do
  before=$(pixels "$window" "$answers" 2>/dev/null) && break
  sleep 0.2
done
[ -n "$before" ] || fail "the window's pixels can't be read"
xdotool key space
for tries in $(seq 600); do
  now=$(pixels "$window" "$answers" 2>/dev/null) && [ "$now" != "$before" ] && break
  sleep 0.2
done
[ "$now" != "$before" ] || fail "the click showed no answer"
xdotool key alt+F4
for tries in $(seq 600); do
  kill -0 "$program" 2>/dev/null || break
  sleep 0.2
done
kill -0 "$program" 2>/dev/null && fail "the program did not end when its window was closed"

# The uninstaller copies itself away and returns at once; it is done when the folder has gone.
uninstaller=$(registry_value UninstallString | tr -d '"')
wine "$(unix_path "$uninstaller")" /S || fail "the uninstaller ended with status $?"
for tries in $(seq 3000); do
  [ -e "$folder_unix" ] || break
  sleep 0.1
done
[ -e "$folder_unix" ] && fail "$folder is still there: $(ls "$folder_unix")"
[ -e "$menu_entry_unix" ] && fail "the start-menu entry is still there"
registry_value DisplayName >/dev/null && fail "the entry under installed programs is still there"
echo "PASS"
