#!/usr/bin/env bash
# Start-up and memory benchmark: the application against the floor, the least
# a WebKitGTK program can do (floor.c), and the sandboxed floor (floor.c with
# the application's engine settings: the sandbox on, no accelerated
# compositing, no DMA-BUF renderer, as the application runs on a machine
# without a GPU, which the application is told it is), all showing the same
# demo-portal page.
#
#   bench/startup/run.sh          (tools/zeltir bench runs it too)
#
# Builds the application with the "demo" preset (its portal is
# http://127.0.0.1:8765) and the floor in the "bench" preset's tree, starts a
# private Xvfb and the demo portal in its measuring mode (--bench-log: "/" is a
# page that sends a beacon on its load event), then runs rounds of the three
# programs, each round in another order, after one unmeasured warm-up run of
# each, all on one D-Bus session bus. Every run gets fresh HOME and XDG
# folders and is ended with its whole process group afterwards. Per run:
#   start-up  from just before the program is executed until the page's
#             beacon reaches the portal, in ms
#   memory    PSS (/proc/PID/smaps_rollup) summed over the program and all its
#             descendants (the web and network processes, the sandbox's
#             helpers) two seconds after the beacon, in MiB
#   cpu       processor time of the same processes (and of the children they
#             waited for) until then, in ms
# Prints every run, the medians and, per program, the median over the rounds
# of its figure divided by the floor's of the same round: 1.00 or less means
# no slower, or no heavier, than the floor.
#
# Reading the figures: the floor renders with Mesa's software GL under Xvfb,
# so a run costs about a second of CPU; other load on the machine moves the
# start-up times by tens of ms, and other WebKit processes lower PSS (it
# shares library pages among every process that maps them). The web process
# also lands in one of two memory levels about 60 MiB apart, for either
# program. Only the per-round ratios say much on a busy machine; raise
# BENCH_RUNS for small differences. The sandboxed floor's extra start-up goes
# mostly into the engine starting bubblewrap twice (the D-Bus proxy, then the
# web process) while the first load is requested; on a fresh session bus the
# sandboxed web process also has the bus start the desktop portals, which a
# desktop session (and this benchmark after its warm-up runs) already has.
#
# Environment:
#   BENCH_RUNS        measured rounds (default 10)
#   BENCH_PORT        the demo portal's port (default 8765, the demo preset's);
#                     another port builds the application for it
#   BENCH_DEMO_DIR    build folder of the application (default build/demo, or
#                     build/demo-PORT for another port)
#   BENCH_FLOOR_DIR   build folder of the floor (default build/bench)
#   BENCH_BUILD=0     use the built programs as they are
#   BENCH_OTHER_APP   another build of the application (e.g. before a change),
#                     measured in the same rounds as "other"
# Needs the port free on 127.0.0.1.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
runs=${BENCH_RUNS:-10}
# The application's web view size (fenster.cpp); the floor gets the same.
view_width=1180
view_height=800

fail() { echo "bench/startup: $*" >&2; exit 1; }
[[ $runs =~ ^[1-9][0-9]*$ ]] || fail "BENCH_RUNS must be a positive number, not '$runs'"

# shellcheck source=bench/session.sh
source "$root/bench/session.sh"
bench_programs
start_work startup
start_session

beacons=$work/beacons
: >"$beacons"
start_portal "$portal" --bench-log "$beacons"

# Processor time the processes and the children they waited for have used, in ms.
cpu_ms() {  # pids...
  local pid line fields ticks=0
  for pid in "$@"; do
    read -r line 2>/dev/null <"/proc/$pid/stat" || continue
    read -ra fields <<<"${line##*) }"  # utime stime cutime cstime are fields 11 to 14 from here
    ticks=$((ticks + fields[11] + fields[12] + fields[13] + fields[14]))
  done
  echo $((ticks * 1000 / clock_ticks))
}
clock_ticks=$(getconf CLK_TCK)

pss_kib() {  # pids...
  local pid
  for pid in "$@"; do cat "/proc/$pid/smaps_rollup" 2>/dev/null || true; done |
    awk '/^Pss:/ { sum += $2 } END { print sum + 0 }'
}

