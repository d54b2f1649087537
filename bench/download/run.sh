#!/usr/bin/env bash
# Download benchmark: 1 GiB through the application's window against the
# engine on its own and `curl -o` of the same address, all from the demo
# portal on loopback.
#
#   bench/download/run.sh          (tools/zeltir bench runs it too)
#
# Builds the application with the "demo" preset (its portal is
# http://127.0.0.1:8765, or the port BENCH_PORT names) and the start-up
# benchmark's floor (a minimal WebKitGTK program, which lets the engine save
# a download where it would by itself), starts a private Xvfb, a session bus and the demo portal in its
# download mode (--bench-download: "/" starts a download of
# "/bench/gross.bin", 1 GiB generated as it is sent), then runs app, engine,
# curl, app, ... after one unmeasured warm-up run of each. Every run gets
# fresh HOME and XDG folders, whose desktop download folder is ~/Downloads,
# and is ended with its whole process group. Per run:
#   time      from the request's arrival at the portal until the whole file
#             stands under its name (the app's saved file appears in one
#             step, the engine's when it renames its partial file, curl's
#             when curl has ended), in ms; the throughput from it
#   memory    resident memory (VmRSS) summed over the program and all its
#             descendants (the web and network processes), sampled about
#             every 10 ms: the peak during the transfer and its growth over
#             the value when the request arrived, in MiB
#   CPU       processor time (user and system) from the request's arrival to
#             the whole file, of the program's own process and of it with all
#             its descendants, in s; read from the running processes, so not
#             for curl, which has ended by then ("n/a")
# Prints every run, the medians and the median per-round throughput ratios
# (goals: app/curl 0.9 or more, and an app's growth under 50 MiB).
#
# Reading the figures: the engine moves a download in small pieces between
# threads and processes, which costs far more CPU than curl's plain reads and
# writes; app/engine says what the application adds to that. All runs share
# one GStreamer registry (built in the warm-up), so that the engine's one-off
# plugin scan, a process of 70 MiB, is not counted as a download's memory.
# Other load on the machine moves every figure; only the interleaved ratios
# say much.
#
# Environment:
#   BENCH_RUNS        measured rounds (default 5)
#   BENCH_PORT        the demo portal's port (default 8765, the demo preset's);
#                     another port builds the application for it
#   BENCH_DEMO_DIR    build folder of the application (default build/demo, or
#                     build/demo-PORT for another port)
#   BENCH_FLOOR_DIR   build folder of the floor (default build/bench)
#   BENCH_BUILD=0     use the built programs as they are
# Needs the port free on 127.0.0.1, curl, and 2 GiB free in TMPDIR.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
runs=${BENCH_RUNS:-5}
size=$((1 << 30))

fail() { echo "bench/download: $*" >&2; exit 1; }
[[ $runs =~ ^[1-9][0-9]*$ ]] || fail "BENCH_RUNS must be a positive number, not '$runs'"
command -v curl >/dev/null || fail "curl is missing (tools/zeltir setup installs it)"

# shellcheck source=bench/session.sh
source "$root/bench/session.sh"
bench_programs
url=http://127.0.0.1:$port/bench/gross.bin
start_work download
start_session
requests=$work/requests
: >"$requests"
start_portal "$portal" --bench-download "$requests"
export GST_REGISTRY=$work/gstreamer-registry.bin

# Only builtins: it runs every few ms.
rss_kib() {  # pids...
  local pid key value sum=0
  for pid in "$@"; do
    while read -r key value _; do
      [ "$key" != VmRSS: ] || sum=$((sum + value))
    done 2>/dev/null <"/proc/$pid/status" || true
  done
  echo "$sum"
}

# User and system clock ticks of the processes so far, their waited-for
# children included; the name in the second field may hold spaces.
cpu_ticks() {  # pids...
  local pid line sum=0 fields
  for pid in "$@"; do
    line=$(cat "/proc/$pid/stat" 2>/dev/null) || continue
    read -ra fields <<<"${line##*) }"
    sum=$((sum + fields[11] + fields[12] + fields[13] + fields[14]))
  done
  echo "$sum"
}
ticks_per_second=$(getconf CLK_TCK)
# awk: clock ticks as seconds, "n/a" where none were read.
cpu_text='function cpu(ticks, hz) { return ticks < 0 ? "n/a" : sprintf("%.2f s", ticks / hz) } '


# The size of the file, 0 while there is none.
size_of() { stat -c %s "$1" 2>/dev/null || echo 0; }

now() { echo "${EPOCHREALTIME/[.,]/}"; }

