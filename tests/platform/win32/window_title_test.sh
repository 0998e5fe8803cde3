#!/usr/bin/env bash
# A game that names its window in Windows-1251 (on a virtual X server, run by with_xvfb.sh): the real window
# carries the name in UTF-8, and Esc still ends the game with exit code 0.
set -u
"$1" &
pid=$!

test_name=window-title
# shellcheck source=../../support/real_window.sh
source "$(dirname "$0")/../../support/real_window.sh"
title="Игра Вантел"
# xdotool's name search does not match this name outside ASCII, so each visible window's name is compared.
find_titled() {
  local each
  for each in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    [ "$(xdotool getwindowname "$each")" = "$title" ] && window=$each && return 0
  done
  return 1
}

within 100 find_titled || fail "no visible window named $title appeared"
name=$(xprop -id "$window" _NET_WM_NAME)
[ "$name" = "_NET_WM_NAME(UTF8_STRING) = \"$title\"" ] || fail "the window's _NET_WM_NAME is: $name"
end_with_escape
echo "window-title: the window was named $title; Esc ended the game with code 0"
