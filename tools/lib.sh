# shellcheck shell=bash
# Shared by the scripts in tools/: steps that stay quiet when they succeed and show their whole
# output when they fail, servers of their own, and ending what they started. Source it; it sets
# nothing else.

# quietly WHAT COMMAND...: runs COMMAND with its output kept aside; on failure prints "WHAT
# failed", the whole output and returns the command's status.
quietly() {
  local what=$1 log status=0
  shift
  log=$(mktemp -d "${TMPDIR:-/tmp}/langswitch-step.XXXXXX")
  "$@" >"$log/output" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    echo "$what failed (status $status):" >&2
    cat "$log/output" >&2
  fi
  rm -rf "$log"
  return "$status"
}

# timed WHAT COMMAND...: as quietly, then one line with the time it took.
timed() {
  local what=$1 start=$SECONDS
  shift
  quietly "$what" "$@" || return
  echo "$what: $((SECONDS - start)) s"
}

# start_xvfb FOLDER [SIZE]: starts an Xvfb of its own (on a free display, -noreset; a screen of
# SIZE, 640x480 unless given) and exports DISPLAY; XVFB_PID is its process id, for
# `kill "$XVFB_PID"` when done. FOLDER is the caller's own.
start_xvfb() {
  local folder=$1 size=${2:-640x480}
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$folder/display" 2>/dev/null &
  # shellcheck disable=SC2034 # the caller's, to end the server with
  XVFB_PID=$!
  for _ in $(seq 200); do
    [ -s "$folder/display" ] && break
    sleep 0.1
  done
  [ -s "$folder/display" ] || { echo "Xvfb did not start" >&2; return 1; }
  DISPLAY=":$(head -n 1 "$folder/display")"
  export DISPLAY
}

# stop PID...: ends (SIGTERM) each of the processes that still runs; empty ids are skipped. For
# the processes a script started itself, by their ids: never by name.
stop() {
  local pid
  for pid in "$@"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
      kill "$pid"
    fi
  done
}

# median: the median of the numbers on standard input, one a line.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
