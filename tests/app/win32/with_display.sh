#!/usr/bin/env bash
# Usage: with_display.sh BUILD_DIR PROGRAM.exe [ARG...]
# Runs a Windows test program that makes windows under Wine with an X
# display of its own (Xvfb): Wine makes no windows without one. BUILD_DIR
# holds a Wine prefix for such programs only, since a prefix whose desktop
# was started without a display keeps it so for as long as its server
# lives. One run at a time there, each ending with Wine's server, so that
# no program outlives its display. With QF_WINE_DPI set, the prefix's
# displays have that DPI (LogPixels): such runs need a BUILD_DIR of their
# own, which keeps it. Output comes with Unix line ends; the exit status is
# the program's.
set -uo pipefail
repo=$(cd "$(dirname "$0")/../../.." && pwd)
build=$1
shift
# shellcheck source=../../../scripts/lib/wine-env.sh
. "$repo/scripts/lib/wine-env.sh" "$build" >&2 || exit 1
{ qf_need xvfb-run xvfb && qf_need xauth xauth; } >&2 || exit 1
qf_wine_prefix >&2 || exit 1
if [ -n "${QF_WINE_DPI:-}" ]; then
  qf_wine_dpi "$QF_WINE_DPI" >&2 || exit 1
fi

exec 8>"$QF_BUILD_DIR/display.lock"
flock 8
# Into files, not pipes: Wine's own processes keep a pipe open after the
# program has ended.
out=$QF_BUILD_DIR/with_display.out
err=$QF_BUILD_DIR/with_display.err
xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -nolisten tcp" \
  timeout --kill-after=10 120 "$QF_WINE_LOADER" "$@" </dev/null >"$out" 2>"$err"
status=$?
"$QF_WINESERVER" -k 2>/dev/null
tr -d '\r' <"$out"
cat "$err" >&2
exit $status
