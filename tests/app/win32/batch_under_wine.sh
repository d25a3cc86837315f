#!/usr/bin/env bash
# Usage: batch_under_wine.sh QUADRAFIT_EXE LINUX_QUADRAFIT WORK_DIR
# Runs quadrafit.exe batches under Wine, headless under Xvfb, as Explorer's
# Send To would start them, and checks: the fitted JPEGs are written beside
# the pictures; for PNG, BMP and GIF pictures their bytes equal the Linux
# edition's for the same file and preset (JPEG pictures too, or within 1 per
# channel); paths with blanks and Japanese characters work; a failure shows
# the error box titled "Quadrafit" (found and closed with xdotool), says the
# same on standard error, leaves earlier outputs and ends with status 1.
# LINUX_QUADRAFIT may be missing: the comparisons are then skipped.
# Ends with "batch_under_wine: N passed, N failed".
set -uo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 QUADRAFIT_EXE LINUX_QUADRAFIT WORK_DIR" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../../.." && pwd)
exe=$1
linux=$2
mkdir -p "$3"
work=$(cd "$3" && pwd)

# shellcheck source=../../support/wine_session.sh
. "$repo/tests/support/wine_session.sh" "$work" xdotool:xdotool python3:python3 \
  djpeg:libjpeg-turbo-progs || exit 1

windows_path() { local p=$1; echo "Z:${p//\//\\}"; }

# The presets of both editions: 1 is 600 high, 800 wide, white; 2 is 480
# high, 640 wide, black; 3 has a height that is no number; 4 is 1200 high,
# 1600 wide, white.
write_settings() {
  printf '%s\r\n' Quadrafit "Set up Files" \
    "[1]" Power=0 H=600 W=800 Color=0 \
    "[2]" Power=0 H=480 W=640 Color=1 \
    "[3]" Power=0 H=6x0 W=800 Color=0 \
    "[4]" Power=0 H=1200 W=1600 Color=0 >"$1/QF.ini"
}

# A run that was cut short may have left its small disk mounted.
umount "$work/e2e/disk" 2>/dev/null
rm -rf "$work/e2e"
program=$work/e2e/program
mkdir -p "$program"
cp "$exe" "$program/quadrafit.exe"
write_settings "$program"

# run_windows LOG ARG...: runs quadrafit.exe; an error box that comes up is
# noted in LOG.box and closed. Returns the exit status.
run_windows() {
  local log=$1 pid status window
  shift
  rm -f "$log.box"
  qf_wine "$program/quadrafit.exe" "$@" >"$log.out" 2>"$log.err" &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    window=$(xdotool search --name '^Quadrafit$' 2>/dev/null | head -n1)
    if [ -n "$window" ]; then
      echo "$window" >"$log.box"
      sleep 0.5
      xdotool key --window "$window" Return 2>/dev/null
      # A key that does not reach the box: close it as the title bar would.
      sleep 2
      kill -0 "$pid" 2>/dev/null && xdotool windowactivate --sync "$window" key Return 2>/dev/null
      break
    fi
    sleep 0.2
  done
  wait "$pid"
  status=$?
  # What the program said, for a failure that was not asked for.
  [ -s "$log.err" ] && sed 's/^/  stderr: /' "$log.err"
  return $status
}

# --- The pictures: the same files for both editions, in folders of their own.
pictures=$work/e2e/pictures
mkdir -p "$pictures"
python3 "$here/make_test_pictures.py" "$pictures" 333 222
for f in png_rgba_red_half_alpha.png png_interlaced_red_over_blue.png \
  png_palette_left_red_right_transparent.png png_grey_alpha_quarter.png png_16bit_rgb_123456789abc.png \
  bmp_24bit_red_over_blue.bmp bmp_8bit_palette_red_over_blue.bmp bmp_top_down_red_over_blue.bmp \
  gif_left_red_right_transparent.gif gif_two_frames_red_then_blue.gif \
  gif_interlaced_red_over_blue_on_a_white_screen.gif gif_noise_fills_the_code_table_local_greys.gif \
  jpeg_420_gradient_37x29.jpg jpeg_progressive_red_over_blue_61x47.jpg jpeg_grey.jpg \
  jpeg_baseline_red_over_blue_64x48.jpg; do
  cp "$repo/tests/fixtures/pictures/$f" "$pictures/"
