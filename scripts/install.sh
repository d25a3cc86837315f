#!/usr/bin/env bash
# Installs Quadrafit for the current user: the program and the files it
# reads from beside itself into FOLDER (default ~/.local/opt/quadrafit), an
# application-menu entry and the icon in the user's icon theme. Builds first
# when needed (into $QF_BUILD_DIR, default build/). Run again to upgrade in
# place; the presets in FOLDER/QF.ini stay.
set -euo pipefail
source="$(cd "$(dirname "$0")/.." && pwd)"
build="${QF_BUILD_DIR:-$source/build}"
prefix="${1:-$HOME/.local/opt/quadrafit}"
data="${XDG_DATA_HOME:-$HOME/.local/share}"
case "$prefix" in /*) ;; *) prefix="$PWD/$prefix" ;; esac
# A line end would break the menu entry's one-line keys.
if [[ "$prefix" == *[[:cntrl:]]* ]]; then
  echo "install.sh: the folder name holds a control character: $prefix" >&2
  exit 2
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target quadrafit -j2 >/dev/null

# Copies a file under a temporary name and renames it into place, so that an
# upgrade never leaves half a file, even while the program runs.
put() { # source target mode
  mkdir -p "$(dirname "$2")"
  install -m "$3" "$1" "$2.new-$$"
  mv -f "$2.new-$$" "$2"
}

while IFS= read -r file; do
  put "$build/$file" "$prefix/$file" "$([ "$file" = quadrafit ] && echo 755 || echo 644)"
done < <(cd "$build" && printf '%s\n' quadrafit quadrafit.svg; find fonts -type f 2>/dev/null | sort)

# The Exec value: the path in double quotes with \ " ` $ escaped and %
# doubled, then a desktop entry's own escape for the backslash.
exec_value=$prefix/quadrafit
exec_value=${exec_value//\\/\\\\}
exec_value=${exec_value//\"/\\\"}
exec_value=${exec_value//\`/\\\`}
exec_value=${exec_value//\$/\\\$}
exec_value=${exec_value//%/%%}
exec_value="\"$exec_value\""
# GLib looks for the program before it undoes "%%"; env it finds.
[[ "$prefix" == *%* ]] && exec_value="/usr/bin/env $exec_value"
exec_value=${exec_value//\\/\\\\}

entry="$data/applications/quadrafit.desktop"
draft="$(mktemp -d)/quadrafit.desktop"
trap 'rm -rf "$(dirname "$draft")"' EXIT
cat > "$draft" <<ENTRY
[Desktop Entry]
Type=Application
Version=1.0
Name=Quadrafit
Comment=Fit pictures into JPEG copies of one fixed size
Exec=$exec_value
Icon=quadrafit
Terminal=false
Categories=Graphics;2DGraphics;RasterGraphics;
ENTRY
if command -v desktop-file-validate >/dev/null && ! desktop-file-validate "$draft"; then
  echo "install.sh: the menu entry does not validate" >&2
  exit 1
fi
put "$draft" "$entry" 644
put "$source/ui/pictures/icon.svg" "$data/icons/hicolor/scalable/apps/quadrafit.svg" 644

echo "Installed into $prefix; the menu entry is $entry."
