#!/usr/bin/env bash
# Builds and runs the benchmark: ours against libvips, ImageMagick and bare
# libjpeg-turbo. Arguments go to qf_bench (for instance a folder of photos).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/parallel.sh
scripts/setup.sh --bench
cmake --workflow --preset release >/dev/null
exec build/qf_bench "$@"
