#!/usr/bin/env bash
# Installs what is missing, builds, checks the formatting, runs every test (the Debian package
# and its checks among them) and a short benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/locale.sh
bash scripts/install-deps.sh
bash scripts/build.sh

# Every C++ file of the tree; from a tarball (no .git) every one outside the build folders.
if [ -e .git ] && command -v git >/dev/null; then
  git ls-files -z '*.cpp' '*.h'
else
  find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0
fi | xargs -0 -r clang-format --dry-run -Werror

export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300
./build/bench/dorv_bench --benchmark_min_time=0.01 >/dev/null
echo "benchmarks ran"
