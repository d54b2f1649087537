#!/bin/sh
# Runs a window test with the accessibility bus on its private session bus,
# as a desktop with a screen reader has it: the toolkit then puts the
# application's controls on it.
#   accessibility.sh COMMAND [ARGS...]
set -eu
/usr/libexec/at-spi-bus-launcher --launch-immediately &
tries=0
until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; do
  tries=$((tries + 1))
  if [ $tries -gt 200 ]; then
    echo "$0: the accessibility bus did not start" >&2
    exit 1
  fi
  sleep 0.05
done
unset NO_AT_BRIDGE
exec "$@"
