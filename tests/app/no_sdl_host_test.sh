#!/usr/bin/env bash
# A build without SDL: asked for the SDL host, by default or by name, the demonstration game says in one line
# to use the headless host and exits with 1; on the headless host it plays a short script and exits with 0.
#   no_sdl_host_test.sh <vantel-demo>
set -euo pipefail
demo=$1
expected="vantel: this build has no SDL host; run it with VANTEL_HOST=headless"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for host in unset sdl; do
  status=0
  if [ "$host" = unset ]; then
    env -u VANTEL_HOST "$demo" >"$work/out" 2>"$work/err" || status=$?
  else
    VANTEL_HOST=$host "$demo" >"$work/out" 2>"$work/err" || status=$?
  fi
  if [ "$status" -ne 1 ] || [ "$(cat "$work/err")" != "$expected" ]; then
    echo "VANTEL_HOST=$host: exit $status, stderr:" >&2
    cat "$work/err" >&2
    exit 1
  fi
done

printf '0 mouse 120 80\n3 key Esc down\n' >"$work/script.txt"
if ! VANTEL_HOST=headless VANTEL_INPUT="$work/script.txt" "$demo" 2>"$work/err"; then
  echo "the headless run failed:" >&2
  cat "$work/err" >&2
  exit 1
fi
