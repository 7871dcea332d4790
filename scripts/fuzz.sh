#!/usr/bin/env bash
# Builds the libFuzzer targets in a build tree of their own (clang 14, address and undefined-
# behaviour sanitizers) and runs each for a bounded time with a fixed seed, starting from its seed
# corpus in tests/fuzz/corpus/<target>. New inputs go to <build dir>/fuzz-work, never into the
# source tree; an input that breaks a target is kept there as crash-* and the script fails. Targets
# run side by side, as many as there are cores (FUZZ_JOBS sets another number).
#   scripts/fuzz.sh [seconds per target (30)] [build dir (build-fuzz)] [target...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
dir=${2:-$root/build-fuzz}
shift $(( $# > 2 ? 2 : $# ))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(wifireplies wifipicture wifiblocks kinoscribe settings h264sps)
fi

CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$dir" -G Ninja -DLUMADESK_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" --parallel "${FUZZ_BUILD_JOBS:-$(nproc)}"

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
# One target a core at a time, each for its full time; the summaries follow in the targets' order.
jobs=${FUZZ_JOBS:-$(nproc)}
run_target() {
  local t=$1 work=$dir/fuzz-work/$1
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/artifacts" "$work/tmp"
  # A target's temporary files stay in its work folder, also when a crash leaves them.
  if TMPDIR="$work/tmp" "$dir/tests/fuzz/fuzz_$t" -seed=1 -max_total_time="$seconds" -max_len=4096 -timeout=60 \
      -rss_limit_mb=2048 -malloc_limit_mb=16 -print_final_stats=1 \
      -artifact_prefix="$work/artifacts/" "$work/corpus" "$root/tests/fuzz/corpus/$t" \
      >"$work/log.txt" 2>&1; then
    echo 0 >"$work/status"
  else
    echo 1 >"$work/status"
  fi
}
running=0
for t in "${targets[@]}"; do
  echo "fuzz: $t for ${seconds} s"
  run_target "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait
failed=()
for t in "${targets[@]}"; do
  work=$dir/fuzz-work/$t
  echo "fuzz: $t"
  if [ "$(cat "$work/status" 2>/dev/null)" != 0 ]; then
    failed+=("$t")
    tail -n 60 "$work/log.txt"
  fi
  grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|Done)" "$work/log.txt" || true
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: failures in ${failed[*]}; inputs in $dir/fuzz-work/<target>/artifacts" >&2
  exit 1
fi
echo "fuzz: all targets passed"
