#!/usr/bin/env bash
# Takes docs/screenshot-windows.png, the 64-bit Tauschmatik.exe under wine, or
# with 32 docs/screenshot-windows-32.png, the 32-bit one under the 32-bit wine,
# each on a virtual display at 96 dots per inch after a click with its initial
# texts; then docs/screenshot-windows-copy.png (or -32-copy.png) with the
# context menu of an answer cut at the window's edge open.
# Usage: scripts/screenshot-windows.sh [64|32]
set -euo pipefail
cd "$(dirname "$0")/.."
bits=${1:-64}
picture=docs/screenshot-windows.png
[ "$bits" = 32 ] && picture=docs/screenshot-windows-32.png
scripts/build-windows.sh
source scripts/wine-env.sh "$bits"
prepare_wine
set_wine_dpi 96
on_display bash -c '
  set -eo pipefail
  "$WINE" "build-win$1/window/Tauschmatik.exe" &
  # Under qemu the window takes up to half a minute to appear.
  window=$(timeout 120 xdotool search --sync --onlyvisible --name "^Tauschmatik$" | head -1) ||
    { echo "the window did not appear" >&2; exit 1; }
  sleep 2
  # A click on BWechsel, in the middle of the button (below the caption and
  # frame that wine draws); the answers take a few seconds under qemu.
  xdotool mousemove --window "$window" 251 102 click 1
  sleep 5
  import -window "$window" "$2"
  # The coins 1 to 100 and 2147483647 (typed over the initial texts, selected
  # with Home and Shift+End), answered with a count of hundreds of digits;
  # then a right click on that answer.
  xdotool mousemove --window "$window" 207 54 click 1 key Home shift+End type "$(seq -s " " 1 100)"
  xdotool mousemove --window "$window" 135 102 click 1 key Home shift+End type 2147483647
  xdotool mousemove --window "$window" 251 102 click 1
  sleep 5
  xdotool mousemove --window "$window" 100 130 click 3
  sleep 2
  # The menu is a window of its own, over the program window: the screen, cut to it.
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$3"' screenshot "$bits" "$picture" "${picture%.png}-copy.png"
echo "Wrote $picture and ${picture%.png}-copy.png"
