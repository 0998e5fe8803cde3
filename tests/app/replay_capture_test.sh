#!/usr/bin/env bash
# The demonstration game replayed headless for 60 frames on the frame clock with VANTEL_CAPTURE: the GIF is
# byte-identical across two runs, has a frame per present with the clock's delays, and its frames decode to
# exactly the replay's shots.
# Arguments: the game, the repository's data folder.
set -u
demo=$1
data=$2
test_name=replay-capture
fail() {
  echo "$test_name: $*" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
ln -s "$data" data
{
  for ((frame = 0; frame < 60; frame++)); do echo "$frame mouse $((100 + frame * 9)) $((50 + frame * 8))"; done
  echo "1 shot frame-1.bmp"
  echo "30 shot frame-30.bmp"
  echo "59 shot frame-59.bmp"
  # Esc after the 60th present: the turn that takes it ends the game before it shows another frame.
  echo "60 key Esc down"
} | sort -n -s -k1,1 >script.txt

for run in 1 2; do
  VANTEL_HOST=headless VANTEL_INPUT=script.txt VANTEL_CLOCK=frame:20 VANTEL_CAPTURE=run$run.gif "$demo" ||
    fail "run $run failed"
done
cmp -s run1.gif run2.gif || fail "the two runs' GIFs differ"

frames=$(identify -format '%T\n' run1.gif | wc -l)
[ "$frames" -eq 60 ] || fail "the GIF has $frames frames, expected one for each of the 60 presents"
delays=$(identify -format '%T\n' run1.gif | sort -u | tr '\n' ' ')
[ "$delays" = "2 " ] || fail "frame delays are '$delays', expected 2 (hundredths of a second) throughout"

# The shot after N presents is the GIF's frame N - 1.
for n in 1 30 59; do
  differing=$(compare -metric AE "run1.gif[$((n - 1))]" "frame-$n.bmp" null: 2>&1)
  [ "$differing" = "0" ] || fail "GIF frame $((n - 1)) differs from frame-$n.bmp in $differing pixels"
done
echo "$test_name: 60 frames, identical across runs, each shot decoded exactly"
