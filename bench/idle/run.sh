#!/usr/bin/env bash
# Idle benchmark: what an open window costs while nothing happens, the
# application against the floor (the start-up benchmark's minimal WebKitGTK
# program) with the same engine settings: the sandbox on, no accelerated
# compositing, no DMA-BUF renderer.
#
#   bench/idle/run.sh          (tools/zeltir bench runs it too)
#
# Builds the application with the "demo" preset and the floor, starts a
# private Xvfb, a session bus and the demo portal in its measuring mode ("/"
# sends a beacon on its load event), then runs rounds of four cases, each
# round in another order:
#   portal    the application on the portal's page
#   offline   the application on its offline page for a missing connection
#             (the portal is stopped for this case, so every check of the
#             return fails, as in an outage)
#   ended     the application on the explanation of an ended page (its web
#             process killed once the portal's page had loaded)
#   floor     the floor on the portal's page
# Every run gets fresh HOME and XDG folders. Once the case's page shows, a
# run waits IDLE_SETTLE seconds for the start to calm down, then measures
# IDLE_SECONDS seconds of the program and all its descendants (the web and
# network processes, the sandbox's helpers) together:
#   cpu       processor time used, in ms per second (read every second,
#             see watch_idle)
#   wakeups   context switches that a thread asked for (it slept and was
#             woken again: timers, polls, messages), summed over every
#             thread, per second (read the same way)
# Prints every run, the medians and, per case, the median over the rounds of
# its figures against the floor's of the same round: cpu as a ratio, wakeups
# as the difference (goals: at most 1.2x, at most +1 per second).
#
# Environment:
#   BENCH_RUNS      measured rounds (default 3)
#   IDLE_SECONDS    the measured time of a run (default 60)
#   IDLE_SETTLE     the wait before it (default 5)
#   BENCH_PORT, BENCH_DEMO_DIR, BENCH_FLOOR_DIR, BENCH_BUILD=0 as for
#   bench/startup/run.sh
# Needs the port free on 127.0.0.1.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
runs=${BENCH_RUNS:-3}
seconds=${IDLE_SECONDS:-60}
settle=${IDLE_SETTLE:-5}

fail() { echo "bench/idle: $*" >&2; exit 1; }
for value in "$runs" "$seconds" "$settle"; do
  [[ $value =~ ^[1-9][0-9]*$ ]] || fail "BENCH_RUNS, IDLE_SECONDS and IDLE_SETTLE must be positive numbers, not '$value'"
done

# shellcheck source=bench/session.sh
source "$root/bench/session.sh"
bench_programs
start_work idle
start_session

beacons=$work/beacons
: >"$beacons"
portal_pid=""
portal_up() {
  [ -z "$portal_pid" ] || return 0
  start_portal "$portal" --bench-log "$beacons"
  portal_pid=${services##* }
}
portal_down() {
  [ -n "$portal_pid" ] || return 0
  kill "$portal_pid" && wait "$portal_pid" 2>/dev/null || true
  services=${services/ $portal_pid/}
  portal_pid=""
}

# Watches the tree under $1 for $2 seconds and prints "<cpu ms per s>
# <wakeups per s>". The kernel counts a thread's processor time
# (/proc/.../schedstat, in ns) and its switches only while the thread lives,
# so both are read every second, thread by thread: a thread that ends loses
# at most its last second, one that starts counts whole.
watch_idle() {  # pid seconds
  local -A cpu_seen=() switches_seen=()
  local pid task key value tid second ns rest switches=0 cpu=0 started=$EPOCHREALTIME
  for second in $(seq 0 "$2"); do
    [ "$second" -eq 0 ] || sleep 1
    for pid in $(process_tree "$1"); do
      for task in /proc/"$pid"/task/*; do
        tid=${task##*/}
        read -r ns rest 2>/dev/null <"$task/schedstat" || continue
        if [ -n "${cpu_seen[$tid]:-}" ]; then
          cpu=$((cpu + ns - cpu_seen[$tid]))
        elif [ "$second" -gt 0 ]; then
          cpu=$((cpu + ns))
        fi
        cpu_seen[$tid]=$ns
        while read -r key value; do
          [ "$key" = voluntary_ctxt_switches: ] || continue
          if [ -n "${switches_seen[$tid]:-}" ]; then
            switches=$((switches + value - switches_seen[$tid]))
          elif [ "$second" -gt 0 ]; then
            switches=$((switches + value))
          fi
          switches_seen[$tid]=$value
        done 2>/dev/null <"$task/status" || true
      done
    done
  done
  awk -v c="$cpu" -v w="$switches" -v s="$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')" \
    'BEGIN { printf "%.3f %.2f\n", c / 1e6 / s, w / s }'
}

