#!/usr/bin/env bash
# Builds and runs the benchmark: ours against libvips, ImageMagick and bare
# libjpeg-turbo. Arguments go to qf_bench (for instance a folder of photos).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh libvips-dev imagemagick
exec build/qf_bench "$@"
