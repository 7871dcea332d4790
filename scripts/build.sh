#!/usr/bin/env bash
# Configures and builds one build tree: scripts/build.sh <build dir> [extra cmake args...]
# LUMADESK_JOBS limits the parallel compile jobs (default: the usable cores).
# Each step says what it does, and CMake's and Ninja's own progress shows as they go.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
jobs=${LUMADESK_JOBS:-$(nproc)}
if [ -f "$dir/build.ninja" ]; then
  echo "build: checking the configuration of $dir (CMake)"
else
  echo "build: configuring $dir (CMake)"
fi
start=$SECONDS
cmake -S "$root" -B "$dir" -G Ninja "$@"
echo "build: configured in $((SECONDS - start)) s; compiling with $jobs jobs (Ninja: [done/total])"
start=$SECONDS
cmake --build "$dir" --parallel "$jobs"
echo "build: built in $((SECONDS - start)) s"
