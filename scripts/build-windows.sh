#!/usr/bin/env bash
# Usage: scripts/build-windows.sh [BUILD_DIR]
# Cross-builds the Windows edition on Debian 12 into BUILD_DIR (default
# build-win): installs the tool chain, builds the static libraries it links
# (scripts/windows-deps.sh), configures with cmake/toolchain-mingw64.cmake
# and builds the program and the test programs. Run the tests under Wine
# with: ctest --test-dir BUILD_DIR
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$scripts")
build=${1:-$repo/build-win}

# shellcheck source=apt-need.sh
. "$scripts/apt-need.sh"
qf_need_packages cmake make g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 nasm \
  libz-mingw-w64-dev googletest wine64 fonts-wine

"$scripts/windows-deps.sh" "$build"
cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/toolchain-mingw64.cmake" >/dev/null
cmake --build "$build" -j"$(nproc)"
