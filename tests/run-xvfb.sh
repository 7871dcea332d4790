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
exec xvfb-run -a -s "-screen 0 ${LUMADESK_XVFB_SCREEN:-1920x1080x24} -nolisten tcp" "$@"
