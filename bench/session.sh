# Shell helpers of the benchmarks that run the application: its build, a
# work folder removed at the end, a private X display and session bus,
# waiting with a bound, the process tree of a program and ending it. Sourced
# from the repository's root by a script that has defined fail().
# shellcheck shell=bash

# Sets $port (BENCH_PORT, default 8765, the demo preset's) and the programs:
# $app, the application built for that port (in BENCH_DEMO_DIR, default
# build/demo, or build/demo-PORT for another port), $portal, its demo portal,
# and $floor, the start-up benchmark's minimal WebKitGTK program (in
# BENCH_FLOOR_DIR, default build/bench). Builds them first unless BENCH_BUILD=0.
bench_programs() {
  port=${BENCH_PORT:-8765}
  [[ $port =~ ^[1-9][0-9]{0,4}$ ]] || fail "BENCH_PORT must be a port number, not '$port'"
  local demo_dir floor_dir=${BENCH_FLOOR_DIR:-build/bench}
  if [ "$port" = 8765 ]; then demo_dir=${BENCH_DEMO_DIR:-build/demo}; else demo_dir=${BENCH_DEMO_DIR:-build/demo-$port}; fi
  if [ "${BENCH_BUILD:-1}" != 0 ]; then
    cmake --preset demo -B "$demo_dir" -DZELTIR_PORTAL_PORT="$port" >/dev/null
    cmake --build "$demo_dir" --target zeltir-hub zeltir-demoportal
    cmake --preset bench -B "$floor_dir" >/dev/null
    cmake --build "$floor_dir" --target zeltir-startup-floor
  fi
  app=$demo_dir/src/zeltir-hub
  portal=$demo_dir/tools/zeltir-demoportal/zeltir-demoportal
  floor=$floor_dir/bench/startup/zeltir-startup-floor
  local program
  for program in "$app" "$portal" "$floor"; do [ -x "$program" ] || fail "$program is not built"; done
}

# Makes $work (removed at the end, with the background services listed in
# $services: pids, and process groups as -pgid) and the 10 ms pause.
start_work() {  # name
  work=$(mktemp -d "${TMPDIR:-/tmp}/zeltir-$1.XXXXXX")
  services=""
  trap cleanup EXIT
  trap 'exit 130' INT TERM
  mkfifo "$work/tick"
  exec {tick}<>"$work/tick"
}
cleanup() {
  for pid in $services; do kill -- "$pid" 2>/dev/null || true; done
  for pid in $services; do wait "${pid#-}" 2>/dev/null || true; done
  rm -rf "$work"
}
# 10 ms, with builtins only: cheap enough for a loop that watches a program start.
pause() { read -rt 0.01 -u "$tick" || true; }

# Waits up to 10 s until the command succeeds.
wait_until() {  # what command...
  local what=$1 tries=0
  shift
  until "$@" 2>/dev/null; do
    tries=$((tries + 1))
    [ $tries -le 1000 ] || fail "$what did not start"
    sleep 0.01
  done
}
has_content() { [ -s "$1" ]; }
portal_answers() { (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; }

# Xvfb and one session bus for all runs, as in a desktop session: the
# services it starts on demand (the desktop portal, for one) stay up between
# runs.
start_session() {
  if portal_answers; then fail "port $port on 127.0.0.1 is in use (a demo portal still running?)"; fi
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  services="$services $!"
  wait_until Xvfb has_content "$work/display"
  DISPLAY=":$(cat "$work/display")"
  export DISPLAY
  unset WAYLAND_DISPLAY
  export GDK_BACKEND=x11 NO_AT_BRIDGE=1 XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  setsid dbus-daemon --session --nofork --print-address=3 3>"$work/bus" >"$work/dbus.log" 2>&1 &
  services="$services -$!"
  wait_until dbus-daemon has_content "$work/bus"
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
  export DBUS_SESSION_BUS_ADDRESS
}

# Starts the demo portal with these options and waits until it answers.
start_portal() {  # program options...
  "$@" "$port" >"$work/portal.log" 2>&1 &
  services="$services $!"
  wait_until "the demo portal" portal_answers
}

# "pid ppid pgid" of every process that has not ended.
processes() {
  local stat line fields
  for stat in /proc/[0-9]*/stat; do
    read -r line 2>/dev/null <"$stat" || continue
    read -ra fields <<<"${line##*) }"  # after the command name: state ppid pgid ...
    [ "${fields[0]}" != Z ] || continue
    stat=${stat#/proc/}
    echo "${stat%/stat} ${fields[1]} ${fields[2]}"
  done
}

# Every pid in the tree under $1, $1 first.
process_tree() {
  local -A children=()
  local pid ppid
  while read -r pid ppid _; do children[$ppid]+=" $pid"; done < <(processes)
  local queue=("$1") tree=()
  while [ ${#queue[@]} -gt 0 ]; do
    tree+=("${queue[0]}")
    # shellcheck disable=SC2206  # the children are a list of numbers
    queue=("${queue[@]:1}" ${children[${queue[0]}]:-})
  done
  echo "${tree[@]}"
}

# True while the process runs (a zombie has ended). Only builtins, as it is
# called while a program starts.
running() {
  local line state
  read -r line 2>/dev/null <"/proc/$1/stat" || return 1
  state=${line##*) }
  [ "${state:0:1}" != Z ]
}

group_running() { processes | awk -v g="$1" '$3 == g { found = 1 } END { exit !found }'; }

# Ends the program $1 (started with setsid) with the helper processes it
# started, its whole process group: TERM, then KILL after 3 s.
end_group() {  # pid
  kill -TERM -- "-$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
  local tries=0
  while group_running "$1"; do
    tries=$((tries + 1))
    [ $tries -le 300 ] || kill -KILL -- "-$1" 2>/dev/null || true
    pause
  done
}

median() {  # numbers...
  printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
