# Shell helpers for the real-window tests, sourced after the game was started with its pid in $pid and
# $test_name naming the test in messages.

fail() {
  echo "$test_name: $*" >&2
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  exit 1
}

# Waits up to $1 tenths of a second for the command after it to succeed.
within() {
  local tenths=$1
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" && return 0
    kill -0 "$pid" 2>/dev/null || fail "the game ended early"
    sleep 0.1
  done
  return 1
}

# Sets $window to the visible window named "game".
find_window() { window=$(xdotool search --onlyvisible --name '^game$' 2>/dev/null | head -n 1) && [ -n "$window" ]; }
