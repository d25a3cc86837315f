#!/usr/bin/env bash
# Usage: tools/windows-screenshots.sh QUADRAFIT_EXE OUT_DIR
# Takes pictures of the Windows edition's settings window, its digits-only
# box and its information window under Wine, in a Wine desktop on Xvfb so
# that Wine draws the windows' frames itself, driven by the keyboard alone.
# Writes OUT_DIR/settings-window-windows.png, digits-only-box-windows.png and
# information-window-windows.png.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
mkdir -p "$2"
out=$(cd "$2" && pwd)
# The Wine prefix is kept between runs, outside the pictures' folder.
work=${TMPDIR:-/tmp}/quadrafit-screenshots

# shellcheck source=../scripts/lib/wine-env.sh
. "$repo/scripts/lib/wine-env.sh" "$work"
# shellcheck source=../scripts/lib/apt-need.sh
. "$repo/scripts/lib/apt-need.sh"
qf_need_packages xdotool imagemagick
qf_wine_prefix && qf_wine_fonts && qf_xvfb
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

qf_wine explorer /desktop=quadrafit,640x480 "$program/quadrafit.exe" &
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
xdotool mousemove 320 72 click 1
sleep 0.5

# shoot NAME: the desktop's windows, cut free of its background.
shoot() {
  sleep 1.5
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop 640x480+0+0 +repage -fuzz 2% -trim +repage "$out/$1"
  echo "wrote $out/$1"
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
