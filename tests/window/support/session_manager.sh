#!/bin/sh
# Runs a window test with a session manager on its private session bus
# (fake_session_manager, the first argument), as a desktop session has one.
#   session_manager.sh FAKE_SESSION_MANAGER COMMAND [ARGS...]
set -eu
"$1" &
shift
tries=0
until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetNameOwner string:org.gnome.SessionManager >/dev/null 2>&1; do
  tries=$((tries + 1))
  if [ $tries -gt 200 ]; then
    echo "$0: the session manager did not start" >&2
    exit 1
  fi
  sleep 0.05
done
exec "$@"
