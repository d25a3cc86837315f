#!/usr/bin/env bash
# Usage: tests/release/smoke_test.sh DIST_DIR
# Tries the downloads in DIST_DIR as a user would, each unpacked into a
# fresh folder: the sums check; the Windows zip's quadrafit.exe converts two
# pictures under Wine (an output each, exit status 0); the Linux tarball's
# install.sh installs into a scratch home without building (no cmake to be
# found), the installed program converts a picture, and uninstall.sh leaves
# only QF.ini behind. Ends with "release smoke: N passed, N failed".
set -uo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 DIST_DIR" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
dist=$(cd "$1" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quadrafit-smoke.XXXXXX")
zip=$(ls "$dist"/quadrafit-*-windows-x64.zip)
tarball=$(ls "$dist"/quadrafit-*-linux-x86_64.tar.gz)

# shellcheck source=../support/wine_session.sh
. "$repo/tests/support/wine_session.sh" "$scratch" python3 || exit 1
# wine_session's cleanup ends Wine and Xvfb; the scratch folder goes after.
trap 'qf_wine_cleanup; rm -rf "$scratch"' EXIT

sums_hold() { (cd "$dist" && sha256sum --quiet -c SHA256SUMS); }
check "the sums in SHA256SUMS hold" sums_hold

pictures=$scratch/pictures
mkdir -p "$pictures"
python3 "$repo/tests/app/win32/make_test_pictures.py" "$pictures" 333 222 >/dev/null
# Preset 1: 600 high, 800 wide, white.
presets() {
  printf '%s\r\n' Quadrafit "Set up Files" "[1]" Power=0 H=600 W=800 Color=0 >"$1/QF.ini"
}
is_jpeg() { [ "$(head -c 3 "$1" 2>/dev/null | od -An -tx1 | tr -d ' ')" = ffd8ff ]; }
windows_path() { local p=$1; echo "Z:${p//\//\\}"; }

# --- The Windows download.
windows=$scratch/windows
python3 -m zipfile -e "$zip" "$windows"
listed() { (cd "$1" && find . -type f | sort | tr '\n' ' '); }
check "the zip holds quadrafit.exe, LICENSE, the notices and README.txt" \
  [ "$(listed "$windows")" = "./LICENSE ./README.txt ./THIRD-PARTY-NOTICES.txt ./quadrafit.exe " ]
# Notepad's: a byte order mark, and a carriage return ending every line.
notepad_text() { [ "$(head -c 3 "$1" | od -An -tx1 | tr -d ' ')" = efbbbf ] && ! grep -q $'[^\r]$' "$1"; }
check "the zip's README.txt is UTF-8 with a BOM and CRLF line ends" notepad_text "$windows/README.txt"
presets "$windows"
qf_wine "$windows/quadrafit.exe" -1 "$(windows_path "$pictures/png_colours.png")" \
  "$(windows_path "$pictures/bmp_colours.bmp")" >"$scratch/windows.log" 2>&1
status=$?
check "quadrafit.exe from the zip converts two pictures (exit status $status)" [ "$status" -eq 0 ]
for picture in png_colours.png bmp_colours.bmp; do
  check "$picture gave a JPEG under Wine" is_jpeg "$pictures/${picture%.*}_600-800.jpg"
done
rm -f "$pictures"/*.jpg

# --- The Linux download, installed into a scratch home from a folder with
# no sources or build beside it, and with no cmake to build with.
linux=$scratch/unpacked
mkdir -p "$linux"
tar -xzf "$tarball" -C "$linux"
top=$(basename "$tarball" .tar.gz)
check "the tarball holds one folder, $top" [ "$(ls -A "$linux")" = "$top" ]
no_cmake=$scratch/no-cmake
mkdir -p "$no_cmake"
printf '#!/bin/sh\necho "cmake was called: $*" >&2\nexit 1\n' >"$no_cmake/cmake"
chmod +x "$no_cmake/cmake"
home=$scratch/home
mkdir -p "$home"
prefix=$home/.local/opt/quadrafit
as_user() { env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" PATH="$no_cmake:$PATH" "$@"; }
install_download() { as_user "$linux/$top/install.sh" >"$scratch/install.log" 2>&1; }
check "install.sh installs without building" install_download
for file in "$prefix/quadrafit" "$prefix/fonts/QuadrafitGothic.ttf" \
  "$home/.local/share/applications/quadrafit.desktop" \
  "$home/.local/share/icons/hicolor/scalable/apps/quadrafit.svg"; do
  check "installed ${file#"$home"/}" [ -f "$file" ]
done
presets "$prefix"
as_user env QT_QPA_PLATFORM=offscreen "$prefix/quadrafit" -1 "$pictures/gif_colours.gif" \
  >"$scratch/linux.log" 2>&1
status=$?
check "the installed program converts a picture (exit status $status)" [ "$status" -eq 0 ]
check "gif_colours.gif gave a JPEG" is_jpeg "$pictures/gif_colours_600-800.jpg"
as_user "$linux/$top/uninstall.sh" >>"$scratch/install.log" 2>&1
left=$(cd "$home" && find . \( -type f -o -type l \) | sort | tr '\n' ' ')
check "uninstall.sh leaves only QF.ini (left: $left)" [ "$left" = "./.local/opt/quadrafit/QF.ini " ]

# shellcheck disable=SC2154 # counted by checks.sh
if ((failed)); then
  for log in "$scratch"/*.log; do
    echo "--- $log"
    cat "$log"
  done
fi
checks_end "release smoke"
