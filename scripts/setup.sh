#!/usr/bin/env bash
# Usage: scripts/setup.sh [--windows | --windows-tools] [--sanitizers] [--bench]
# Sets this Debian 12 machine up for Quadrafit: installs the packages the
# Linux edition needs to build, run and test, and for the extra parts
#   --windows     the mingw-w64 tool chain, Wine and the tools the Windows
#                 tests drive it with, then builds the static Windows
#                 libraries from Debian's source packages into build-win/deps
#   --windows-tools  the same without building the libraries (a release
#                 builds its own)
#   --sanitizers  clang with its sanitizer and fuzzer runtimes, and
#                 clang-format, for the asan, tsan and fuzz presets and the
#                 layout check
#   --bench       libvips and ImageMagick, which the benchmark compares with
# Only what is missing is installed, as root or through sudo; safe to run
# again. Builds and tests come from the presets (CMakePresets.json).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=lib/apt-need.sh
. "$repo/scripts/lib/apt-need.sh"

packages=(
  build-essential cmake pkg-config git
  qt6-base-dev qt6-svg-dev qt6-image-formats-plugins
  libjpeg62-turbo-dev libspng-dev libtiff-dev zlib1g-dev libgtest-dev
  fonts-ipafont-gothic fonts-dejavu-core fonts-dejavu-extra
  qt6-qpa-plugins desktop-file-utils libglib2.0-bin binutils python3-fonttools
)
windows=false
for option in "$@"; do
  case $option in
    --windows | --windows-tools)
      [ "$option" = --windows-tools ] || windows=true
      packages+=(g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 nasm libz-mingw-w64-dev googletest
        wine64 fonts-wine xvfb xauth xdotool liblnk-utils libjpeg-turbo-progs python3)
      ;;
    --sanitizers) packages+=(clang libclang-rt-14-dev clang-format) ;;
    --bench) packages+=(libvips-dev imagemagick) ;;
    *)
      echo "usage: $0 [--windows | --windows-tools] [--sanitizers] [--bench]" >&2
      exit 2
      ;;
  esac
done

qf_need_packages "${packages[@]}"
if $windows; then
  "$repo/scripts/lib/windows-deps.sh" "$repo/build-win"
fi
