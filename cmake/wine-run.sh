#!/usr/bin/env bash
# Usage: cmake/wine-run.sh BUILD_DIR PROGRAM.exe [ARG...]
# Runs a cross-built Windows program under Wine, in BUILD_DIR's own prefix
# (scripts/lib/wine-env.sh). CMake hands it to ctest and to GoogleTest's test
# discovery as the emulator of Windows programs. The program's output comes
# with Unix line ends; the exit status is the program's.
set -uo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 BUILD_DIR PROGRAM.exe [ARG...]" >&2
  exit 2
fi
build=$1
shift
# shellcheck source=../scripts/lib/wine-env.sh
. "$(dirname "$0")/../scripts/lib/wine-env.sh" "$build" >&2 || exit 1
qf_wine_prefix || exit 1

# Wine's services take seconds to start and end with the last program: a
# server that waits a minute after the last one keeps them for the next.
# They are started apart from any program's output, which they would
# otherwise hold open, so that ctest would wait for them to end; and with
# the lock's descriptor closed, which they would otherwise hold as long.
exec {lock}>"$QF_BUILD_DIR/wine-services.lock"
flock "$lock"
# The server refuses to start when the prefix has one already. rundll32
# with no arguments also brings up the desktop and RPC services, which Wine
# starts only when a program first draws.
if "$QF_WINESERVER" -p60 </dev/null >/dev/null 2>&1 {lock}>&-; then
  qf_wine rundll32.exe >/dev/null 2>&1 {lock}>&-
fi
exec {lock}>&-

qf_wine "$@" | tr -d '\r'
exit "${PIPESTATUS[0]}"
