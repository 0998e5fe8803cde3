#!/usr/bin/env bash
# The demonstration game in a real window (on a 1920 x 1080 virtual X server, run by with_xvfb.sh): Alt+Enter
# turns full screen into an 800 x 600 window centred on the desktop and back, twice over, and Esc still ends
# the game with code 0. With VANTEL_WINDOW=1 the game starts in the window and the first toggle makes it full
# screen.
set -u
demo=$1

"$demo" &
pid=$!

test_name=window-toggle
# shellcheck source=../../../support/real_window.sh
source "$(dirname "$0")/../../../support/real_window.sh"
geometry() { xdotool getwindowgeometry "$window" | sed -n 's/^ *\(Position\|Geometry\): *\([0-9x,]*\).*/\2/p' | paste -sd ' '; }
read -r root_w root_h < <(xdotool getdisplaygeometry)
full="0,0 ${root_w}x${root_h}"
# The largest whole multiple of 800 x 600 that fits the desktop, centred on it.
scale=$((root_w / 800 < root_h / 600 ? root_w / 800 : root_h / 600))
((scale < 1)) && scale=1
win_w=$((800 * scale)) win_h=$((600 * scale))
windowed="$(((root_w - win_w) / 2)),$(((root_h - win_h) / 2)) ${win_w}x${win_h}"
is() { [ "$(geometry)" = "$1" ]; }

if [ "${VANTEL_WINDOW:-}" = 1 ]; then expected=("$windowed" "$full" "$windowed"); else expected=("$full" "$windowed" "$full"); fi

within 100 find_window || fail "no visible window named game appeared"
within 50 is "${expected[0]}" || fail "at the start the window is $(geometry), not ${expected[0]}"
for step in 1 2; do
  xdotool windowfocus "$window" 2>/dev/null
  xdotool key alt+Return
  within 50 is "${expected[$step]}" || fail "after toggle $step the window is $(geometry), not ${expected[$step]}"
done

end_with_escape
echo "$test_name: ${expected[*]}; Esc ended the game with code 0"
