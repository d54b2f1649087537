#!/bin/sh
# Runs a window test with a stand-in for a desktop service on its private
# session bus (PROGRAM, which takes the bus name NAME), as a desktop session
# has the service.
#   bus_service.sh NAME PROGRAM COMMAND [ARGS...]
set -u
. "$(dirname "$0")/wait_until.sh"
name=$1
"$2" &
service=$!
shift 2
wait_until "$name" dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
  org.freedesktop.DBus.GetNameOwner "string:$name"
"$@"
status=$?
kill $service
exit $status
