#!/usr/bin/env bash
# Run under xvfb-run: shows the probe's fixed picture through the surface and through the texture, under
# each scaling, and checks that the screenshots are the same pixels and that the pointer over the picture and
# over the bars reads the same picture pixels. (Only the nearest-pixel scalings are compared pixel for pixel;
# the GPU's smoothing rounds its own way, so sharp may differ by 2 in 255 a channel, under 1 %.)
set -u
probe=$1
test_name=present-paths
work=$(mktemp -d)
trap '[ -n "${KEEP_SHOTS:-}" ] || rm -rf "$work"' EXIT

# shellcheck source=../../../../support/real_window.sh
source "$(dirname "$0")/../../../../support/real_window.sh"

# Starts the probe on a path and scaling (at a vector level, when a third is given), photographs the screen into
# $work/$1-$2[-$3].png and writes the pointer positions reported at a few places into $work/$1-$2[-$3].txt.
shoot() {
  local path=$1 scaling=$2 level=${3:-}
  local name=$path-$scaling${level:+-$level}
  # Each run starts with the pointer in the same place, since a window reports where it finds it.
  xdotool mousemove 960 540
  VANTEL_PRESENT=$path VANTEL_SCALE=$scaling VANTEL_SIMD=$level "$probe" >"$work/$name.out" &
  pid=$!
  within 100 find_window || fail "no window for $path $scaling"
  sleep 1
  import -window root "$work/$name.png" || fail "no screenshot"
  for at in "300 200" "5 540" "1900 30" "961 539"; do
    # shellcheck disable=SC2086
    xdotool mousemove $at
    sleep 0.2
  done
  # A close request ends the probe, which must then exit cleanly (the sanitizers' checks run at exit).
  kill "$pid" 2>/dev/null
  wait "$pid"
  local code=$?
  [ "$code" -eq 0 ] || { echo "$test_name: the probe on $path $scaling exited with code $code" >&2; exit 1; }
  grep '^mouse' "$work/$name.out" | uniq >"$work/$name.txt"
}

for scaling in fit integer sharp; do
  shoot surface "$scaling"
  shoot texture "$scaling"
  limit=0
  [ "$scaling" = sharp ] && limit=1
  diff=$(compare -metric AE -fuzz "$limit%" "$work/surface-$scaling.png" "$work/texture-$scaling.png" null: 2>&1)
  [ "$diff" = 0 ] || { echo "$test_name: $scaling: $diff pixels differ between the surface and the texture" >&2; exit 1; }
  [ -s "$work/surface-$scaling.txt" ] || { echo "$test_name: $scaling: no pointer positions reported" >&2; exit 1; }
  cmp -s "$work/surface-$scaling.txt" "$work/texture-$scaling.txt" ||
    { echo "$test_name: $scaling: the pointer maps differently:" >&2; paste "$work/surface-$scaling.txt" "$work/texture-$scaling.txt" >&2; exit 1; }
done
# The software path's loops at every vector level draw the same picture as at the machine's own.
for scaling in fit sharp; do
  for level in off sse2 avx2 avx512; do
    shoot surface "$scaling" "$level"
    diff=$(compare -metric AE "$work/surface-$scaling.png" "$work/surface-$scaling-$level.png" null: 2>&1)
    [ "$diff" = 0 ] || { echo "$test_name: $scaling at $level: $diff pixels differ from the machine's level" >&2; exit 1; }
  done
done
echo "$test_name: the surface and the texture show the same picture and map the pointer the same, at every level"
