#!/usr/bin/env bash
# Builds the whole tree with the address and undefined-behaviour sanitizers (clang) into
# build-asan/ and runs every test there; any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/install-clang.sh

# Lean: unoptimised (most of a test's time is in Qt and the sanitizer runtime anyway), line
# tables only, no benchmarks. Its own build type, so no other optimisation level is added.
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
linker="-fsanitize=address,undefined -fuse-ld=lld"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [ ! -f build-asan/build.ninja ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Sanitize \
    -DCMAKE_CXX_COMPILER=clang++ -DDORV_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_CXX_FLAGS_SANITIZE="-O0 -g1 -DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS="$linker" -DCMAKE_SHARED_LINKER_FLAGS="$linker" \
    -DCMAKE_MODULE_LINKER_FLAGS="$linker" "${launcher[@]}"
fi
cmake --build build-asan --parallel "${SANITIZE_BUILD_JOBS:-$(nproc)}"

# Qt keeps much of its memory to the end on purpose, so leaks are not looked for. The web
# engine's own code deletes objects by sizes of its own; in ours the warnings catch that.
export ASAN_OPTIONS="detect_leaks=0:new_delete_type_mismatch=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-asan --output-on-failure --parallel "${SANITIZE_JOBS:-$(nproc)}" \
  --timeout 300
echo "sanitizers found nothing"
