#!/usr/bin/env bash
# Writes docs/screenshot-linux.png: the window in Xvfb after a click on its
# initial texts; and docs/screenshot-linux-copy.png: a count too long for the
# window, cut with "…", and its label's context menu open. Builds the program
# first.
# Usage: scripts/screenshot-linux.sh [build directory, default build-qt]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-qt}
(cd "$root" && cmake --preset release -B "$build" >/dev/null)
cmake --build "$build" -j2 --target Tauschmatik close_window >/dev/null

source "$root/tests/e2e/x_session.sh"
trap stop_xvfb EXIT
start_xvfb 1024x768

"$build/window/Tauschmatik" 2>/dev/null &
pid=$!
window=$(wait_for_windows Tauschmatik 1)
answers="318x48+16+96"
before=$(pixels "$window" "$answers")
xdotool mousemove --window "$window" 248 76 click 1
wait_for_change "$window" "$answers" "$before"
xdotool mousemove 0 0 # no hover highlight on the button
import -window "$window" -strip "$root/docs/screenshot-linux.png"

# 1 2 3 ... 100 at 2147483647: a count of about 610 digits
xdotool mousemove --window "$window" 200 28 click 1
xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+a type --delay 2 "$(seq -s ' ' 1 100)"
xdotool mousemove --window "$window" 130 76 click 1
xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+a type 2147483647
before=$(pixels "$window" "$answers")
xdotool mousemove --window "$window" 248 76 click 1
wait_for_change "$window" "$answers" "$before"

# The menu is a window of its own over the main one, so the picture is taken
# from the screen where the main window stands.
client=$(client_geometry "$window")
before=$(pixels root "$client")
xdotool mousemove --window "$window" 120 104 click 3
wait_for_change root "$client" "$before"
import -window root -crop "$client" +repage -strip "$root/docs/screenshot-linux-copy.png"
xdotool key Escape

"$build/tests/e2e/close_window" "$window"
wait_for_exit "$pid"
echo "wrote docs/screenshot-linux.png and docs/screenshot-linux-copy.png"
