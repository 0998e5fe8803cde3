#!/usr/bin/env bash
# Quick taps in the demonstration game's real window (on a virtual X server, run by with_xvfb.sh): each of
# eight F12 taps, press and release sent together, writes screen.bmp, and a quick Esc tap ends the game.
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

test_name=demo-real-window-taps
# shellcheck source=../support/real_window.sh
source "$here/../support/real_window.sh"
has_screenshot() { [ -s screen.bmp ]; }

within 100 find_window || fail "no visible window named game appeared"
xdotool windowfocus "$window" 2>/dev/null
sleep 0.5
for tap in 1 2 3 4 5 6 7 8; do
  rm -f screen.bmp
  xdotool key F12
  within 20 has_screenshot || fail "F12 tap $tap wrote no screen.bmp"
  # The write may still be under way; the next tap starts from no file.
  sleep 0.2
done
xdotool key Escape
ended_within 50 || fail "the game was still running 5 seconds after a quick Esc tap"
wait "$pid"
code=$?
[ "$code" -eq 0 ] || fail "the game exited with code $code"
echo "demo-real-window-taps: 8 of 8 F12 taps wrote screen.bmp; a quick Esc tap ended with 0"
