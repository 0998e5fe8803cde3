#!/usr/bin/env bash
# The demonstration game as a process: its exit code for normal ends and failed starts, and the one-line
# messages for an unknown host, a missing file (and VANTEL_LOG=quiet) and a headless run with no script.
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

failures=0
# expect <what> <folder> <code> <stderr pattern or -> <stderr absent pattern or -> <env...>
expect() {
  local what=$1 folder=$2 code=$3 present=$4 absent=$5
  shift 5
  (cd "$folder" && env "$@" timeout 20 "$demo" >/dev/null 2>"$work/err")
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
exit $((failures > 0))
