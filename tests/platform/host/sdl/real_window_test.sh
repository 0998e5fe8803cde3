#!/usr/bin/env bash
# The demonstration game in a real window (on a virtual X server, run by with_xvfb.sh): the window "game"
# appears and covers the whole screen, and holding Esc ends the game with exit code 0 within a few seconds.
set -u
demo=$1

"$demo" &
pid=$!

test_name=real-window
# shellcheck source=../../../support/real_window.sh
source "$(dirname "$0")/../../../support/real_window.sh"
covers_screen() {
  local root size
  root=$(xdotool getdisplaygeometry | tr ' ' 'x')
  size=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: *//p')
  [ "$size" = "$root" ]
}

within 100 find_window || fail "no visible window named game appeared"
within 50 covers_screen || fail "the window is $(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: *//p'), the screen $(xdotool getdisplaygeometry)"

end_with_escape
echo "real-window: window covered the screen; Esc ended the game with code 0"
