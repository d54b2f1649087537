# Sourced by the window tests' scripts.
# wait_until [--log FILE] NAME COMMAND...: waits (up to 30 s, as a loaded
# two-core machine may take that long to start a compositor) until COMMAND
# succeeds (its output unread), the sign that NAME has started; gives up with
# an error otherwise, and shows the end of NAME's log FILE if there is one.
wait_until() {
  log=""
  if [ "$1" = --log ]; then
    log=$2
    shift 2
  fi
  name=$1
  shift
  tries=0
  until "$@" >/dev/null 2>&1; do
    tries=$((tries + 1))
    if [ $tries -gt 600 ]; then
      echo "$0: $name did not start" >&2
      [ -n "$log" ] && [ -s "$log" ] && tail -n 20 "$log" >&2
      exit 1
    fi
    sleep 0.05
  done
}
