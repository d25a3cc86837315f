#!/usr/bin/env bash
# Installs what Quadrafit needs to build, run and test on Debian 12, and any
# further packages named as arguments, then builds it into build/. Safe to
# run again.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-svg-dev qt6-image-formats-plugins
  libjpeg62-turbo-dev libspng-dev libtiff-dev zlib1g-dev libgtest-dev
  fonts-ipafont-gothic fonts-dejavu-core fonts-dejavu-extra
  qt6-qpa-plugins desktop-file-utils libglib2.0-bin binutils python3-fonttools
)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"
