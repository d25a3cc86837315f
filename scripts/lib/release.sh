# shellcheck shell=bash
# Sourced by scripts/release.sh. Builds the downloads, and checks that they
# come out the same, byte for byte, from another folder.
#   qf_release REPO WORK DIST  builds both editions afresh in WORK and
#                              writes the archives and SHA256SUMS into DIST
#   qf_release_check REPO      builds the commit twice from two clones in
#                              different folders and compares with cmp
# Archive entries are sorted by name and carry one time, SOURCE_DATE_EPOCH
# (the commit's date unless set), no owner and only the modes 644 and 755.

# qf_cache_value BUILD NAME: a setting of a configured build folder.
qf_cache_value() {
  sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"
}

# qf_text_for_windows SOURCE TARGET [bom]: CRLF line ends for Notepad, and
# with "bom" a UTF-8 byte order mark, which older Notepads need to read
# UTF-8 at all.
qf_text_for_windows() {
  { [ "${3:-}" = bom ] && printf '\xef\xbb\xbf'; sed 's/$/\r/' "$1"; } >"$2"
}

# qf_tar_gz FOLDER TOP OUTPUT: FOLDER/TOP as a gzip-compressed tar.
qf_tar_gz() {
  tar --sort=name --format=gnu --mtime="@$SOURCE_DATE_EPOCH" \
    --owner=0 --group=0 --numeric-owner --mode=u=rwX,go=rX \
    -C "$1" -cf - "$2" | gzip -9n >"$3"
}

# The system's Python, whose zlib is the system's: another zlib may
# compress the zip's files to other bytes.
qf_python() {
  if [ -x /usr/bin/python3 ]; then echo /usr/bin/python3; else command -v python3; fi
}

qf_release() {
  local repo=$1 work=$2 dist=$3 version linux_top linux windows stage sources
  # The archives' one time; Qt's rcc also gives it to the pictures built
  # into the Linux program instead of their files' times.
  if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$repo" log -1 --format=%ct) || {
      echo "error: $repo is no git checkout; set SOURCE_DATE_EPOCH to the sources' date" >&2
      return 1
    }
  fi
  export SOURCE_DATE_EPOCH LC_ALL=C
  # Both editions' tool chains and libraries; no build of the work tree's own.
  "$repo/scripts/setup.sh" --windows-tools
  # Afresh, but for the downloaded sources of the Windows libraries.
  sources=$work/windows/deps-cache/src
  [ ! -d "$sources" ] || mv "$sources" "$work.sources"
  rm -rf "$work" "$dist"
  mkdir -p "$work/windows/deps-cache" "$dist"
  [ ! -d "$work.sources" ] || mv "$work.sources" "$sources"

  linux=$work/linux
  cmake -S "$repo" -B "$linux" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$linux" --target quadrafit make_menu_entry -j"$(nproc)"
  version=$(qf_cache_value "$linux" QF_FILE_VERSION)
  # It names the archives and their folder.
  if ! [[ $version =~ ^[0-9]+(\.[0-9]+){0,3}$ ]]; then
    echo "error: QF_FILE_VERSION \"$version\" is not up to four numbers with dots" >&2
    return 1
  fi

  windows=$work/windows
  # Libraries built by the same scripts elsewhere come out the same: reusing
  # them only saves their build.
  if [ -n "${QF_RELEASE_DEPS_FROM:-}" ] && [ -f "$QF_RELEASE_DEPS_FROM/deps/.built" ]; then
    cp -a "$QF_RELEASE_DEPS_FROM/deps" "$windows/"
  fi
  "$repo/scripts/lib/windows-deps.sh" "$windows"
  cmake -S "$repo" -B "$windows" --toolchain "$repo/cmake/toolchain-mingw64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$windows" --target quadrafit -j"$(nproc)"
  if [ "$(qf_cache_value "$windows" QF_FILE_VERSION)" != "$version" ]; then
    echo "error: the two editions carry different versions" >&2
    return 1
  fi

  stage=$work/stage
  linux_top=quadrafit-$version-linux-x86_64
  cmake --install "$linux" --prefix "$stage/$linux_top" >/dev/null
  install -m 755 "$repo/scripts/install.sh" "$repo/scripts/uninstall.sh" \
    "$linux/make_menu_entry" "$stage/$linux_top/"
  install -m 644 "$repo/LICENSE" "$repo/THIRD-PARTY-NOTICES.txt" "$stage/$linux_top/"
  sed "s/@VERSION@/$version/" "$repo/release/linux/README.txt" >"$stage/$linux_top/README.txt"
  qf_tar_gz "$stage" "$linux_top" "$dist/$linux_top.tar.gz"

  mkdir -p "$stage/windows"
  install -m 644 "$windows/quadrafit.exe" "$stage/windows/"
  qf_text_for_windows "$repo/LICENSE" "$stage/windows/LICENSE"
  qf_text_for_windows "$repo/THIRD-PARTY-NOTICES.txt" "$stage/windows/THIRD-PARTY-NOTICES.txt" bom
  sed "s/@VERSION@/$version/" "$repo/release/windows/README.txt" >"$work/README.txt"
  qf_text_for_windows "$work/README.txt" "$stage/windows/README.txt" bom
  "$(qf_python)" "$repo/tools/reproducible_zip.py" "$stage/windows" "$dist/quadrafit-$version-windows-x64.zip"

  (cd "$dist" && sha256sum -- *.zip *.tar.gz >SHA256SUMS)
  echo "Quadrafit $version (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH) in $dist:"
  (cd "$dist" && ls -l -- *)
}

