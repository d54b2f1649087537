#!/bin/sh
# Runs one window test command on a display of its own:
#   xvfb-run-test.sh [--wm] [--no-dbus] [--screen WxH] [--wayland COMPOSITOR] [--scale N] [--] COMMAND [ARGS...]
# A private Xvfb (on the first free display), a private D-Bus session bus
# (--no-dbus: an address where no bus answers), optionally the openbox window
# manager (--wm), and HOME and the XDG folders in a fresh temporary folder.
# The screen is 1600x1200 unless --screen gives its size.
# --wayland runs a headless Wayland compositor instead of Xvfb (weston,
# mutter, GNOME's own, or sway with floating windows, as nobody when run by
# root; --wm is then implied)
# and the command with GDK_BACKEND=wayland and no X display. --scale gives
# mutter's monitor that scale factor, in its default (physical) layout.
# Exits with the command's status; everything started here is stopped.
set -u

wm=0
dbus=1
screen=1600x1200
wayland=""
scale=""
while [ $# -gt 0 ]; do
  case "$1" in
    --wm) wm=1 ;;
    --no-dbus) dbus=0 ;;
    --screen) shift; screen=${1:-} ;;
    --wayland) shift; wayland=${1:-} ;;
    --scale) shift; scale=${1:-} ;;
    --) shift; break ;;
    *) break ;;
  esac
  shift
