#!/usr/bin/env bash
# A session of the demonstration game in a real window (on a 1024 x 768 virtual X server, run by
# with_xvfb.sh), recorded on the frame clock while xdotool plays it: the pointer moves, a double click, F12
# held at two places, Esc. The recording is then replayed on the headless host with the same clock; every
# shot of the replay must equal the live one, and the replay must show as many frames as the live run.
# Arguments: the game, the repository's data folder.
set -u
demo=$1
data=$2
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/live" "$work/replay"
ln -s "$data" "$work/live/data"
ln -s "$data" "$work/replay/data"
cd "$work/live" || exit 1

VANTEL_RECORD="$work/session.txt" VANTEL_CLOCK=frame:16 VANTEL_CAPTURE="$work/live.gif" "$demo" &
pid=$!

test_name=replay-round-trip
# shellcheck source=../support/real_window.sh
source "$here/../support/real_window.sh"
has_shot() { [ -s "$1" ]; }

within 100 find_window || fail "no visible window named game appeared"
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool windowfocus "$window" 2>/dev/null
sleep 0.3
xdotool mousemove $((X + WIDTH / 4)) $((Y + HEIGHT / 2))
sleep 0.2
xdotool mousemove $((X + WIDTH / 3)) $((Y + HEIGHT / 3))
sleep 0.2
xdotool click --repeat 2 --delay 80 1
sleep 0.2
xdotool keydown F12
within 50 has_shot shot-001.bmp || fail "F12 took no shot"
sleep 0.2
xdotool keyup F12
xdotool mousemove $((X + WIDTH * 2 / 3)) $((Y + HEIGHT * 3 / 4))
sleep 0.3
xdotool keydown F12
within 50 has_shot shot-002.bmp || fail "F12 took no second shot"
sleep 0.2
xdotool keyup F12
end_with_escape

recording="$work/session.txt"
for wanted in '^# clock frame:16$' ' mouse [0-9]+ [0-9]+$' ' button left double$' ' key F12 down$' \
  ' shot shot-001.bmp$' ' shot shot-002.bmp$' ' key Esc down$'; do
  if ! grep -Eq "$wanted" "$recording"; then
    echo "$test_name: the recording has no line matching '$wanted'" >&2
    cat "$recording" >&2
    exit 1
  fi
done

cd "$work/replay" || exit 1
VANTEL_HOST=headless VANTEL_INPUT="$recording" VANTEL_CLOCK=frame:16 VANTEL_CAPTURE="$work/replay.gif" "$demo" ||
  { echo "$test_name: the replay failed" >&2; exit 1; }
for shot in "$work"/live/shot-*.bmp; do
  name=$(basename "$shot")
  cmp -s "$shot" "$name" || { echo "$test_name: $name of the replay differs from the live one" >&2; exit 1; }
done
# Each run's capture holds a frame per present: the same bytes mean as many presents, each the same picture.
frames() { identify -format '%T\n' "$1" | wc -l; }
cmp -s "$work/live.gif" "$work/replay.gif" ||
  { echo "$test_name: the replay's frames differ from the live run's ($(frames "$work/replay.gif") presented," \
      "$(frames "$work/live.gif") live)" >&2; exit 1; }
shots=$(find "$work/live" -name 'shot-*.bmp' | wc -l)
echo "$test_name: $(grep -c . "$recording") lines recorded; $shots shots and all $(frames "$work/live.gif")" \
  "presented frames identical in the replay"
