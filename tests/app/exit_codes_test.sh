#!/usr/bin/env bash
# The demonstration game as a process: its exit code for normal ends and failed starts, and the one-line
# messages for an unknown host, a missing file (and VANTEL_LOG=quiet) and a headless run with no script; a
# used-up script and one from standard input end the run, and a shot that cannot be written fails it.
# Arguments: the game, the repository's data folder.
set -u
demo=$1
data=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir with-data empty
ln -s "$data" with-data/data
printf '3 key Esc down\n' >esc.txt
printf '2 close\n' >close.txt
printf '1 jump\n' >bad.txt
printf '3 mouse 10 10\n' >used-up.txt
: >empty.txt
printf '2 shot big.bmp\n5 key Esc down\n' >shot.txt

failures=0
# What the runs read on standard input, and the most 1 KiB blocks a file they write may hold.
stdin_file=/dev/null
file_limit=unlimited
# expect <what> <folder> <code> <stderr pattern or -> <stderr absent pattern or -> <env...>
expect() {
  local what=$1 folder=$2 code=$3 present=$4 absent=$5
  shift 5
  (ulimit -f "$file_limit" && cd "$folder" && env "$@" timeout 20 "$demo" <"$stdin_file" >/dev/null 2>"$work/err")
  local got=$?
  local said
  said=$(cat "$work/err")
  if [ "$got" -ne "$code" ]; then
    echo "$what: exit code $got, expected $code; stderr: $said" >&2
    failures=$((failures + 1))
  fi
  if [ "$present" != - ] && ! grep -qF -- "$present" "$work/err"; then
    echo "$what: stderr lacks '$present': $said" >&2
    failures=$((failures + 1))
  fi
  if [ "$absent" != - ] && grep -qF -- "$absent" "$work/err"; then
    echo "$what: stderr has '$absent': $said" >&2
    failures=$((failures + 1))
  fi
}

headless=(VANTEL_HOST=headless)
expect "Esc" with-data 0 - "cannot open" "${headless[@]}" VANTEL_INPUT="$work/esc.txt"
expect "close request" with-data 0 - - "${headless[@]}" VANTEL_INPUT="$work/close.txt"
expect "missing sprite" empty 0 'vantel: cannot open data\button.bmp: No such file or directory' - \
  "${headless[@]}" VANTEL_INPUT="$work/esc.txt"
expect "missing sprite, quiet" empty 0 - "cannot open" "${headless[@]}" VANTEL_INPUT="$work/esc.txt" VANTEL_LOG=quiet
expect "unknown host" with-data 1 'vantel: unknown VANTEL_HOST "headles"; the hosts are sdl (the default) and headless' \
  - VANTEL_HOST=headles
expect "bad input script" with-data 1 "line 1" - "${headless[@]}" VANTEL_INPUT="$work/bad.txt"
expect "no display" with-data 1 "cannot open the game window" - -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
  VANTEL_HOST=sdl SDL_AUDIODRIVER=dummy
expect "used-up script" with-data 0 "the input script ended at frame 3; closing the game" - \
  "${headless[@]}" VANTEL_INPUT="$work/used-up.txt"
expect "empty script" with-data 0 "the input script ended at frame 0" - "${headless[@]}" VANTEL_INPUT="$work/empty.txt"
file_limit=16
expect "shot too large" with-data 1 "vantel: shot big.bmp (input script line 1): cannot write it: File too large" - \
  "${headless[@]}" VANTEL_INPUT="$work/shot.txt"
file_limit=unlimited
stdin_file=$work/esc.txt
expect "script from standard input" with-data 0 - "ended at frame" "${headless[@]}" VANTEL_INPUT=-
stdin_file=$work/bad.txt
expect "bad script from standard input" with-data 1 "input script - (standard input), line 1" - "${headless[@]}" \
  VANTEL_INPUT=-
stdin_file=/dev/null
exit $((failures > 0))
