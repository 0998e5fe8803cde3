#!/usr/bin/env bash
# The demonstration game in a real window whose X server goes away under it, as when a session logs out: the
# game must end by itself within 5 seconds, through its ordinary shutdown (code 0), instead of hanging on the
# dead connection. Starts its own Xvfb, since the test kills it. Arguments: the game, the repository's data folder.
set -u
demo=$1
data=$2
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
pid=""
xpid=""
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
ln -s "$data" "$work/data"
cd "$work" || exit 1

Xvfb -displayfd 3 -screen 0 1024x768x24 3>"$work/display" >/dev/null 2>&1 &
xpid=$!
for ((i = 0; i < 50; i++)); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "demo-display-loss: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

"$demo" 2>"$work/stderr" &
pid=$!

test_name=demo-display-loss
# shellcheck source=../support/real_window.sh
source "$here/../support/real_window.sh"
within 100 find_window || fail "no visible window named game appeared"
sleep 0.5

kill "$xpid"
wait "$xpid" 2>/dev/null
xpid=""
# A game hung on the dead connection ignores SIGTERM; the cleanup kills it outright.
ended_within 50 || { echo "demo-display-loss: the game was still running 5 seconds after its X server went away" >&2; exit 1; }
wait "$pid"
code=$?
pid=""
[ "$code" -eq 0 ] || { echo "demo-display-loss: the game exited with code $code: $(cat "$work/stderr")" >&2; exit 1; }
echo "demo-display-loss: the game ended with code 0 after its X server went away"
