#!/usr/bin/env bash
# Usage: tools/make-windows-icon.sh
# Makes app/win32/quadrafit.ico, the Windows program icon, from the same
# picture as the Linux edition's, ui/pictures/icon.svg. The .ico is kept in
# the repository, so that building the Windows edition needs neither tool;
# run this again after changing the picture.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/lib/apt-need.sh"
qf_need_packages librsvg2-bin icoutils

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sizes=(16 24 32 48 256)
for size in "${sizes[@]}"; do
  rsvg-convert --width "$size" --height "$size" -o "$work/$size.png" "$root/ui/pictures/icon.svg"
done
# Small sizes as bitmaps, which every Windows reads; 256 as PNG, as Windows
# itself stores its large icons.
small=()
for size in "${sizes[@]::4}"; do small+=("$work/$size.png"); done
icotool --create --output="$root/app/win32/quadrafit.ico" "${small[@]}" --raw="$work/256.png"
echo "wrote app/win32/quadrafit.ico"
