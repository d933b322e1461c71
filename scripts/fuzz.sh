#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address and undefined-behaviour sanitizers) into
# build-fuzz/ and runs each for the given seconds (default 30): scripts/fuzz.sh [seconds]
# [target...]. FUZZ_JOBS targets run at once (default 1). A crash, leak, undefined behaviour,
# a hang or an allocation over 256 MB fails the run and leaves the reproducer in the target's
# folder tests/fuzz/corpus/<target>/, where the ordinary tests replay it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/locale.sh

seconds="${1:-30}"
shift || true
jobs="${FUZZ_JOBS:-1}"

bash scripts/install-deps.sh
bash scripts/install-clang.sh

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [ ! -f build-fuzz/build.ninja ]; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DDORV_FUZZ=ON -DDORV_BUILD_TESTS=OFF -DDORV_BUILD_BENCH=OFF \
    "${launcher[@]}"
fi
cmake --build build-fuzz --target fuzz_all --parallel "${FUZZ_BUILD_JOBS:-$(nproc)}"

corpus="$PWD/tests/fuzz/corpus"
if [ $# -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets < <(find "$corpus" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)
fi

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
logs="$PWD/build-fuzz/fuzz-logs"
mkdir -p "$logs"

# New inputs go to a working copy; only reproducers land beside the checked-in seeds.
run_target() {
  local name="$1"
  local work="$PWD/build-fuzz/fuzz-work/$name"
  mkdir -p "$work"
  if "./build-fuzz/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 \
    -malloc_limit_mb=256 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$corpus/$name/" "$work" "$corpus/$name" >"$logs/$name.log" 2>&1; then
    echo "ok      $name ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$logs/$name.log" |
      grep -o '[0-9]*$') runs in ${seconds} s)"
  else
    echo "FAILED  $name: see $logs/$name.log"
    tail -n 40 "$logs/$name.log"
    return 1
  fi
}

failed=0
running=0
for name in "${targets[@]}"; do
  if [ ! -x "build-fuzz/fuzz/fuzz_$name" ]; then
    echo "no fuzz target $name"
    failed=1
    continue
  fi
  run_target "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
[ "$failed" -eq 0 ] && echo "fuzzing found nothing" || echo "fuzzing found problems"
exit "$failed"
