#!/usr/bin/env bash
# Installs what is missing, builds, checks the formatting, runs every test and a short benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh

git ls-files -z '*.cpp' '*.h' 2>/dev/null | xargs -0 -r clang-format --dry-run -Werror

export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300
./build/bench/dorv_bench --benchmark_min_time=0.01 >/dev/null
echo "benchmarks ran"
