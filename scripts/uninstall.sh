#!/usr/bin/env bash
# Removes what scripts/install.sh wrote for the current user: the program
# and its files in FOLDER (default ~/.local/opt/quadrafit), the menu entry,
# the icon, and the Send To entries ("Quadrafit-...") of every file manager.
# The presets in FOLDER/QF.ini stay unless --purge is given.
#   scripts/uninstall.sh [--purge] [FOLDER]
set -euo pipefail
purge=false
if [ "${1:-}" = --purge ]; then
  purge=true
  shift
fi
prefix="${1:-$HOME/.local/opt/quadrafit}"
data="${XDG_DATA_HOME:-$HOME/.local/share}"
config="${XDG_CONFIG_HOME:-$HOME/.config}"

rm -f "$prefix/quadrafit" "$prefix/quadrafit.svg"
rm -rf "$prefix/fonts"
$purge && rm -f "$prefix/QF.ini"
rmdir "$prefix" 2>/dev/null || true  # when nothing of the user's is left

# The shared folders (applications, icons, the file managers' places) stay.
rm -f "$data/applications/quadrafit.desktop" "$data/icons/hicolor/scalable/apps/quadrafit.svg"

# Send To entries are named after their presets' sizes; folders of that
# name are not entries and stay.
for place in "$data/Thunar/sendto" "$data/nautilus/scripts" "$data/kio/servicemenus" \
             "$data/nemo/actions" "$config/caja/scripts"; do
  [ -d "$place" ] || continue
  find "$place" -maxdepth 1 -name 'Quadrafit-*' \( -type f -o -type l \) -delete
done

echo "Uninstalled from $prefix$($purge || [ ! -e "$prefix/QF.ini" ] || echo "; kept $prefix/QF.ini")."
