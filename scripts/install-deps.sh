#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the package need, and the locales the
# tests switch to; quiet and quick when all are there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format file
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n qt6-multimedia-dev qt6-charts-dev libqt6opengl6-dev
  qt6-webengine-dev libqt6webenginecore6-bin qt6-svg-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good libgl-dev libssl-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core
  desktop-file-utils appstream lintian locales
)
# A comma locale and an 8-bit Cyrillic one, as /etc/locale.gen and `locale -a` name them.
locales=("ru_RU.UTF-8 UTF-8:ru_RU.utf8" "ru_RU.KOI8-R KOI8-R:ru_RU.koi8r")

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

generate=0
available="$(locale -a 2>/dev/null)"
for entry in "${locales[@]}"; do
  line="${entry%%:*}"
  name="${entry##*:}"
  grep -qx "$name" <<<"$available" && continue
  # Named in locale.gen, so the locales package keeps it when it generates its list again.
  grep -qx "$line" /etc/locale.gen 2>/dev/null || echo "$line" | $sudo tee -a /etc/locale.gen >/dev/null
  generate=1
done
if [ "$generate" -eq 1 ]; then
  echo "Generating locales"
  $sudo locale-gen >/dev/null
fi
