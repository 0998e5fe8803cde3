#!/usr/bin/env bash
# The headless demonstration game ends through its ordinary shutdown, with code 0, on SIGINT, SIGTERM and
# SIGHUP (a closed terminal), each sent while it runs. Argument: the game.
set -u
demo=$1
for signal in INT TERM HUP; do
  "$demo" &
  pid=$!
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || { echo "SIG$signal: the game ended before the signal" >&2; exit 1; }
  kill -s "$signal" "$pid"
  for ((i = 0; i < 50; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -9 "$pid"
    echo "SIG$signal: the game was still running 5 seconds later" >&2
    exit 1
  fi
  wait "$pid"
  code=$?
  [ "$code" -eq 0 ] || { echo "SIG$signal: the game exited with code $code" >&2; exit 1; }
done
echo "SIGINT, SIGTERM and SIGHUP each ended the game with code 0"
