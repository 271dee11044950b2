#!/usr/bin/env bash
# Writes docs/screenshot-linux.png: the window in Xvfb after a click on its
# initial texts. Builds the program first.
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

"$build/tests/e2e/close_window" "$window"
wait_for_exit "$pid"
echo "wrote docs/screenshot-linux.png"
