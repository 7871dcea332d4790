#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs every test, then builds the fuzz targets (clang) and runs each for 30 s.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build-test" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMADESK_SANITIZE=ON
cd "$root/build-test"
# Half again as many tests as cores: the whole-program tests spend part of their time waiting.
ctest --output-on-failure --parallel "$(( $(nproc) * 3 / 2 ))" "$@"
"$root/scripts/fuzz.sh" "${LUMADESK_FUZZ_SECONDS:-30}" "$root/build-fuzz"
