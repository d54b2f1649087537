#!/bin/sh
# Runs a window test with a session manager on its private session bus
# (fake_session_manager, the first argument), as a desktop session has one.
#   session_manager.sh FAKE_SESSION_MANAGER COMMAND [ARGS...]
set -u
. "$(dirname "$0")/wait_until.sh"
"$1" &
manager=$!
shift
wait_until "the session manager" dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
  org.freedesktop.DBus.GetNameOwner string:org.gnome.SessionManager
"$@"
status=$?
kill $manager
exit $status
