#!/usr/bin/env bash
# Sets everything up, builds, and runs Quadrafit's main job: converts
# pictures into 800 x 600 JPEGs (preset 1). Give your own pictures as
# arguments, or it makes a few samples in ./samples.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/parallel.sh
scripts/setup.sh
cmake --workflow --preset release >/dev/null

if [ ! -f build/QF.ini ]; then
  # Preset 1: 600 high, 800 wide, white base colour.
  printf 'Quadrafit\r\nSet up Files\r\n[1]\r\nPower=0\r\nH=600\r\nW=800\r\nColor=0\r\n' > build/QF.ini
fi

pictures=("$@")
if [ ${#pictures[@]} -eq 0 ]; then
  mkdir -p samples
  build/qf_make_samples samples
  for p in samples/*; do
    # Leave out the results of an earlier run.
    [[ "$p" =~ _[0-9]+-[0-9]+\.jpg$ ]] || pictures+=("$p")
  done
fi

build/quadrafit -1 "${pictures[@]}"
echo "Done. The JPEGs stand beside the pictures, named <name>_<height>-<width>.jpg:"
for p in "${pictures[@]}"; do
  ls -l "${p%.*}_600-800.jpg" 2>/dev/null || true
done
