#!/usr/bin/env bash
# Usage: scripts/test-windows.sh [BUILD_DIR]
# Builds the Windows edition (scripts/build-windows.sh, default build-win)
# and runs all its tests under Wine, headless, in the build folder's own
# prefix on a display of Xvfb's. Prints how long each half took.
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$scripts")
build=${1:-$repo/build-win}

start=$EPOCHREALTIME
"$scripts/build-windows.sh" "$build"
built=$EPOCHREALTIME

# shellcheck source=wine-env.sh
. "$scripts/wine-env.sh" "$build"
# Installed once here, not by each end-to-end test as ctest runs them side by
# side: xdotool finds and closes the windows, lnkinfo reads the shortcuts back,
# djpeg compares the JPEGs.
qf_need_packages xdotool liblnk-utils libjpeg-turbo-progs python3
qf_wine_prefix
qf_xvfb
status=0
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" || status=$?
# The test runs leave Wine's server waiting for more; it is not needed now.
"$QF_WINESERVER" -k 2>/dev/null || true
tested=$EPOCHREALTIME

awk -v start="$start" -v built="$built" -v tested="$tested" 'BEGIN {
  printf "Windows edition: build %.0f s, tests under Wine %.0f s\n", built - start, tested - built
}'
exit "$status"