# One run: prints "<time µs> <RSS at the start KiB> <peak RSS KiB> <own CPU
# ticks> <all CPU ticks>", the CPU -1 for a program that has ended.
measure() {  # name
  local dir
  dir=$(mktemp -d "$work/run.XXXXXX")
  mkdir -p "$dir/home/Downloads" "$dir/config" "$dir/data" "$dir/cache"
  echo 'XDG_DOWNLOAD_DIR="$HOME/Downloads"' >"$dir/config/user-dirs.dirs"
  local lines before file=$dir/home/Downloads/gross.bin
  mapfile -t lines <"$requests"
  before=${#lines[@]}
  (
    export HOME=$dir/home XDG_CONFIG_HOME=$dir/config XDG_DATA_HOME=$dir/data XDG_CACHE_HOME=$dir/cache
    case $1 in
      app) exec setsid "$app" ;;
      engine) exec setsid "$floor" "http://127.0.0.1:$port/" ;;
      curl) exec setsid curl -s -o "$file" "$url" ;;
    esac
  ) >"$dir/output" 2>&1 &
  local pid=$! tries=0
  until mapfile -t lines <"$requests" && [ "${#lines[@]}" -gt "$before" ]; do
    running "$pid" || { cat "$dir/output" >&2; fail "$1 ended before its request; its output is above"; }
    tries=$((tries + 1))
    [ $tries -le 6000 ] || { end_group "$pid"; fail "no request from $1 within 60 s"; }
    pause
  done
  local arrived=${lines[$before]} tree start peak sample seen=0 done_at="" alive own_cpu all_cpu
  tree=$(process_tree "$pid")
  own_cpu=$(cpu_ticks "$pid")
  # shellcheck disable=SC2086  # a list of pids
  all_cpu=$(cpu_ticks $tree)
  # shellcheck disable=SC2086  # a list of pids
  start=$(rss_kib $tree)
  peak=$start
  while [ -z "$done_at" ]; do
    # The tree anew every half second: its helpers come and go.
    if [ $(($(now) - seen)) -gt 500000 ]; then tree=$(process_tree "$pid"); seen=$(now); fi
    # shellcheck disable=SC2086  # a list of pids
    sample=$(rss_kib $tree)
    [ "$sample" -le "$peak" ] || peak=$sample
    alive=1
    running "$pid" || alive=0
    if [ "$(size_of "$file")" -eq "$size" ] && { [ "$1" != curl ] || [ $alive = 0 ]; }; then
      done_at=$(now)
    elif [ $alive = 0 ]; then
      cat "$dir/output" >&2
      fail "$1 ended without the whole file ($(size_of "$file") bytes); its output is above"
    elif [ $(($(now) - arrived)) -gt 300000000 ]; then
      end_group "$pid"
      fail "$1 has not saved the file within 300 s"
    else
      pause
    fi
  done
  if running "$pid"; then
    own_cpu=$(($(cpu_ticks "$pid") - own_cpu))
    # shellcheck disable=SC2046  # a list of pids
    all_cpu=$(($(cpu_ticks $(process_tree "$pid")) - all_cpu))
  else
    own_cpu=-1 all_cpu=-1
  fi
  end_group "$pid"
  rm -rf "$dir"
  echo "$((done_at - arrived)) $start $peak $own_cpu $all_cpu"
}

declare -A times=() growths=() peaks=() ratios=() own_cpus=() all_cpus=()
record() {  # name run-number
  local name=$1 run=$2 result time start peak own all
  result=$(measure "$name")
  [ "$run" -gt 0 ] || return 0
  read -r time start peak own all <<<"$result"
  times[$name]+=" $time"
  peaks[$name]+=" $peak"
  growths[$name]+=" $((peak - start))"
  own_cpus[$name]+=" $own"
  all_cpus[$name]+=" $all"
  awk -v n="$name" -v r="$run" -v t="$time" -v s="$size" -v p="$peak" -v g="$((peak - start))" -v o="$own" -v a="$all" \
      -v hz="$ticks_per_second" "$cpu_text"'BEGIN {
    printf "%-6s run %2d  %7.1f ms  %7.1f MiB/s  peak %6.1f MiB  growth %6.1f MiB  CPU own %s, all %s\n",
           n, r, t / 1000, s / 1048576 / (t / 1e6), p / 1024, g / 1024, cpu(o, hz), cpu(a, hz) }'
}

programs=(app engine curl)
echo "bench/download: $runs rounds of 1 GiB each by ${programs[*]} (each round in another order)"
for name in "${programs[@]}"; do record "$name" 0; done
for run in $(seq 1 "$runs"); do
  for i in 0 1 2; do record "${programs[$(((run + i) % 3))]}" "$run"; done
  # This round's throughput ratios: the other's time over the app's.
  declare -A last=()
  for name in "${programs[@]}"; do
    read -ra all <<<"${times[$name]}"
    last[$name]=${all[-1]}
  done
  ratios[curl]+=" $(awk -v a="${last[app]}" -v o="${last[curl]}" 'BEGIN { printf "%.4f", o / a }')"
  ratios[engine]+=" $(awk -v a="${last[app]}" -v o="${last[engine]}" 'BEGIN { printf "%.4f", o / a }')"
done

printf '\nmedian        time    throughput   peak RSS    growth   CPU own    all\n'
for name in "${programs[@]}"; do
  # shellcheck disable=SC2086  # lists of numbers
  awk -v n="$name" -v s="$size" -v t="$(median ${times[$name]})" -v p="$(median ${peaks[$name]})" \
      -v g="$(median ${growths[$name]})" -v o="$(median ${own_cpus[$name]})" -v a="$(median ${all_cpus[$name]})" \
      -v hz="$ticks_per_second" "$cpu_text"'BEGIN {
    printf "%-6s %8.1f ms  %7.1f MiB/s  %6.1f MiB  %6.1f MiB  %7s  %7s\n",
           n, t / 1000, s / 1048576 / (t / 1e6), p / 1024, g / 1024, cpu(o, hz), cpu(a, hz) }'
done
# shellcheck disable=SC2086  # lists of numbers
awk -v c="$(median ${ratios[curl]})" -v e="$(median ${ratios[engine]})" 'BEGIN {
  printf "throughput app/curl %.2f, app/engine %.2f (medians of the per-round ratios)\n", c, e }'
