# Shared by the scripts in tools/: steps that stay quiet when they succeed and show their whole
# output when they fail. Source it; it sets nothing else.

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
