#!/usr/bin/env bash
# Installs Quadrafit for the current user: the program folder (the program,
# its icon and fonts/) into FOLDER (default ~/.local/opt/quadrafit), an
# application-menu entry and the icon in the user's icon theme. Run again to
# upgrade in place; the presets in FOLDER/QF.ini stay.
# In the sources it builds first when needed (into $QF_BUILD_DIR, default
# build/) and takes the folder `cmake --install` gives; the Linux download
# carries this script inside such a folder, which it installs as it is.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
prefix="${1:-$HOME/.local/opt/quadrafit}"
data="${XDG_DATA_HOME:-$HOME/.local/share}"
case "$prefix" in /*) ;; *) prefix="$PWD/$prefix" ;; esac

# Installed into a folder beside the files it replaces, then each file renamed
# into place, so that an upgrade never leaves half a file, even while the
# program runs.
mkdir -p "$prefix"
stage=$(mktemp -d "$prefix/.install-XXXXXX")
trap 'rm -rf "$stage"' EXIT
if [ -x "$here/quadrafit" ]; then
  program=$here
  make_menu_entry=$here/make_menu_entry
else
  source=$(dirname "$here")
  build="${QF_BUILD_DIR:-$source/build}"
  if [ ! -f "$build/CMakeCache.txt" ]; then
    (cd "$source" && cmake --preset release -B "$build" >/dev/null)
  fi
  cmake --build "$build" --target quadrafit make_menu_entry -j"$(nproc)" >/dev/null
  program=$stage/program
  cmake --install "$build" --prefix "$program" >/dev/null
  make_menu_entry=$build/make_menu_entry
fi
put() { # source target
  mkdir -p "$(dirname "$2")"
  cp -p "$1" "$2.new-$$"
  mv -f "$2.new-$$" "$2"
}
while IFS= read -r file; do
  put "$program/$file" "$prefix/$file"
done < <(cd "$program" && find quadrafit quadrafit.svg fonts -type f | sort)

entry="$data/applications/quadrafit.desktop"
"$make_menu_entry" "$prefix/quadrafit" >"$stage/quadrafit.desktop"
if command -v desktop-file-validate >/dev/null && ! desktop-file-validate "$stage/quadrafit.desktop"; then
  echo "install.sh: the menu entry does not validate" >&2
  exit 1
fi
put "$stage/quadrafit.desktop" "$entry"
put "$prefix/quadrafit.svg" "$data/icons/hicolor/scalable/apps/quadrafit.svg"

echo "Installed into $prefix; the menu entry is $entry."
