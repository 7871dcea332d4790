#!/usr/bin/env bash
# Runs the built program from a build tree.
set -euo pipefail
build=$1
exec "$build/bin/lumadesk"
