#!/usr/bin/env bash
# Sets everything up, builds, and runs the whole test suite headless: the
# Linux edition, then the Windows edition cross-built and tested under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)"
scripts/test-windows.sh
