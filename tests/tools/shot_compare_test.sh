#!/usr/bin/env bash
# vantel-shot-compare on inputs that are no pictures: a FIFO, a device, a folder and a BMP whose pixels would
# start inside its headers each end at once with exit code 2 and a message; a PNG golden file made with
# --to-png compares equal to its shot.
# Arguments: the comparer, a shot BMP.
set -u
compare=$1
shot=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkfifo "$work/fifo"
mkdir "$work/folder"
python3 -c 'import sys; d = bytearray(open(sys.argv[1], "rb").read()); d[10:14] = bytes(4); open(sys.argv[2], "wb").write(d)' \
  "$shot" "$work/offset0.bmp"
failures=0
for input in "$work/fifo" /dev/zero "$work/folder" "$work/offset0.bmp"; do
  timeout 10 "$compare" "$input" "$shot" "$work/diff.png" 2>"$work/err"
  got=$?
  if [ "$got" -ne 2 ] || [ ! -s "$work/err" ]; then
    echo "$input: exit code $got, expected 2 with a message; stderr: $(cat "$work/err")" >&2
    failures=$((failures + 1))
  fi
done
"$compare" --to-png "$shot" "$work/golden.png" || { echo "--to-png failed" >&2; failures=$((failures + 1)); }
"$compare" "$work/golden.png" "$shot" "$work/diff.png" || { echo "the PNG golden file differs" >&2; failures=$((failures + 1)); }
exit $((failures > 0))
