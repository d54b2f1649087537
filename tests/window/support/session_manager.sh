#!/bin/sh
# Runs a window test with a session manager on its private session bus
# (fake_session_manager, the first argument), as a desktop session has one.
#   session_manager.sh FAKE_SESSION_MANAGER COMMAND [ARGS...]
exec "$(dirname "$0")/bus_service.sh" org.gnome.SessionManager "$@"