# One run: prints "<start-up µs> <PSS KiB> <CPU ms>".
measure() {  # program args...
  local dir
  dir=$(mktemp -d "$work/run.XXXXXX")
  mkdir -p "$dir/home" "$dir/config" "$dir/data" "$dir/cache"
  local lines before
  mapfile -t lines <"$beacons"
  before=${#lines[@]}

  (
    export HOME=$dir/home XDG_CONFIG_HOME=$dir/config XDG_DATA_HOME=$dir/data
    export XDG_CACHE_HOME=$dir/cache
    echo "${EPOCHREALTIME/[.,]/}" >"$dir/started"
    exec setsid "$@" >"$dir/output" 2>&1
  ) &
  local pid=$!

  local tries=0
  while :; do
    mapfile -t lines <"$beacons"
    [ "${#lines[@]}" -le "$before" ] || break
    if ! running "$pid"; then
      cat "$dir/output" >&2
      fail "$1 ended without a beacon; its output is above"
    fi
    tries=$((tries + 1))
    if [ $tries -gt 3000 ]; then
      kill -KILL -- "-$pid" 2>/dev/null || true
      fail "no beacon from $1 within 30 s"
    fi
    pause
  done
  local arrived=${lines[$before]} started
  started=$(cat "$dir/started")
  sleep 2
  local tree memory cpu
  tree=$(process_tree "$pid")
  # shellcheck disable=SC2086  # a list of pids
  memory=$(pss_kib $tree)
  # shellcheck disable=SC2086
  cpu=$(cpu_ms $tree)

  end_group "$pid"
  rm -rf "$dir"
  echo "$((arrived - started)) $memory $cpu"
}

declare -A times=() memories=() cpus=()
record() {  # name run-number
  local name=$1 run=$2 result
  case $name in
    app) result=$(ZELTIR_HARDWARE_ACCELERATION=0 measure "$app") ;;
    other) result=$(ZELTIR_HARDWARE_ACCELERATION=0 measure "$BENCH_OTHER_APP") ;;
    floor) result=$(measure "$floor" "http://127.0.0.1:$port/" "$view_width" "$view_height") ;;
    sandboxed)
      result=$(WEBKIT_DISABLE_DMABUF_RENDERER=1 measure "$floor" --sandbox --no-compositing \
        "http://127.0.0.1:$port/" "$view_width" "$view_height") ;;
  esac
  [ "$run" -gt 0 ] || return 0
  read -r time memory cpu <<<"$result"
  times[$name]+=" $time"
  memories[$name]+=" $memory"
  cpus[$name]+=" $cpu"
  awk -v n="$name" -v r="$run" -v t="$time" -v m="$memory" -v c="$cpu" \
    'BEGIN { printf "%-9s run %2d  start-up %7.1f ms  memory %6.1f MiB  cpu %6.0f ms\n", n, r, t / 1000, m / 1024, c }'
}

# The median over the rounds of one program's figure divided by the floor's
# (or the program $3's) of the same round: neighbours in time share the
# machine's load.
ratio() {  # name figure-array [against]
  local -n figures=$2
  local -a mine floors
  read -ra mine <<<"${figures[$1]}"
  read -ra floors <<<"${figures[${3:-floor}]}"
  local i ratios=()
  for i in "${!mine[@]}"; do ratios+=("$(awk -v a="${mine[$i]}" -v b="${floors[$i]}" 'BEGIN { print a / b }')"); done
  median "${ratios[@]}"
}

programs=(app floor sandboxed)
if [ -n "${BENCH_OTHER_APP:-}" ]; then
  [ -x "$BENCH_OTHER_APP" ] || fail "$BENCH_OTHER_APP is not a program"
  programs+=(other)
fi
count=${#programs[@]}
echo "bench/startup: $runs rounds of ${programs[*]} (each round in another order)"
for name in "${programs[@]}"; do record "$name" 0; done
for run in $(seq 1 "$runs"); do
  for i in $(seq 0 $((count - 1))); do record "${programs[$(((run + i) % count))]}" "$run"; done
done

printf '\nmedian       start-up     memory       cpu   start-up  memory   cpu   start-up  memory   cpu\n'
printf '%47s%s\n' '' '(per-round ratio to the floor, and to the sandboxed one)'
for name in "${programs[@]}"; do
  # shellcheck disable=SC2086  # lists of numbers
  awk -v n="$name" -v t="$(median ${times[$name]})" -v m="$(median ${memories[$name]})" \
    -v c="$(median ${cpus[$name]})" -v rt="$(ratio "$name" times)" -v rm="$(ratio "$name" memories)" \
    -v rc="$(ratio "$name" cpus)" -v st="$(ratio "$name" times sandboxed)" \
    -v sm="$(ratio "$name" memories sandboxed)" -v sc="$(ratio "$name" cpus sandboxed)" \
    'BEGIN { printf "%-9s %8.1f ms %6.1f MiB %6.0f ms    %5.2f   %5.2f  %5.2f    %5.2f   %5.2f  %5.2f\n",
             n, t / 1000, m / 1024, c, rt, rm, rc, st, sm, sc }'
done
