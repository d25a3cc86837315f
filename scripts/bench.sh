#!/usr/bin/env bash
# Builds and runs the benchmark: ours against libvips, ImageMagick and bare
# libjpeg-turbo. Arguments go to qf_bench (for instance a folder of photos).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

packages=(libvips-dev imagemagick pkg-config)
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

# Reconfigure so that a build folder made before libvips-dev was there
# picks it up.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target qf_bench
exec build/qf_bench "$@"
