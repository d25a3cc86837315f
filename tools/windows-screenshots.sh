#!/usr/bin/env bash
# Usage: tools/windows-screenshots.sh QUADRAFIT_EXE OUT_DIR [PERCENT]
# Takes pictures of the Windows edition's settings window, its digits-only
# box and its information window under Wine, in a Wine desktop on Xvfb so
# that Wine draws the windows' frames itself, driven by the keyboard alone.
# Writes OUT_DIR/settings-window-windows.png, digits-only-box-windows.png and
# information-window-windows.png; with a display scale other than 100 %
# (PERCENT, a whole number: 150 is 144 DPI), the same names ending in
# -PERCENT, for example settings-window-windows-150.png.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
mkdir -p "$2"
out=$(cd "$2" && pwd)
percent=${3:-100}
[[ $percent =~ ^[1-9][0-9]*$ ]] || { echo "error: not a percentage: $percent" >&2; exit 2; }
dpi=$((96 * percent / 100))
suffix=
[ "$percent" = 100 ] || suffix=-$percent
# scaled PIXELS: pixels at 100 % at this scale, rounded as the program rounds.
scaled() { echo $((($1 * percent + 50) / 100)); }
# The Wine prefix is kept between runs, outside the pictures' folder; one
# for each scale, since a prefix keeps its DPI.
work=${TMPDIR:-/tmp}/quadrafit-screenshots$suffix

# shellcheck source=../scripts/lib/wine-env.sh
. "$repo/scripts/lib/wine-env.sh" "$work"
# shellcheck source=../scripts/lib/apt-need.sh
. "$repo/scripts/lib/apt-need.sh"
qf_need_packages xdotool imagemagick
qf_wine_prefix && qf_wine_fonts && qf_wine_dpi "$dpi" && qf_xvfb
# Wine links Japanese glyphs into regular Tahoma but not into Wine's own
# Tahoma Bold, the face of title bars, where "エラー" would show as boxes.
# Without that file Wine draws titles from the regular face.
rm -f "$WINEPREFIX/drive_c/windows/Fonts/tahomabd.ttf"

program=$work/program
rm -rf "$program"
mkdir -p "$program"
cp "$exe" "$program/quadrafit.exe"
printf '%s\r\n' Quadrafit "Set up Files" \
  "[1]" Power=0 H=600 W=800 Color=0 \
  "[2]" Power=1 H=480 W=640 Color=1 \
  "[3]" Power=0 H=1080 W=1920 Color=0 >"$program/QF.ini"

width=$(scaled 640)
height=$(scaled 480)
qf_wine explorer "/desktop=quadrafit,${width}x$height" "$program/quadrafit.exe" &
pid=$!
desktop=
for _ in $(seq 1 100); do
  desktop=$(xdotool search --name '^quadrafit - Wine desktop$' 2>/dev/null | head -n1) && [ -n "$desktop" ] && break
  sleep 0.2
done
[ -n "$desktop" ] || { echo "error: no Wine desktop came up" >&2; exit 1; }
sleep 3
# A click on the settings window's title bar (the window is centred in the
# desktop) makes it the active window, whose first size field has the focus.
xdotool mousemove "$(scaled 320)" "$(scaled 72)" click 1
sleep 0.5

# shoot NAME: the desktop's windows, cut free of its background.
shoot() {
  sleep 1.5
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop "${width}x$height+0+0" +repage -fuzz 2% -trim +repage \
    "$out/${1%.png}$suffix.png"
  echo "wrote $out/${1%.png}$suffix.png"
}
shoot settings-window-windows.png
# The focus starts in the first size field: a letter brings up the box.
xdotool key a
shoot digits-only-box-windows.png
xdotool key Return
sleep 0.5
# The ten free size fields (preset 2's are locked) and the close button
# later comes the inf button.
xdotool key --delay 50 Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab space
shoot information-window-windows.png
xdotool key Return
sleep 0.5
xdotool key Escape
wait "$pid" || true
qf_wine_wait
