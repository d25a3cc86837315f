#!/usr/bin/env bash
# Usage: tools/windows-progress-screenshot.sh [BUILD_WIN_DIR [LINUX_BUILD_DIR [OUT.png [PERCENT]]]]
# Takes the README's picture of quadrafit.exe's progress window under Wine
# (defaults: build-win, build, docs/progress-window-windows.png): a batch of
# 12-megapixel photos made by the Linux build's qf_make_samples keeps the
# window up long enough to photograph it half way. PERCENT is the display
# scale (a whole number, 100 by default: 150 is 144 DPI).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
win=$(cd "${1:-$repo/build-win}" && pwd)
linux=$(cd "${2:-$repo/build}" && pwd)
out=${3:-$repo/docs/progress-window-windows.png}
percent=${4:-100}
[[ $percent =~ ^[1-9][0-9]*$ ]] || { echo "error: not a percentage: $percent" >&2; exit 2; }
# scaled PIXELS: pixels at 100 % at this scale, rounded as the program rounds.
scaled() { echo $((($1 * percent + 50) / 100)); }
# A prefix keeps its DPI: another scale gets a prefix of its own.
prefix_dir=$win
[ "$percent" = 100 ] || prefix_dir=${TMPDIR:-/tmp}/quadrafit-progress-screenshot-$percent

# shellcheck source=../scripts/lib/wine-env.sh
. "$repo/scripts/lib/wine-env.sh" "$prefix_dir"
# shellcheck source=../scripts/lib/apt-need.sh
. "$repo/scripts/lib/apt-need.sh"
qf_need_packages imagemagick
qf_wine_prefix
qf_wine_fonts
qf_wine_dpi $((96 * percent / 100))
qf_xvfb

work=$prefix_dir/progress-screenshot
rm -rf "$work"
mkdir -p "$work/program" "$work/photos"
cp "$win/quadrafit.exe" "$work/program/"
printf '%s\r\n' Quadrafit "Set up Files" "[1]" Power=0 H=600 W=800 Color=0 >"$work/program/QF.ini"
"$linux/qf_make_samples" "$work/samples" >/dev/null
args=()
for i in $(seq -w 1 60); do
  cp "$work/samples/landscape.jpg" "$work/photos/photo_$i.jpg"
  args+=("Z:${work//\//\\}\\photos\\photo_$i.jpg")
done

qf_wine "$work/program/quadrafit.exe" -1 "${args[@]}" &
pid=$!
# The window is 242 x 76 at 100 %, centred on the screen; wait until it is
# drawn, then a moment more so that the bar has moved on.
width=$(scaled 242)
height=$(scaled 76)
geometry=$(xdotool getdisplaygeometry)
left=$(((${geometry% *} - width) / 2))
top=$(((${geometry#* } - height) / 2))
for _ in $(seq 1 300); do
  import -window root -crop "${width}x$height+$left+$top" +repage "$work/shot.png"
  [ "$(convert "$work/shot.png" -format '%[fx:standard_deviation > 0.05]' info:)" = 1 ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
sleep 1.5
import -window root -crop "${width}x$height+$left+$top" +repage "$out"
wait "$pid"
echo "wrote $out"
