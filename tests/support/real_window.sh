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

# Holds Esc for a moment, as a person would (the game polls it once a frame), then waits up to 5 seconds
# for the game to end; fails unless it ends with code 0.
end_with_escape() {
  xdotool windowfocus "$window" 2>/dev/null
  xdotool keydown Escape
  sleep 0.3
  xdotool keyup Escape
  ended_within 50 || fail "the game was still running 5 seconds after Esc"
  wait "$pid"
  local code=$?
  [ "$code" -eq 0 ] || fail "the game exited with code $code"
}

# Waits up to $1 tenths of a second for the game to end; false when it is still running then.
ended_within() {
  local tenths=$1 i
  for ((i = 0; i < tenths; i++)); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}
