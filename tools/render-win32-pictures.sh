#!/usr/bin/env bash
# Renders the windows' pictures for the Windows edition from their SVG
# sources into ui/win32/pictures/NAME_SIDE.png, one square rendering for each
# display scale that Windows offers up to 400 %, at the size the windows show
# them there (the size at 96 DPI scaled and rounded as the windows round).
# At any other scale the program reduces the next larger rendering, so no
# picture is ever enlarged below 400 %. Run it after changing an SVG and
# commit the PNGs; the build embeds every PNG of that folder.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/apt-need.sh
qf_need_packages librsvg2-bin

out=ui/win32/pictures
mkdir -p "$out"
rm -f "$out"/*.png
# name and side at 96 DPI: the lamps are 13 x 13; the information picture is
# stretched to its 46 x 46 frame without keeping its proportions.
while read -r name side; do
  for percent in 100 125 150 175 200 250 300 400; do
    scaled=$(((side * percent + 50) / 100))
    rsvg-convert --width "$scaled" --height "$scaled" --output "$out/${name}_$scaled.png" \
      "ui/pictures/$name.svg"
  done
done <<'LIST'
lamp_lit 13
lamp_unlit 13
information 46
LIST
