#!/usr/bin/env bash
# Installs into a scratch home, starts the menu entry's command, upgrades,
# then uninstalls: only the presets (and the user's own files) may remain.
set -euo pipefail
source="$(cd "$(dirname "$0")/../.." && pwd)"
scratch=$(mktemp -d)
program=""
trap '[ -z "$program" ] || kill "$program" 2>/dev/null; chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
export HOME="$scratch/my home"
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$source/scripts/install.sh" >/dev/null
prefix="$HOME/.local/opt/quadrafit"
entry="$HOME/.local/share/applications/quadrafit.desktop"
[ -x "$prefix/quadrafit" ] || fail "no program in $prefix"
for file in quadrafit.svg fonts/QuadrafitGothic.ttf fonts/QuadrafitGothic-LICENSE.txt; do
  [ -f "$prefix/$file" ] || fail "no $file in $prefix"
done
[ -f "$HOME/.local/share/icons/hicolor/scalable/apps/quadrafit.svg" ] || fail "no icon in the theme"
if command -v desktop-file-validate >/dev/null; then
  problems=$(desktop-file-validate "$entry" 2>&1) || true
  [ -z "$problems" ] || fail "the menu entry does not validate: $problems"
fi

# The entry's command as a launcher splits it: one quoted path here, which
# the shell reads the same way.
exec_line=$(sed -n 's/^Exec=//p' "$entry")
eval "command=($exec_line)"
[ "${command[*]}" = "$prefix/quadrafit" ] || fail "Exec runs ${command[*]}"
QT_QPA_PLATFORM=offscreen "${command[@]}" &
program=$!
# The settings window writes the first-run QF.ini as it opens.
for _ in $(seq 300); do
  [ -f "$prefix/QF.ini" ] && break
  sleep 0.1
done
sleep 1
kill -0 "$program" 2>/dev/null || fail "the settings window did not stay open"
kill "$program"
wait "$program" || true
program=""
[ -f "$prefix/QF.ini" ] || fail "the settings window did not write QF.ini"

printf '[1]\r\nH=600\r\n' >> "$prefix/QF.ini"
saved=$(cat "$prefix/QF.ini")
"$source/scripts/install.sh" >/dev/null
[ "$(cat "$prefix/QF.ini")" = "$saved" ] || fail "the upgrade changed QF.ini"

# Entries as the preset toggles leave them, beside files of the user's own.
for place in .local/share/Thunar/sendto/Quadrafit-600-800.desktop \
             .local/share/nautilus/scripts/Quadrafit-600-800 \
             .local/share/kio/servicemenus/Quadrafit-600-800.desktop \
             .local/share/nemo/actions/Quadrafit-600-800.nemo_action \
             .config/caja/scripts/Quadrafit-0600-800; do
  mkdir -p "$HOME/$(dirname "$place")"
  echo entry > "$HOME/$place"
done
echo mine > "$HOME/.local/share/nemo/actions/mine.nemo_action"

"$source/scripts/uninstall.sh" >/dev/null
left=$(cd "$HOME" && find . \( -type f -o -type l \) | sort)
expected="./.local/opt/quadrafit/QF.ini
./.local/share/nemo/actions/mine.nemo_action"
[ "$left" = "$expected" ] || fail "left behind:
$left"

"$source/scripts/uninstall.sh" --purge >/dev/null
[ ! -e "$prefix" ] || fail "--purge kept $prefix"
echo "install and uninstall: ok"
