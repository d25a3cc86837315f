#!/usr/bin/env bash
# Usage: peak_memory_under_wine.sh QUADRAFIT_EXE WORK_DIR
# Converts a TIFF of 1 megapixel and one of 100 with quadrafit.exe under
# Wine, headless under Xvfb, and checks that the larger one's peak resident
# memory exceeds the smaller one's by less than the box and a few MiB: the
# file is read and the frame decoded in bands of rows, never whole. Wine
# runs the program in the process it starts, whose peak Linux counts.
# Ends with "peak_memory_under_wine: N passed, N failed".
set -uo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 QUADRAFIT_EXE WORK_DIR" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../../.." && pwd)
exe=$1
mkdir -p "$2"
work=$(cd "$2" && pwd)

# shellcheck source=../../support/wine_session.sh
. "$repo/tests/support/wine_session.sh" "$work" python3:python3 || exit 1

memory=$work/peak-memory
rm -rf "$memory"
mkdir -p "$memory"
cp "$exe" "$memory/quadrafit.exe"
# Preset 1: a box 800 wide and 600 high.
printf '%s\r\n' Quadrafit "Set up Files" "[1]" Power=0 H=600 W=800 Color=0 >"$memory/QF.ini"
box_kib=$((800 * 600 * 4 / 1024))

# peak_kib PICTURE: converts the picture with preset 1 and prints the
# program's peak resident memory in KiB; fails when the program does.
peak_kib() {
  python3 - "$QF_WINE_LOADER" "$memory/quadrafit.exe" "Z:${1//\//\\}" <<'PY'
import resource, subprocess, sys
run = subprocess.run([sys.argv[1], sys.argv[2], "-1", sys.argv[3]], stdin=subprocess.DEVNULL, timeout=300)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
sys.exit(run.returncode)
PY
}

python3 "$here/write_large_tiff.py" "$memory/small.tif" 1000 1000 &&
  python3 "$here/write_large_tiff.py" "$memory/large.tif" 10000 10000
check "the TIFFs of 1 and 100 megapixels are written" test $? -eq 0
small=$(peak_kib "$memory/small.tif")
check "1 megapixel converts (peak ${small:-?} KiB)" test -s "$memory/small_600-800.jpg"
large=$(peak_kib "$memory/large.tif")
check "100 megapixels convert (peak ${large:-?} KiB)" test -s "$memory/large_600-800.jpg"
check "100 megapixels take less than the box and 4 MiB more than 1 megapixel" \
  test "${large:-0}" -gt 0 -a "${small:-0}" -gt 0 -a "${large:-0}" -le $((${small:-0} + box_kib + 4096))
rm -f "$memory"/*.tif

checks_end peak_memory_under_wine