# Waits for the next beacon after $1 lines, at most 30 s, while $2 runs.
await_beacon() {  # lines-before pid output-file
  local lines tries=0
  while :; do
    mapfile -t lines <"$beacons"
    [ "${#lines[@]}" -le "$1" ] || return 0
    running "$2" || fail "the program ended before its page loaded"
    tries=$((tries + 1))
    [ $tries -le 3000 ] || fail "no beacon within 30 s; the program said: $(cat "$3")"
    pause
  done
}

# The engine's web process under a program: the one that runs the page.
web_process() {  # pid
  local pid
  for pid in $(process_tree "$1"); do
    if tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q '^[^ ]*WebKitWebProcess '; then
      echo "$pid"
      return 0
    fi
  done
  return 1
}

# One run of a case: prints "<cpu ms per s> <wakeups per s>".
measure() {  # case seconds
  local dir lines before pid
  dir=$(mktemp -d "$work/run.XXXXXX")
  mkdir -p "$dir/home" "$dir/config" "$dir/data" "$dir/cache"
  mapfile -t lines <"$beacons"
  before=${#lines[@]}
  (
    export HOME=$dir/home XDG_CONFIG_HOME=$dir/config XDG_DATA_HOME=$dir/data XDG_CACHE_HOME=$dir/cache
    if [ "$1" = floor ]; then
      export WEBKIT_DISABLE_DMABUF_RENDERER=1
      exec setsid "$floor" --sandbox --no-compositing "http://127.0.0.1:$port/" 1180 800 >"$dir/output" 2>&1
    fi
    export ZELTIR_HARDWARE_ACCELERATION=0
    exec setsid "$app" >"$dir/output" 2>&1
  ) &
  pid=$!
  case $1 in
    offline) sleep 2 ;;  # the refused connection shows the offline page at once
    ended)
      await_beacon "$before" "$pid" "$dir/output"
      sleep 1
      kill -KILL "$(web_process "$pid")" || fail "no web process to end"
      sleep 1 ;;
    *) await_beacon "$before" "$pid" "$dir/output" ;;
  esac
  sleep "$settle"
  local result
  result=$(watch_idle "$pid" "$2")
  running "$pid" || { cat "$dir/output" >&2; fail "$1: the program ended during the run"; }
  end_group "$pid"
  rm -rf "$dir"
  echo "$result"
}

cases=(portal offline ended floor)
declare -A cpus=() wakeups=()
record() {  # case run-number (0: a short unmeasured warm-up)
  local result cpu wake
  # Here, not in measure: that runs in a subshell, which would forget the portal's state.
  if [ "$1" = offline ]; then portal_down; else portal_up; fi
  if [ "$2" -eq 0 ]; then
    measure "$1" 1 >/dev/null
    return 0
  fi
  result=$(measure "$1" "$seconds")
  read -r cpu wake <<<"$result"
  cpus[$1]+=" $cpu"
  wakeups[$1]+=" $wake"
  printf '%-8s run %2d  cpu %7.3f ms/s  wakeups %6.2f /s\n' "$1" "$2" "$cpu" "$wake"
}

# Per round, against the floor of the same round: cpu divided, wakeups subtracted.
against_floor() {  # case figure-array awk-operator
  local -n figures=$2
  local -a mine floors
  read -ra mine <<<"${figures[$1]}"
  read -ra floors <<<"${figures[floor]}"
  local i values=()
  for i in "${!mine[@]}"; do
    values+=("$(awk -v a="${mine[$i]}" -v b="${floors[$i]}" "BEGIN { print a $3 b }")")
  done
  median "${values[@]}"
}

echo "bench/idle: $runs rounds of ${cases[*]}, ${seconds} s each after ${settle} s (each round in another order)"
for name in "${cases[@]}"; do record "$name" 0; done
for run in $(seq 1 "$runs"); do
  for i in 0 1 2 3; do record "${cases[$(((run + i) % 4))]}" "$run"; done
done

printf '\nmedian     cpu ms/s  wakeups/s   cpu/floor  wakeups-floor\n'
for name in "${cases[@]}"; do
  # shellcheck disable=SC2086  # lists of numbers
  awk -v n="$name" -v c="$(median ${cpus[$name]})" -v w="$(median ${wakeups[$name]})" \
    -v rc="$(against_floor "$name" cpus /)" -v dw="$(against_floor "$name" wakeups -)" \
    'BEGIN { printf "%-8s %9.3f %10.2f %10.2f %+13.2f\n", n, c, w, rc, dw }'
done
