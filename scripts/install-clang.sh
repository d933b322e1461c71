#!/usr/bin/env bash
# Installs clang with its sanitizer and libFuzzer runtimes, the symbolizer and lld; quiet and
# quick when all are there. Debian's clang only recommends the runtimes, so they are named.
set -euo pipefail

packages=(clang libclang-rt-14-dev llvm-14 lld)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
