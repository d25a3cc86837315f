#!/usr/bin/env bash
# Sets everything up, builds, and runs the whole test suite headless: the
# Linux edition, then the Windows edition cross-built and tested under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/parallel.sh
scripts/setup.sh --windows
cmake --workflow --preset linux
cmake --workflow --preset windows
