#!/usr/bin/env bash
# Runs a command on a virtual X server of its own and returns the command's exit code. The server picks a
# free display number itself (-displayfd) once it is ready, so tests that start at the same moment never
# race for one. The server does not reset when its last client leaves (-noreset): SDL closes
# its connection when the video stops, and one that connects again during the reset finds no server.
# Usage: with_xvfb.sh <width>x<height> <command> [arguments...]
set -u
size=$1
shift

work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$work"' EXIT
for ((i = 0; i < 100; i++)); do
  [ -s "$work/display" ] && break
  kill -0 "$server" 2>/dev/null || { echo "with_xvfb: Xvfb did not start: $(cat "$work/log")" >&2; exit 1; }
  sleep 0.1
done
[ -s "$work/display" ] || { echo "with_xvfb: Xvfb gave no display within 10 s" >&2; exit 1; }

DISPLAY=":$(head -n 1 "$work/display")" "$@"
