#!/usr/bin/env bash
# Renders the windows' pictures for the Windows edition from their SVG
# sources, at the pixel sizes the windows show them, into ui/win32/pictures/.
# Run it after changing an SVG and commit the PNGs; the build embeds them.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/apt-need.sh
qf_need_packages librsvg2-bin

out=ui/win32/pictures
mkdir -p "$out"
# name, width, height: the lamps are 13 x 13; the information picture is
# stretched to its 46 x 46 frame without keeping its proportions.
while read -r name width height; do
  rsvg-convert --width "$width" --height "$height" --output "$out/$name.png" "ui/pictures/$name.svg"
done <<'LIST'
lamp_lit 13 13
lamp_unlit 13 13
information 46 46
LIST