# qf_compare_files A B LABEL: cmp, and for archives which members differ.
qf_compare_files() {
  local a=$1 b=$2 label=$3
  cmp -s "$a" "$b" && return 0
  echo "DIFFERENT $label: $(cmp "$a" "$b" | head -n1); $(cmp -l "$a" "$b" | wc -l) bytes differ"
  case "$a" in
    *.tar.gz) diff <(tar -tvzf "$a") <(tar -tvzf "$b") | head -n 20 ;;
    *.zip) diff <(python3 -m zipfile -l "$a") <(python3 -m zipfile -l "$b") | head -n 20 ;;
  esac
  return 1
}

qf_release_check() {
  local repo=$1 commit scratch side status=0 name
  commit=$(git -C "$repo" rev-parse HEAD)
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/quadrafit-release-check.XXXXXX")
  # Two clones of the commit, at paths of different lengths, each building
  # under its own umask and time zone.
  git clone -q --no-checkout "$repo" "$scratch/one/quadrafit"
  git clone -q --no-checkout "$repo" "$scratch/second-clone/q"
  for side in "$scratch/one/quadrafit" "$scratch/second-clone/q"; do
    git -C "$side" checkout -q "$commit"
    # The source tarballs of the Windows libraries, when already downloaded.
    if [ -d "$repo/build-win/deps-cache/src" ]; then
      mkdir -p "$side/build-release/windows/deps-cache"
      cp -a "$repo/build-win/deps-cache/src" "$side/build-release/windows/deps-cache/"
    fi
  done
  echo "Building $commit in $scratch/one/quadrafit"
  (umask 022 && cd "$scratch/one/quadrafit" && TZ=UTC env -u QF_RELEASE_DEPS_FROM scripts/release.sh) >"$scratch/one.log" 2>&1 ||
    { tail -n 40 "$scratch/one.log" >&2; return 1; }
  echo "Building $commit in $scratch/second-clone/q"
  (umask 077 && cd "$scratch/second-clone/q" && TZ=Asia/Tokyo env -u QF_RELEASE_DEPS_FROM scripts/release.sh) >"$scratch/second.log" 2>&1 ||
    { tail -n 40 "$scratch/second.log" >&2; return 1; }

  for name in $(cd "$scratch/one/quadrafit/dist" && ls); do
    qf_compare_files "$scratch/one/quadrafit/dist/$name" "$scratch/second-clone/q/dist/$name" "$name" || status=1
  done
  qf_compare_files "$scratch/one/quadrafit/build-release/linux/quadrafit" \
    "$scratch/second-clone/q/build-release/linux/quadrafit" "the Linux program" || status=1
  qf_compare_files "$scratch/one/quadrafit/build-release/windows/quadrafit.exe" \
    "$scratch/second-clone/q/build-release/windows/quadrafit.exe" "the Windows program" || status=1
  for name in libjpeg.a libspng_static.a; do
    qf_compare_files "$scratch/one/quadrafit/build-release/windows/deps/lib/$name" \
      "$scratch/second-clone/q/build-release/windows/deps/lib/$name" "$name" || status=1
  done
  if ((status == 0)); then
    echo "release check: the two builds are equal, byte for byte:"
    (cd "$scratch/one/quadrafit/dist" && cat SHA256SUMS)
    rm -rf "$scratch"
  else
    echo "release check: the builds differ; both are kept in $scratch" >&2
  fi
  return $status
}
