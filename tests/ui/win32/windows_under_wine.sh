#!/usr/bin/env bash
# Usage: windows_under_wine.sh QUADRAFIT_EXE WORK_DIR
# Drives quadrafit.exe's settings and information windows under Wine,
# headless under Xvfb, with xdotool as a user would, and checks: a toggle
# click writes the Send To shortcut into the prefix's Send To folder with the
# program as target, "-1" as arguments and the program's folder as working
# directory (read back with lnkinfo), and a second click removes it; sizes
# from a hostile QF.ini create nothing anywhere; a letter typed into a size
# field brings up the digits-only box; Esc saves QF.ini with its 24 keys and
# ends the program whatever held the keyboard before (after a lamp click
# that locked the focused size field, after a click on the window's
# background, after the digits-only box); a program in a folder past 260
# characters saves its QF.ini there and writes a shortcut that names it by
# a path of the usual length; the information window stays on Esc and
# closes on Enter.
# Ends with "windows_under_wine: N passed, N failed".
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
. "$repo/tests/support/wine_session.sh" "$work" xdotool:xdotool lnkinfo:liblnk-utils || exit 1

rm -rf "$work/windows"
program=$work/windows/program
mkdir -p "$program"
cp "$exe" "$program/quadrafit.exe"
# Preset 1 is an ordinary one; presets 2 and 3 have sizes that would take a
# shortcut out of the Send To folder.
printf '%s\r\n' Quadrafit "Set up Files" \
  "[1]" Power=0 H=600 W=800 Color=0 \
  "[2]" Power=0 'H=..\..\..\..\escaped' W=800 Color=0 \
  "[3]" Power=0 'H=C:\escaped' W=800 Color=1 >"$work/windows/QF.ini.start"
cp "$work/windows/QF.ini.start" "$program/QF.ini"
user=$(whoami)
sendto=$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/SendTo
shortcut=$sendto/Quadrafit-600-800.lnk
rm -f "$sendto"/Quadrafit-*

# wait_window TITLE: the X window of a Wine window with that exact title.
wait_window() {
  local window tries=0
  until window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) && [ -n "$window" ]; do
    ((++tries > 150)) && return 1
    sleep 0.2
  done
  echo "$window"
}
window_gone() {
  local tries=0
  while xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; do
    ((++tries > 50)) && return 1
    sleep 0.2
  done
}
# click WINDOW X Y: a left click at client point X, Y (Wine's windows have no
# frame of their own without a window manager).
click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.5
}
# press WINDOW KEY: the key as typed into that window.
press() {
  xdotool windowfocus --sync "$1" 2>/dev/null
  xdotool key "$2"
  sleep 0.5
}
start_program() {
  qf_wine "$program/quadrafit.exe" >"$work/windows/$1.out" 2>"$work/windows/$1.err" &
  pid=$!
  main=$(wait_window Quadrafit) || {
    echo "FAIL the settings window did not come up"
    kill "$pid" 2>/dev/null
    exit 1
  }
}
# end_with_escape WHEN: Esc pressed in the settings window ends the program.
end_with_escape() {
  local ended=false
  press "$main" Escape
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || { ended=true; break; }
    sleep 0.2
  done
  check "Esc ends the program ${1//_/ }" $ended
  $ended || kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  # A window left behind would stand in for the next run's.
  $ended || window_gone Quadrafit
}
# within_10s COMMAND...: true once COMMAND is, tried for 10 seconds; a busy
# machine may take that long to start the shell's link object.
within_10s() {
  local tries=0
  until "$@"; do
    ((++tries > 50)) && return 1
    sleep 0.2
  done
}
# appears FILE, goes FILE: true once FILE is there, or gone, within 10 s.
appears() { within_10s test -f "$1"; }
goes() { within_10s test ! -e "$1"; }
# Files whose names the hostile sizes would give, anywhere in the work folder.
escaped_files() { find "$work/windows" "$WINEPREFIX/drive_c" \( -name '*escaped*' -o -name 'Quadrafit-*' \) -print | sort; }

# Toggle centres and the size field of row n, in client coordinates.
toggle_x=33
row_y() { echo $((32 + 39 * ($1 - 1) + 16)); }

