#!/usr/bin/env bash
# Runs one whole-program test under its own virtual X server (1920x1080x24, or the screen that
# LUMADESK_XVFB_SCREEN names, e.g. 1366x768x24), on the xcb platform whatever the caller's
# environment says (an offscreen or Wayland setting would bypass the server).
set -u
home=$1; shift
rm -rf "$home"; mkdir -p "$home/data" "$home/config" "$home/cache" "$home/runtime"
chmod 700 "$home/runtime"
export XDG_RUNTIME_DIR="$home/runtime"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS \
  QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI

# The server picks a free display number itself (-displayfd): tests started side by side never
# race for one, as xvfb-run -a's probing does. A cookie keeps other users' clients out; the
# server takes every cookie of its file, the clients look theirs up by display.
auth="$home/runtime/Xauthority"
: >"$auth"
cookie=$(mcookie)
xauth -q -f "$auth" add :0 . "$cookie"
fifo="$home/runtime/displayfd"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${LUMADESK_XVFB_SCREEN:-1920x1080x24}" -nolisten tcp -auth "$auth" \
  3>"$fifo" >"$home/xvfb.log" 2>&1 &
server=$!
display=
read -r -t 120 display <"$fifo" || true
if [ -z "$display" ]; then
  echo "run-xvfb: the X server did not start:" >&2
  cat "$home/xvfb.log" >&2
  kill "$server" 2>/dev/null
  exit 1
fi
export DISPLAY=":$display" XAUTHORITY="$auth"
xauth -q -f "$auth" add "$DISPLAY" . "$cookie"

# The test takes this shell's place, so that it gets each signal as the test runner sends it (an
# asynchronous command of a script would ignore SIGINT, and so would the programs it starts); a
# watcher ends the server once the test has ended.
test_pid=$$
# tail waits for the test in one process; a loop of sleep commands would start one a second for
# every test running, each a fork and exec.
( trap '' INT TERM HUP
  tail --pid="$test_pid" -f /dev/null
  kill "$server" 2>/dev/null ) </dev/null >/dev/null 2>&1 &
exec "$@"
