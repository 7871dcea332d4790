#!/usr/bin/env bash
# Resident memory of the whole program with a 4K synthetic camera at 30 fps: the peak over the
# first seconds (start-up) beside the resident size once it runs steadily.
#   bench/startup_memory.sh <build dir> [seconds, default 20] [height, default 2160]
# Needs xvfb-run. Prints: peak (VmHWM), resident at the end, their ratio, and the samples.
# Run beside other instances of the program: XDG_RUNTIME_DIR=<a folder of its own> (the single
# instance lock lives there; a second instance would end at once).
# Measured 2026-12-18 on an 8-core AMD EPYC (family 25) under KVM shared with other builds and
# benchmarks (load average 17-32), Release, taskset -c 2,3, five runs each:
#   peak 328 MB in every run, at the end 276-302 MB, peak / steady 1.08-1.19.
#   The program before its screen pictures were made on a worker of their own (one 4K frame
#   buffer fewer, the picture shrunk in the camera thread and scaled again while painting):
#   peak 299-324 MB, at the end 252-276 MB, peak / steady 1.08-1.22.
# The second 4K frame buffer (25 MB) is the price of a camera thread that hands its frame over
# without copying it or waiting for the picture to be made.
set -euo pipefail
build=$(cd "${1:?build dir}" && pwd)
seconds=${2:-20}
height=${3:-2160}
width=$((height * 16 / 9))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '[camera]\nname = Bench 4K\nsizes = %dx%d\nfps = 30\n' "$width" "$height" > "$work/cameras.txt"
mkdir -p "$work/data/lumadesk/ini"
printf '[cameraresolution]\nwidth=%d\nheight=%d\n' "$width" "$height" > "$work/data/lumadesk/ini/application.ini"
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
export LUMADESK_TEST_CAMERAS="$work/cameras.txt"
xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  "$0/bin/lumadesk" >/dev/null 2>&1 &
  pid=$!
  samples=""
  for i in $(seq 1 $(($1 * 2))); do
    sleep 0.5
    rss=$(awk "/^VmRSS:/ {print \$2}" /proc/$pid/status 2>/dev/null || echo 0)
    samples="$samples $((rss / 1024))"
  done
  hwm=$(awk "/^VmHWM:/ {print \$2}" /proc/$pid/status)
  rss=$(awk "/^VmRSS:/ {print \$2}" /proc/$pid/status)
  kill -TERM $pid
  wait $pid || true
  echo "peak resident (VmHWM): $((hwm / 1024)) MB"
  echo "resident at the end:   $((rss / 1024)) MB"
  awk -v a="$hwm" -v b="$rss" "BEGIN { printf \"peak / steady:         %.2f\n\", a / b }"
  echo "samples every 0.5 s (MB):$samples"
' "$build" "$seconds"