# --- Send To shortcuts.
start_program shortcuts
click "$main" "$toggle_x" "$(row_y 1)"
check "switching preset 1 on writes Quadrafit-600-800.lnk into Send To" appears "$shortcut"
if [ -f "$shortcut" ]; then
  lnkinfo "$shortcut" >"$work/windows/lnkinfo.txt" 2>&1
  program_windows="Z:${program//\//\\}"
  check "the shortcut's target is the program file" \
    grep -qiF "$program_windows\\quadrafit.exe" "$work/windows/lnkinfo.txt"
  check "the shortcut's arguments are -1" grep -qE 'Command line arguments\s*: -1$' "$work/windows/lnkinfo.txt"
  check "the shortcut's working directory is the program's folder" \
    grep -qiE "Working directory\s*: ${program_windows//\\/\\\\}\\\\$" "$work/windows/lnkinfo.txt"
fi
click "$main" "$toggle_x" "$(row_y 1)"
check "switching preset 1 off removes the shortcut" goes "$shortcut"

before=$(escaped_files)
for n in 2 3; do
  click "$main" "$toggle_x" "$(row_y "$n")"
  check "hostile sizes of preset $n create nothing" test "$(escaped_files)" = "$before"
  click "$main" "$toggle_x" "$(row_y "$n")"
done

end_with_escape "after switching lamps on and off"

# --- Esc saves and ends, whatever holds the keyboard. Each state is made
# from a fresh start with preset 1's height field focused by a click.
after_lamp_click() {
  # The lamp locks the focused field.
  click "$main" "$toggle_x" "$(row_y 1)"
}
after_background_click() {
  click "$main" 160 314
}
after_digits_only_box() {
  press "$main" a
  box=$(wait_window エラー)
  check "a letter typed into a size field shows the digits-only box" test -n "$box"
  [ -n "$box" ] && press "$box" Return
  check "the digits-only box closes with Enter" window_gone エラー
}
for state in after_lamp_click after_background_click after_digits_only_box; do
  cp "$work/windows/QF.ini.start" "$program/QF.ini"
  start_program "$state"
  click "$main" 88 "$(row_y 1)"
  "$state"
  end_with_escape "$state"
  keys=$(grep -cE '^(Power|H|W|Color)=' "$program/QF.ini")
  check "Esc saves QF.ini with its 24 keys ${state//_/ } (found $keys)" test "$keys" -eq 24
  check "the saved presets keep their sizes ${state//_/ }" grep -qx $'H=600\r' "$program/QF.ini"
  if [ "$state" = after_lamp_click ]; then
    check "the lamp switched on before Esc is saved" grep -qzF $'[1]\r\nPower=1\r\n' "$program/QF.ini"
  fi
  rm -f "$shortcut"
done

# --- The program in a folder whose Windows path passes 260 characters:
# Esc saves QF.ini there, and a lamp writes a shortcut that starts it.
long_program=$work/windows/long
for i in 1 2 3 4 5 6 7; do long_program+="/folder $i $(printf 'd%.0s' {1..40})"; done
mkdir -p "$long_program"
cp "$program/quadrafit.exe" "$long_program/"
cp "$work/windows/QF.ini.start" "$long_program/QF.ini"
short_program=$program
program=$long_program
start_program long_folder
click "$main" "$toggle_x" "$(row_y 1)"
check "a program ${#program} characters deep writes its shortcut" appears "$shortcut"
if [ -f "$shortcut" ]; then
  lnkinfo "$shortcut" >"$work/windows/lnkinfo-long.txt" 2>&1
  target=$(sed -n 's/^\s*Local path\s*: //p' "$work/windows/lnkinfo-long.txt")
  check "the shortcut names the deep program by a path of the usual length (${#target})" \
    test -n "$target" -a "${#target}" -lt 260
fi
end_with_escape "in a folder ${#program} characters deep"
keys=$(grep -cE '^(Power|H|W|Color)=' "$program/QF.ini")
check "Esc saves QF.ini ${#program} characters deep with its 24 keys (found $keys)" test "$keys" -eq 24
check "the lamp switched on there is saved" grep -qzF $'[1]\r\nPower=1\r\n' "$program/QF.ini"
rm -f "$shortcut"
program=$short_program

# --- The information window.
start_program information
click "$main" 33 285
inf=$(wait_window Infomation)
check "the inf button opens the information window" test -n "$inf"
if [ -n "$inf" ]; then
  press "$inf" Escape
  check "Esc leaves the information window open" \
    xdotool search --onlyvisible --name '^Infomation$' >/dev/null
  press "$inf" Return
  check "Enter closes the information window" window_gone Infomation
fi
press "$main" Escape
wait "$pid" 2>/dev/null

checks_end windows_under_wine
