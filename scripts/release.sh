#!/usr/bin/env bash
# Usage: scripts/release.sh [--check | --smoke]
# Builds both editions afresh, in Release mode, in build-release/ and writes
# the downloads into dist/:
#   quadrafit-VERSION-windows-x64.zip      quadrafit.exe, LICENSE, notices,
#                                          README.txt
#   quadrafit-VERSION-linux-x86_64.tar.gz  one folder: the program, its icon
#                                          and fonts/, install.sh,
#                                          uninstall.sh, LICENSE, notices,
#                                          README.txt
#   SHA256SUMS
# VERSION is the version the programs carry (QF_FILE_VERSION,
# cmake/program_details.cmake). One commit gives the same bytes from any
# folder, on any day.
#   --check  builds the commit twice instead, from two clones in different
#            folders, and compares what they made with cmp
#   --smoke  then unpacks both downloads and runs them
#            (tests/release/smoke_test.sh)
# QF_RELEASE_DEPS_FROM=BUILD_DIR (e.g. build-win) reuses the Windows
# libraries already built there by the same scripts.
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$scripts")
# shellcheck source=lib/release.sh
. "$scripts/lib/release.sh"

case "${1:-}" in
  --check) qf_release_check "$repo" ;;
  --smoke)
    qf_release "$repo" "$repo/build-release" "$repo/dist"
    "$repo/tests/release/smoke_test.sh" "$repo/dist"
    ;;
  "") qf_release "$repo" "$repo/build-release" "$repo/dist" ;;
  *)
    echo "usage: $0 [--check | --smoke]" >&2
    exit 2
    ;;
esac
