#!/usr/bin/env bash
# Installs Quadrafit for the current user: the program folder that
# `cmake --install` gives (the program, its icon and fonts/) into FOLDER
# (default ~/.local/opt/quadrafit), an application-menu entry and the icon in
# the user's icon theme. Builds first when needed (into $QF_BUILD_DIR,
# default build/). Run again to upgrade in place; the presets in
# FOLDER/QF.ini stay.
set -euo pipefail
source="$(cd "$(dirname "$0")/.." && pwd)"
build="${QF_BUILD_DIR:-$source/build}"
prefix="${1:-$HOME/.local/opt/quadrafit}"
data="${XDG_DATA_HOME:-$HOME/.local/share}"
case "$prefix" in /*) ;; *) prefix="$PWD/$prefix" ;; esac

if [ ! -f "$build/CMakeCache.txt" ]; then
  (cd "$source" && cmake --preset release -B "$build" >/dev/null)
fi
cmake --build "$build" --target quadrafit make_menu_entry -j"$(nproc)" >/dev/null

# Installed into a folder beside the files it replaces, then each file renamed
# into place, so that an upgrade never leaves half a file, even while the
# program runs.
mkdir -p "$prefix"
stage=$(mktemp -d "$prefix/.install-XXXXXX")
trap 'rm -rf "$stage"' EXIT
cmake --install "$build" --prefix "$stage/program" >/dev/null
put() { # source target
  mkdir -p "$(dirname "$2")"
  cp -p "$1" "$2.new-$$"
  mv -f "$2.new-$$" "$2"
}
while IFS= read -r file; do
  put "$stage/program/$file" "$prefix/$file"
done < <(cd "$stage/program" && find . -type f | sed 's|^\./||' | sort)

entry="$data/applications/quadrafit.desktop"
"$build/make_menu_entry" "$prefix/quadrafit" >"$stage/quadrafit.desktop"
if command -v desktop-file-validate >/dev/null && ! desktop-file-validate "$stage/quadrafit.desktop"; then
  echo "install.sh: the menu entry does not validate" >&2
  exit 1
fi
put "$stage/quadrafit.desktop" "$entry"
put "$prefix/quadrafit.svg" "$data/icons/hicolor/scalable/apps/quadrafit.svg"

echo "Installed into $prefix; the menu entry is $entry."
