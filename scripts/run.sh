#!/usr/bin/env bash
# Installs what is missing, builds the program and runs it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMADESK_BUILD_TESTS=OFF -DLUMADESK_BUILD_BENCH=OFF
exec "$root/scripts/demo.sh" "$root/build"
