#!/bin/sh
# Runs a window test with the accessibility bus on its private session bus,
# as a desktop with a screen reader has it: the toolkit then puts the
# application's controls on it.
#   accessibility.sh COMMAND [ARGS...]
set -u
. "$(dirname "$0")/wait_until.sh"
/usr/libexec/at-spi-bus-launcher --launch-immediately &
bus=$!
wait_until "the accessibility bus" \
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress
unset NO_AT_BRIDGE
"$@"
status=$?
# The launcher, the accessibility bus it started, and the registry the bus
# started for this run (known by this run's runtime folder).
for pid in $(grep -lsxz "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" /proc/[0-9]*/environ | cut -d/ -f3); do
  [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = at-spi2-registr ] && kill "$pid"
done
kill $(pgrep -P $bus) $bus
exit $status
