#!/usr/bin/env bash
# Runs one whole-program test under its own virtual X server (1920x1080x24, or the screen that
# LUMADESK_XVFB_SCREEN names, e.g. 1366x768x24).
set -u
home=$1; shift
rm -rf "$home"; mkdir -p "$home/data" "$home/config" "$home/cache" "$home/runtime"
chmod 700 "$home/runtime"
export XDG_RUNTIME_DIR="$home/runtime"
exec xvfb-run -a -s "-screen 0 ${LUMADESK_XVFB_SCREEN:-1920x1080x24} -nolisten tcp" "$@"
