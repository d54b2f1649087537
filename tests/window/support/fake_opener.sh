#!/bin/sh
# A stand-in for the user's browser, mail and telephony programs, for window
# tests run by xvfb-run-test.sh (whose XDG folders are fresh and private).
#   fake_opener.sh -- COMMAND [ARGS...]
#     makes this script the default handler of http, https, mailto and tel,
#     and of the schemes that must never reach the opener (so that one that
#     does leaves a trace), in $XDG_DATA_HOME and $XDG_CONFIG_HOME; then runs
#     COMMAND with ZELTIR_FAKE_OPENER_RECORD naming the record file.
#   fake_opener.sh --record FILE [ARGS...]
#     the handler itself: appends one call to FILE, the argument count on a
#     line of its own and then each argument on a line of its own.
set -eu

if [ "${1:-}" = "--record" ]; then
  record=$2
  shift 2
  printf '%s\n' "$#" "$@" >>"$record"
  exit 0
fi

if [ "${1:-}" != "--" ] || [ $# -lt 2 ]; then
  echo "usage: $0 -- COMMAND [ARGS...]" >&2
  exit 2
fi
shift
if [ -z "${XDG_DATA_HOME:-}" ] || [ -z "${XDG_CONFIG_HOME:-}" ]; then
  echo "$0: XDG_DATA_HOME and XDG_CONFIG_HOME must name the test's own folders" >&2
  exit 2
fi

# Inside double quotes an Exec value escapes ", `, $ and \ with a backslash,
# and the desktop entry's own string escaping doubles every backslash.
exec_quoted() {
  printf '"%s"' "$(printf '%s' "$1" | sed -e 's/[\\"`$]/\\&/g' -e 's/\\/\\\\/g')"
}

self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
record="$XDG_DATA_HOME/fake-opener-calls"
applications="$XDG_DATA_HOME/applications"
mkdir -p "$applications" "$XDG_CONFIG_HOME"
: >"$record"

schemes="http https mailto tel file data javascript about ftp ws wss hubapp blob"
types=""
for scheme in $schemes; do types="${types}x-scheme-handler/$scheme;"; done

cat >"$applications/zeltir-fake-opener.desktop" <<EOF
[Desktop Entry]
Type=Application
Name=Fake opener
Exec=$(exec_quoted "$self") --record $(exec_quoted "$record") %u
MimeType=$types
NoDisplay=true
EOF

{
  echo "[Default Applications]"
  for scheme in $schemes; do echo "x-scheme-handler/$scheme=zeltir-fake-opener.desktop"; done
} >"$XDG_CONFIG_HOME/mimeapps.list"
update-desktop-database "$applications" 2>/dev/null || true

ZELTIR_FAKE_OPENER_RECORD=$record
export ZELTIR_FAKE_OPENER_RECORD
exec "$@"
