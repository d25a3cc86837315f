#!/usr/bin/env bash
# Usage: scripts/lib/windows-deps.sh BUILD_DIR
# Builds the static Windows libraries the Windows edition links, into
# BUILD_DIR/deps (include/, lib/), from Debian's own source packages:
#   libjpeg-turbo, with its libjpeg 6.2 interface and its SIMD code;
#   libspng, against Debian's zlib for mingw-w64.
# Sources and build trees are kept in BUILD_DIR/deps-cache. A second run does
# nothing unless this script or the toolchain file changed. scripts/setup.sh
# --windows runs it, after installing the tool chain.
set -Eeuo pipefail
# Failures inside $(...) must stop the script too.
shopt -s inherit_errexit

if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
lib=$(cd "$(dirname "$0")" && pwd)
toolchain=$(cd "$lib/../.." && pwd)/cmake/toolchain-mingw64.cmake
mkdir -p "$1"
build=$(cd "$1" && pwd)
deps=$build/deps
cache=$build/deps-cache
mkdir -p "$cache"

# Said once, by the script itself, not again by each $(...) it runs.
trap '((BASH_SUBSHELL)) || echo "error: building the Windows libraries into $deps failed (line $LINENO); logs in $cache" >&2' ERR

# Two runs on one build folder (say ctest -j) must not build over each other.
exec 9>"$cache/lock"
flock 9

key=$(cat "$0" "$toolchain" | sha256sum | cut -d' ' -f1)
if [ "$(cat "$deps/.built" 2>/dev/null)" = "$key" ]; then
  echo "Windows libraries already built in $deps"
  exit 0
fi

# shellcheck source=apt-need.sh
. "$lib/apt-need.sh"

# Writes, for every enabled binary-package source of this machine, the same
# source with Types: deb-src, as one deb822 file.
deb_src_entries() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && tolower(enabled) != "no" && body != "")
          printf "Types: deb-src\n%s\n\n", body
        types = ""; enabled = ""; body = ""
      }
      /^#/ { next }
      /^[ \t]*$/ { flush(); next }
      /^Types:/ { types = $0; sub(/^Types:[ \t]*/, "", types); next }
      /^Enabled:/ { enabled = $2 }
      { body = body (body == "" ? "" : "\n") $0 }
      END { flush() }
    ' "$f"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    # One-line form: deb [options] URI SUITE COMPONENT...
    awk '
      $1 != "deb" { next }
      {
        signed = ""; i = 2
        if ($2 ~ /^\[/) {
          while (i <= NF) {
            opt = $i; gsub(/[\[\]]/, "", opt)
            if (opt ~ /^signed-by=/) { signed = opt; sub(/^signed-by=/, "", signed) }
            if ($i ~ /\]$/) { i++; break }
            i++
          }
        }
        printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:", $i, $(i + 1)
        for (j = i + 2; j <= NF; j++) printf " %s", $j
        printf "\n"
        if (signed != "") printf "Signed-By: %s\n", signed
        printf "\n"
      }
    ' "$f"
  done
}

# apt-get source needs the source indices, which Debian's images leave out.
need_sources() {
  apt-cache showsrc "$@" >/dev/null 2>&1 && return 0
  if ! apt-get indextargets 'Created-By: Sources' | grep -q .; then
    local entries
    entries=$(deb_src_entries)
    if [ -z "$entries" ]; then
      echo "error: found no apt source to derive a deb-src entry from" >&2
      return 1
    fi
    echo "Adding deb-src entries in /etc/apt/sources.list.d/quadrafit-deb-src.sources" >&2
    printf '%s\n' "$entries" | qf_as_root tee /etc/apt/sources.list.d/quadrafit-deb-src.sources >/dev/null
  fi
  qf_as_root apt-get -o DPkg::Lock::Timeout=600 update -qq
  if ! apt-cache showsrc "$@" >/dev/null 2>&1; then
    echo "error: apt knows no source package among: $*" >&2
    return 1
  fi
}

# Prints the path of the package's upstream tarball, downloading it if needed.
orig_tarball() {
  local package=$1 found
  mkdir -p "$cache/src"
  found=$(find "$cache/src" -maxdepth 1 -name "${package}_*.orig.tar.*" ! -name '*.asc' | head -n1)
  if [ -z "$found" ]; then
    need_sources "$package"
    (cd "$cache/src" && apt-get source --download-only -qq "$package" >"$cache/$package-download.log" 2>&1) || {
      cat "$cache/$package-download.log" >&2
      return 1
    }
    found=$(find "$cache/src" -maxdepth 1 -name "${package}_*.orig.tar.*" ! -name '*.asc' | head -n1)
  fi
  [ -n "$found" ] || {
    echo "error: apt-get source $package gave no .orig tarball" >&2
    return 1
  }
  echo "$found"
}

# Runs a command with its output in a log, shown only when it fails.
logged() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 || {
    tail -n 40 "$log" >&2
    return 1
  }
}

# unpack PACKAGE: unpacks the upstream tarball afresh, prints the folder.
unpack() {
  local package=$1 tarball src=$cache/$1-src
  tarball=$(orig_tarball "$package")
  echo "Building $(basename "$tarball") for Windows" >&2
  rm -rf "$src"
  mkdir -p "$src"
  tar -xf "$tarball" -C "$src" --strip-components=1
  echo "$src"
}

# build SOURCE_DIR CMAKE_OPTION...: configures with the toolchain, builds and
# installs into deps.
build() {
  local src=$1 out=$1-build name
  shift
  name=$(basename "$src" -src)
  rm -rf "$out"
  logged "$cache/$name-configure.log" cmake -S "$src" -B "$out" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQF_WINDOWS_DEPS="$deps" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" "$@"
  logged "$cache/$name-build.log" cmake --build "$out" -j"$(nproc)"
  logged "$cache/$name-install.log" cmake --install "$out"
}

rm -rf "$deps"
src=$(unpack libjpeg-turbo)
build "$src" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_JPEG8=OFF -DWITH_TURBOJPEG=OFF \
  -DWITH_SIMD=ON -DREQUIRE_SIMD=ON

src=$(unpack libspng)
# libspng 0.7.3 gives the static library's include folder to the shared
# target, so a static-only build does not configure; Debian builds it with
# Meson instead and so never meets this.
sed -i '/add_library(spng_static/{n;s/target_include_directories(spng /target_include_directories(spng_static /}' \
  "$src/CMakeLists.txt"
grep -q 'target_include_directories(spng_static ' "$src/CMakeLists.txt" || {
  echo "error: libspng's CMakeLists.txt changed; revisit the static-only fix" >&2
  exit 1
}
build "$src" -DSPNG_SHARED=OFF -DSPNG_STATIC=ON -DBUILD_EXAMPLES=OFF

# NASM names each object's source file in its symbol table by the full path
# given on its command line, a folder of this build machine; the libraries
# keep no debug information, and so nothing of where they were built.
x86_64-w64-mingw32-strip --strip-debug "$deps"/lib/*.a

# The program is written against the libjpeg 6.2 interface Linux gets from
# libjpeg62-turbo; a jpeg8 build would differ in struct layout.
grep -q '^#define JPEG_LIB_VERSION  *62$' "$deps/include/jconfig.h" || {
  echo "error: $deps/include/jconfig.h is not the libjpeg 6.2 interface" >&2
  exit 1
}
echo "$key" >"$deps/.built"
echo "Windows libraries built in $deps"
