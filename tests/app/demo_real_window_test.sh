#!/usr/bin/env bash
# The demonstration game in a real window (on a 1024 x 768 virtual X server, run by with_xvfb.sh), played as
# a person would: the pointer goes to x = 100 of the game's picture, F12 is held and released, Esc ends the
# game. The screenshot it wrote and an X screenshot of the window are then checked by check_demo_frame.py.
# Arguments: the game, the repository's data folder.
set -u
demo=$1
data=$2
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$data" "$work/data"
cd "$work" || exit 1

"$demo" &
pid=$!

test_name=demo-real-window
# shellcheck source=../support/real_window.sh
source "$here/../support/real_window.sh"
has_screenshot() { [ -s screen.bmp ]; }

within 100 find_window || fail "no visible window named game appeared"
eval "$(xdotool getwindowgeometry --shell "$window")"
# The 800 x 600 picture is scaled to fit the window, centred; this is the screen point showing game x 100, y 300.
if ((WIDTH * 600 <= HEIGHT * 800)); then
  fit_w=$WIDTH fit_h=$(((600 * WIDTH + 400) / 800))
else
  fit_h=$HEIGHT fit_w=$(((800 * HEIGHT + 300) / 600))
fi
fit_x=$((X + (WIDTH - fit_w) / 2)) fit_y=$((Y + (HEIGHT - fit_h) / 2))
pointer_x=$((fit_x + (100 * fit_w + 799) / 800))
pointer_y=$((fit_y + (300 * fit_h + 599) / 600))

xdotool windowfocus "$window" 2>/dev/null
xdotool mousemove "$pointer_x" "$pointer_y"
sleep 0.5
xdotool keydown F12
within 50 has_screenshot || fail "holding F12 wrote no screen.bmp"
sleep 0.3
xdotool keyup F12
sleep 0.5
import -window root -depth 8 ppm:window.ppm || fail "no X screenshot"
end_with_escape

python3 "$here/check_demo_frame.py" screen.bmp window.ppm data/button.bmp "$fit_x" "$fit_y" "$fit_w" "$fit_h" ||
  fail "the frame is not as it should be"
echo "demo-real-window: markers at (178, 151) and (613, 151), the window shows the frame scaled; Esc ended with 0"
