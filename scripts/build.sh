#!/usr/bin/env bash
# Configures and builds one build tree: scripts/build.sh <build dir> [extra cmake args...]
# LUMADESK_JOBS limits the parallel compile jobs (default: the usable cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir" --parallel "${LUMADESK_JOBS:-$(nproc)}"
