#!/bin/sh
# Runs a window test with the accessibility bus on its private session bus,
# as a desktop with a screen reader has it: the toolkit then puts the
# application's controls on it.
#   accessibility.sh COMMAND [ARGS...]
set -eu
. "$(dirname "$0")/wait_until.sh"
/usr/libexec/at-spi-bus-launcher --launch-immediately &
wait_until "the accessibility bus" \
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress
unset NO_AT_BRIDGE
exec "$@"
