#!/usr/bin/env bash
# Runs one unit test with a fresh private home folder.
set -u
home=$1; shift
rm -rf "$home"; mkdir -p "$home/data" "$home/config" "$home/cache" "$home/runtime"
chmod 700 "$home/runtime"
export XDG_RUNTIME_DIR="$home/runtime"
exec "$@"