done
if [ $# -eq 0 ]; then
  echo "usage: $0 [--wm] [--no-dbus] [--screen WxH] [--wayland weston|mutter|sway] [--scale N] [--] COMMAND [ARGS...]" >&2
  exit 2
fi

root=$(mktemp -d "${TMPDIR:-/tmp}/window-test.XXXXXX") || exit 1
pids=""
command_pid=""
# The processes this run started, other than the display, bus and window
# manager or compositor (and the compositor's own clients), in whatever
# session or group they went on to (the engine's helpers outlive the command
# for a moment): all carry its runtime folder in their environment. The
# search itself goes without it.
left_behind() {
  env -u XDG_RUNTIME_DIR sh -c 'grep -lsxz "XDG_RUNTIME_DIR=$1" /proc/[0-9]*/environ | cut -d/ -f3 | grep -vxF "$2"' \
    sh "$root/runtime" "$(printf '%s\n' $pids; for pid in $pids; do pgrep -P "$pid"; done)"
}
cleanup() {
  # They still write into the home folder as they end, so they go before it.
  tries=0
  while [ -n "$(left_behind)" ] && [ $tries -lt 100 ]; do
    tries=$((tries + 1))
    sleep 0.1
  done
  for pid in $(left_behind); do kill -KILL "$pid" 2>/dev/null; done
  for pid in $pids; do kill "$pid" 2>/dev/null; done
  for pid in $pids; do wait "$pid" 2>/dev/null; done
  rm -rf "$root"
}
trap cleanup EXIT
trap '[ -n "$command_pid" ] && kill "$command_pid" 2>/dev/null; exit 130' INT TERM

. "$(dirname "$0")/support/wait_until.sh"

# The window manager is up once it has claimed the screen.
window_manager_claimed_screen() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

# The compositor's socket: the only one in its runtime folder.
compositor_socket() {
  for socket in "${sway_runtime:-$XDG_RUNTIME_DIR}"/wayland-*; do
    [ -S "$socket" ] && echo "$socket" && return 0
  done
  return 1
}
compositor_listens() { compositor_socket >/dev/null; }

# Gives mutter's one monitor the scale factor $1 until mutter ends, through
# its display configuration on the bus (as the desktop's settings do).
scale_monitor() {
  display_config="--session --dest org.gnome.Mutter.DisplayConfig --object-path /org/gnome/Mutter/DisplayConfig"
  wait_until "mutter's display configuration" \
    gdbus call $display_config --method org.gnome.Mutter.DisplayConfig.GetCurrentState
  state=$(gdbus call $display_config --method org.gnome.Mutter.DisplayConfig.GetCurrentState) || return 1
  serial=$(printf '%s' "$state" | sed -n 's/^(uint32 \([0-9]*\),.*/\1/p')
  connector=$(printf '%s' "$state" | sed -n "s/^(uint32 [0-9]*, \[(('\([^']*\)'.*/\1/p")
  mode=$(printf '%s' "$state" | sed -n "s/^[^[]*\[([^[]*\[('\([^']*\)'.*/\1/p")
  # Method 1: for this session only.
  gdbus call $display_config --method org.gnome.Mutter.DisplayConfig.ApplyMonitorsConfig "$serial" 1 \
    "[(0, 0, $1, 0, true, [('$connector', '$mode', @a{sv} {})])]" "@a{sv} {}"
}

export HOME="$root/home"
export XDG_CONFIG_HOME="$root/config"
export XDG_DATA_HOME="$root/data"
export XDG_CACHE_HOME="$root/cache"
export XDG_RUNTIME_DIR="$root/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export NO_AT_BRIDGE=1

if [ -z "$wayland" ]; then
  unset WAYLAND_DISPLAY
  export GDK_BACKEND=x11
  # -noreset: by default the server resets as its last client leaves, and
  # refuses whoever connects meanwhile; the check for the window manager
  # below is such a client, and the window manager could come in just then.
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$root/display" >"$root/xvfb.log" 2>&1 &
  pids="$pids $!"
  wait_until --log "$root/xvfb.log" Xvfb test -s "$root/display"
  export DISPLAY=":$(cat "$root/display")"
fi

if [ $dbus -eq 1 ]; then
  # A bus that starts no services of its own: the desktop's portals and
  # accessibility bus are not under test, and would only slow the start and
  # outlive the run.
  cat >"$root/bus.conf" <<EOF
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=$root</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
  dbus-daemon --config-file="$root/bus.conf" --nofork --print-address=3 3>"$root/bus" >"$root/dbus.log" 2>&1 &
  pids="$pids $!"
  wait_until --log "$root/dbus.log" dbus-daemon test -s "$root/bus"
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$root/bus")
else
  DBUS_SESSION_BUS_ADDRESS="unix:path=$root/no-bus"
fi
export DBUS_SESSION_BUS_ADDRESS

# After the bus: mutter asks it for the session's services (and goes on
# without them).
if [ -n "$wayland" ]; then
  unset DISPLAY WAYLAND_DISPLAY
  case "$wayland" in
    weston)
      weston --backend=headless-backend.so --width="${screen%x*}" --height="${screen#*x}" \
        --idle-time=0 --no-config >"$root/compositor.log" 2>&1 & ;;
    mutter)
      mutter --headless --wayland --no-x11 --sm-disable \
        --virtual-monitor "$screen" >"$root/compositor.log" 2>&1 & ;;
    sway)
      printf 'output HEADLESS-1 resolution %s\nfor_window [app_id=".*"] floating enable\n' "$screen" >"$root/sway.conf"
      # sway refuses to run as root: as root (CI) it runs as nobody, in a
      # runtime folder of its own, and root's clients reach its socket there.
      as_user=""
      sway_runtime=$XDG_RUNTIME_DIR
      if [ "$(id -u)" -eq 0 ]; then
        as_user="setpriv --reuid=nobody --regid=nogroup --clear-groups"
        sway_runtime="$root/sway-runtime"
        mkdir -m 700 "$sway_runtime" && chown nobody:nogroup "$sway_runtime"
        chmod 711 "$root"
        chmod 644 "$root/sway.conf"
      fi
      XDG_RUNTIME_DIR="$sway_runtime" HOME="$sway_runtime" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_RENDERER=pixman $as_user sway --config "$root/sway.conf" >"$root/compositor.log" 2>&1 &
      ;;
    *) echo "$0: unknown compositor: $wayland" >&2; exit 2 ;;
  esac
  pids="$pids $!"
  wait_until --log "$root/compositor.log" "$wayland" compositor_listens
  socket=$(compositor_socket)
  # Clients look for it in their runtime folder, and the engine's sandbox
  # lets its web processes reach it only there.
  [ "$(dirname "$socket")" = "$XDG_RUNTIME_DIR" ] || ln -s "$socket" "$XDG_RUNTIME_DIR/$(basename "$socket")"
  export GDK_BACKEND=wayland WAYLAND_DISPLAY="$(basename "$socket")"
  if [ -n "$scale" ]; then
    [ "$wayland" = mutter ] || { echo "$0: --scale needs mutter" >&2; exit 2; }
    scale_monitor "$scale" >>"$root/compositor.log" 2>&1 || { echo "$0: mutter took no scale $scale" >&2; exit 1; }
  fi
elif [ $wm -eq 1 ]; then
  openbox --sm-disable >"$root/openbox.log" 2>&1 &
  pids="$pids $!"
  wait_until --log "$root/openbox.log" openbox window_manager_claimed_screen
fi

# In the background, so that a stop signal is handled at once, not after the
# command has ended.
"$@" &
command_pid=$!
wait "$command_pid"
status=$?
exit $status
