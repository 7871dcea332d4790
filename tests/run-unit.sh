#!/usr/bin/env bash
# Runs one unit test with a fresh private home folder, on the offscreen platform whatever the
# caller's environment says.
set -u
home=$1; shift
rm -rf "$home"; mkdir -p "$home/data" "$home/config" "$home/cache" "$home/runtime"
chmod 700 "$home/runtime"
export XDG_RUNTIME_DIR="$home/runtime"
export QT_QPA_PLATFORM=offscreen
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR \
  QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI
exec "$@"
