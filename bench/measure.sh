# shellcheck shell=bash
# Shared by bench/side-by-side and bench/startup-check: counts that are the program's own. Source
# it after tools/lib.sh; WORK must be a folder of the caller's own.
#
# valgrind follows a process into fork() without being asked (a D-Bus autolaunch, say), and the
# child reports a count of its own that includes the parent's work up to the fork. So every run
# writes one log per process, a run with more than one is refused instead of guessed at, and the
# caller gives the programs a session bus of their own (start_session_bus), so that nothing needs
# to be launched.

# start_session_bus: a D-Bus session bus of the caller's own, in $WORK; exports
# DBUS_SESSION_BUS_ADDRESS. BUS_PID is its process id, for `kill "$BUS_PID"` when done.
start_session_bus() {
  dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 \
    3>"$WORK/bus.address" 4>"$WORK/bus.pid"
  export DBUS_SESSION_BUS_ADDRESS
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORK/bus.address")
  BUS_PID=$(head -n 1 "$WORK/bus.pid")
  if [ -z "$DBUS_SESSION_BUS_ADDRESS" ] || [ -z "$BUS_PID" ]; then
    echo "no session bus" >&2
    return 1
  fi
}

# own_log WHAT: the one valgrind log of this run ($WORK/valgrind.log.PID); stops with a message
# naming WHAT when the run wrote none, or one for each of several processes.
own_log() {
  local logs
  logs=$(find "$WORK" -maxdepth 1 -name 'valgrind.log.*' | sort)
  local count
  count=$(printf '%s\n' "$logs" | awk 'NF { n++ } END { print n + 0 }')
  if [ "$count" -ne 1 ]; then
    echo "$1: valgrind counted $count processes ($(printf '%s' "$logs" | sed 's/.*\.//' | paste -sd ' ')), not one: which count is the program's cannot be told" >&2
    return 1
  fi
  printf '%s\n' "$logs"
}

# startup_instructions TITLE COMMAND...: the instructions of COMMAND's own process from exec to the
# first drawing of its window TITLE (cachegrind, --cache-sim=no), as a plain integer.
startup_instructions() {
  local title=$1 log
  shift
  rm -f "$WORK"/valgrind.log.*
  "$TIMER" "$title" valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null \
    --log-file="$WORK/valgrind.log.%p" "$@" >/dev/null || return
  log=$(own_log "$title") || return
  awk '/I[ ]+refs:/ { gsub(",", "", $NF); print $NF + 0 }' "$log"
}

# collected FUNCTION COMMAND...: the instructions that callgrind counts inside FUNCTION (a name
# pattern) while COMMAND's own process runs, over all its threads, as a plain integer.
collected() {
  local function=$1 log
  shift
  rm -f "$WORK"/valgrind.log.*
  valgrind --tool=callgrind --collect-atstart=no --toggle-collect="$function" \
    --callgrind-out-file=/dev/null --log-file="$WORK/valgrind.log.%p" "$@" >/dev/null || return
  log=$(own_log "$function in $*") || return
  awk '/Collected :/ { sum += $NF } END { printf "%d\n", sum }' "$log"
}

# collected_apart FUNCTION COMMAND...: as collected, and after it the part of that count spent in
# glibc's memcpy and memmove (their own instructions inside FUNCTION): "TOTAL MEMCPY".
collected_apart() {
  local function=$1 log
  shift
  rm -f "$WORK"/valgrind.log.* "$WORK"/callgrind.out.*
  valgrind --tool=callgrind --collect-atstart=no --toggle-collect="$function" \
    --callgrind-out-file="$WORK/callgrind.out.%p" --log-file="$WORK/valgrind.log.%p" "$@" \
    >/dev/null || return
  log=$(own_log "$function in $*") || return
  printf '%s %s\n' "$(awk '/Collected :/ { sum += $NF } END { printf "%d", sum }' "$log")" \
    "$(callgrind_annotate --threshold=100 "$WORK/callgrind.out.${log##*.}" 2>/dev/null |
      awk '/__mem(cpy|move)|[^a-z_]mem(cpy|move)[^a-z_]/ { gsub(",", "", $1); sum += $1 }
           END { printf "%d", sum }')"
}

# ratio WHAT A B: one line, the ratio A / B beside both counts. A and B must be positive
# numbers: anything else (a measurement that gave nothing) stops the script with a message.
ratio() {
  local n
  for n in "$2" "$3"; do
    if ! [[ $n =~ ^[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?$ ]] || awk -v n="$n" 'BEGIN { exit !(n + 0 == 0) }'; then
      echo "$1: no ratio, a count is '$n'" >&2
      return 1
    fi
  done
  awk -v a="$2" -v b="$3" -v what="$1" \
    'BEGIN { printf "%-58s %8.3f   (%s / %s)\n", what, (a + 0) / (b + 0), a, b }'
}