done
mkdir -p "$work/e2e/win" "$work/e2e/linux"
# A folder and a name with blanks and Japanese characters.
odd_folder="写真 フォルダ"
odd_name="海 の 写真.png"

have_linux=false
if [ -x "$linux" ]; then
  have_linux=true
  mkdir -p "$work/e2e/linux-program"
  cp "$linux" "$work/e2e/linux-program/quadrafit"
  write_settings "$work/e2e/linux-program"
  # A photo-like JPEG picture: the Linux edition's own output of the PNG.
  (cd "$pictures" && QT_QPA_PLATFORM=offscreen "$work/e2e/linux-program/quadrafit" -2 png_colours.png) &&
    mv "$pictures/png_colours_480-640.jpg" "$pictures/photo.jpg"
else
  echo "note: no Linux edition at '$linux': the byte comparisons are skipped"
fi

for side in win linux; do
  cp "$pictures"/* "$work/e2e/$side/"
  mkdir -p "$work/e2e/$side/$odd_folder"
  cp "$pictures/png_colours.png" "$work/e2e/$side/$odd_folder/$odd_name"
done

inputs=()
for f in "$work/e2e/win"/*.*; do inputs+=("$(basename "$f")"); done

# --- One batch with every picture, preset 1.
args=()
for f in "${inputs[@]}"; do args+=("$(windows_path "$work/e2e/win/$f")"); done
run_windows "$work/e2e/all" -1 "${args[@]}"
status=$?
check "batch of ${#inputs[@]} pictures ends with status 0 (was $status)" test "$status" -eq 0
check "batch of ${#inputs[@]} pictures shows no error box" test ! -e "$work/e2e/all.box"
missing=()
for f in "${inputs[@]}"; do
  [ -s "$work/e2e/win/${f%.*}_600-800.jpg" ] || missing+=("$f")
done
check "every picture has its fitted JPEG (missing: ${missing[*]:-none})" test ${#missing[@]} -eq 0

# --- Blanks and Japanese characters in the folder and the name, preset 2.
run_windows "$work/e2e/odd" -2 "$(windows_path "$work/e2e/win/$odd_folder/$odd_name")"
status=$?
check "a path with blanks and Japanese characters ends with status 0 (was $status)" test "$status" -eq 0
check "a path with blanks and Japanese characters gives its JPEG" \
  test -s "$work/e2e/win/$odd_folder/海 の 写真_480-640.jpg"

# --- The same JPEGs as the Linux edition.
# same_jpeg A B: the same bytes, or else pixels at most 1 apart, as two
# builds of libjpeg-turbo may decode the pictures.
same_jpeg() {
  cmp -s "$1" "$2" && return 0
  echo "  $1: bytes differ from the Linux edition's; comparing pixels"
  python3 - "$1" "$2" <<'PY'
import subprocess, sys
a, b = (subprocess.run(["djpeg", "-pnm", f], check=True, capture_output=True).stdout for f in sys.argv[1:3])
sys.exit(0 if len(a) == len(b) and max((abs(x - y) for x, y in zip(a, b)), default=0) <= 1 else 1)
PY
}
if $have_linux; then
  (cd "$work/e2e/linux" && QT_QPA_PLATFORM=offscreen "$work/e2e/linux-program/quadrafit" -1 "${inputs[@]}" &&
    cd "$odd_folder" && QT_QPA_PLATFORM=offscreen "$work/e2e/linux-program/quadrafit" -2 "$odd_name")
  check "the Linux edition converts the same pictures" test $? -eq 0
  for f in "${inputs[@]}" "$odd_folder/$odd_name"; do
    out="${f%.*}_600-800.jpg"
    [ "$f" = "$odd_folder/$odd_name" ] && out="${f%.*}_480-640.jpg"
    if [ "${f##*.}" = jpg ]; then
      check "$f: the same JPEG as the Linux edition's, or within 1 per channel" \
        same_jpeg "$work/e2e/win/$out" "$work/e2e/linux/$out"
    else
      check "$f: the same JPEG bytes as the Linux edition's" \
        cmp "$work/e2e/win/$out" "$work/e2e/linux/$out"
    fi
  done
fi

# --- Failures: the error box, standard error, status 1, earlier outputs kept.
rm -f "$work/e2e/win/png_colours_600-800.jpg" "$work/e2e/win/bmp_colours_600-800.jpg"
run_windows "$work/e2e/fail" -1 "$(windows_path "$work/e2e/win/png_colours.png")" \
  "$(windows_path "$work/e2e/win/missing.png")" "$(windows_path "$work/e2e/win/bmp_colours.bmp")"
status=$?
check "a missing picture ends with status 1 (was $status)" test "$status" -eq 1
check "a missing picture shows the error box titled Quadrafit" test -s "$work/e2e/fail.box"
check "a missing picture is named on standard error" \
  grep -q "^Quadrafit: ファイル Z:.*missing.png は開けません。" "$work/e2e/fail.err"
check "the picture before the failure is converted" test -s "$work/e2e/win/png_colours_600-800.jpg"
check "the picture after the failure is left alone" test ! -e "$work/e2e/win/bmp_colours_600-800.jpg"

rm -f "$work/e2e/win/photo_600-800.jpg"
run_windows "$work/e2e/preset" -3 "$(windows_path "$work/e2e/win/photo.jpg")"
status=$?
check "a size that is no number ends with status 1 (was $status)" test "$status" -eq 1
check "a size that is no number shows the error box" test -s "$work/e2e/preset.box"
check "a size that is no number gives its message" grep -qx "Quadrafit: ''6x0'' は整数ではありません." "$work/e2e/preset.err"
check "nothing is converted after a bad preset" test ! -e "$work/e2e/win/photo_600-800.jpg"

# --- Long paths and network folders. The deep folders lie on a drive of
# their own, Q:, so that their Windows paths are as long as the test makes
# them; a share-like path reaches a folder through Wine's mapping of
# \\SERVER\SHARE to dosdevices/unc/SERVER/SHARE. Both mappings live in the
# test's own prefix and go again at the end.
drive_q=$WINEPREFIX/dosdevices/q:
share_server=$WINEPREFIX/dosdevices/unc/qfserver
long_root=$work/e2e/long
share=$work/e2e/share
mkdir -p "$long_root" "$share" "$share_server"
ln -sfn "$long_root" "$drive_q"
ln -sfn "$share" "$share_server/pictures"

# deep_folder ROOT WINDOWS_ROOT LENGTH: makes folders under ROOT until their
# Windows path, WINDOWS_ROOT and the folders, is LENGTH characters or more;
# prints the folders, "/" between them.
deep_folder() {
  local root=$1 windows=$2 length=$3 tail="" i=0
  while [ $((${#windows} + ${#tail})) -lt "$length" ]; do
    tail+="${tail:+/}folder $i $(printf 'd%.0s' {1..40})"
    i=$((i + 1))
  done
  mkdir -p "$root/$tail"
  echo "$tail"
}
reference=$work/e2e/win/png_colours_600-800.jpg
cp "$pictures/png_colours.png" "$work/e2e/win/png_colours.png"
run_windows "$work/e2e/reference" -1 "$(windows_path "$work/e2e/win/png_colours.png")"

deep=$(deep_folder "$long_root" 'Q:' 400)
cp "$pictures/png_colours.png" "$long_root/$deep/"
deep_picture="Q:\\${deep//\//\\}\\png_colours.png"
run_windows "$work/e2e/deep" -1 "$deep_picture"
status=$?
check "a picture at a path of ${#deep_picture} characters ends with status 0 (was $status)" test "$status" -eq 0
check "a picture at a path of ${#deep_picture} characters gives the same JPEG as a short path" \
  cmp "$long_root/$deep/png_colours_600-800.jpg" "$reference"

run_windows "$work/e2e/deep-missing" -1 "Q:\\${deep//\//\\}\\missing.png"
check "a missing picture at a long path is named as given, not in the extended form" \
  grep -qF "ファイル Q:\\${deep//\//\\}\\missing.png は開けません。" "$work/e2e/deep-missing.err"

# "Q:\" + 246 + "\p.png" is 255 characters, its output "p_600-800.jpg" 263.
edge=$(printf 'e%.0s' {1..246})
mkdir -p "$long_root/$edge"
cp "$pictures/png_colours.png" "$long_root/$edge/p.png"
run_windows "$work/e2e/edge" -1 "Q:\\$edge\\p.png"
status=$?
check "an output path that crosses 260 characters ends with status 0 (was $status)" test "$status" -eq 0
check "an output path that crosses 260 characters is written" cmp "$long_root/$edge/p_600-800.jpg" "$reference"

mkdir -p "$share/photos"
cp "$pictures/png_colours.png" "$share/photos/"
run_windows "$work/e2e/unc" -1 '\\qfserver\pictures\photos\png_colours.png'
status=$?
check "a picture given as a UNC path ends with status 0 (was $status)" test "$status" -eq 0
check "a picture given as a UNC path has its JPEG beside it on the share" \
  cmp "$share/photos/png_colours_600-800.jpg" "$reference"
deep_share=$(deep_folder "$share" '\\qfserver\pictures' 400)
cp "$pictures/png_colours.png" "$share/$deep_share/"
run_windows "$work/e2e/deep-unc" -1 "\\\\qfserver\\pictures\\${deep_share//\//\\}\\png_colours.png"
status=$?
check "a picture at a long UNC path ends with status 0 (was $status)" test "$status" -eq 0
check "a picture at a long UNC path has its JPEG beside it" \
  cmp "$share/$deep_share/png_colours_600-800.jpg" "$reference"

# The program itself in a long folder: it writes its first-run stub there,
# and reads its presets from there.
deep_program=$(deep_folder "$long_root" 'Q:' 300)/program
mkdir -p "$long_root/$deep_program"
cp "$program/quadrafit.exe" "$long_root/$deep_program/"
cp "$pictures/png_colours.png" "$long_root/$deep_program/"
long_picture="Q:\\${deep_program//\//\\}\\png_colours.png"
program_saved=$program
program=$long_root/$deep_program
run_windows "$work/e2e/long-stub" -1 "$long_picture"
check "a program in a long folder writes its first-run stub there" \
  cmp -s "$program/QF.ini" <(printf 'Quadrafit\r\nSet up Files\r\n')
write_settings "$program"
run_windows "$work/e2e/long-program" -1 "$long_picture"
status=$?
check "a program in a long folder reads its presets there and converts (status $status)" \
  cmp "$program/png_colours_600-800.jpg" "$reference"
program=$program_saved
rm -f "$drive_q" "$share_server/pictures"

# --- A full disk: the write error names the output, which is left empty.
# Needs a small file system of its own, which root can mount.
disk=$work/e2e/disk
mkdir -p "$disk"
if mount -t tmpfs -o size=512k tmpfs "$disk" 2>/dev/null; then
  cp "$pictures/png_colours.png" "$disk/"
  run_windows "$work/e2e/full" -4 "$(windows_path "$disk/png_colours.png")"
  status=$?
  full_output=$disk/png_colours_1200-1600.jpg
  check "a full disk ends with status 1 (was $status)" test "$status" -eq 1
  check "a full disk shows the error box" test -s "$work/e2e/full.box"
  check "a full disk names the output it cannot write" \
    grep -q "^Quadrafit: ファイル \"Z:.*png_colours_1200-1600.jpg\" に書き込めません。" "$work/e2e/full.err"
  check "a full disk leaves the output empty, never a cut JPEG" \
    test -e "$full_output" -a ! -s "$full_output"
  umount "$disk"
else
  echo "note: cannot mount a small tmpfs here: the full-disk check is skipped"
fi

checks_end batch_under_wine
