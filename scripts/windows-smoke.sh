#!/usr/bin/env bash
# Usage: scripts/windows-smoke.sh BUILD_DIR [SCREENSHOT.png]
# Proves the Windows tool chain on this Linux machine: builds the libraries
# (scripts/windows-deps.sh), cross-builds tools/windows_smoke with the
# toolchain file, checks the programs need no DLLs beyond Windows' own, and
# runs them under Wine in a prefix inside BUILD_DIR, the message box under
# Xvfb, closed by a key press, with a screenshot (default
# BUILD_DIR/wine-box.png). Ends with "smoke: N passed, N failed".
set -uo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 BUILD_DIR [SCREENSHOT.png]" >&2
  exit 2
fi
scripts=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$scripts")
mkdir -p "$1"
build=$(cd "$1" && pwd)
screenshot=${2:-$build/wine-box.png}
smoke=$build/windows_smoke

begin=$EPOCHREALTIME
passed=0
failed=0
pass() {
  echo "PASS $*"
  passed=$((passed + 1))
}
fail() {
  echo "FAIL $*"
  failed=$((failed + 1))
}
finish() {
  took "whole smoke test" "$begin"
  printf '%s\n' "${timings[@]}"
  echo "smoke: $passed passed, $failed failed"
  exit $((failed > 0))
}
timings=()
# took LABEL START: notes the seconds since START, an $EPOCHREALTIME.
took() {
  timings+=("$(awk -v label="$1" -v start="$2" -v now="$EPOCHREALTIME" \
    'BEGIN { printf "time %-26s %6.1f s", label, now - start }')")
}
# timed LABEL COMMAND...: runs the command and notes how long it took.
timed() {
  local label=$1 start=$EPOCHREALTIME status
  shift
  "$@"
  status=$?
  took "$label" "$start"
  return $status
}

# Without the libraries or the programs nothing else can run.
if timed "libraries" "$scripts/windows-deps.sh" "$build"; then
  pass "Windows libraries built"
else
  fail "Windows libraries built"
  finish
fi
cross_build() {
  if ! cmake -S "$repo/tools/windows_smoke" -B "$smoke" -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/toolchain-mingw64.cmake" \
    -DQF_WINDOWS_DEPS="$build/deps" -DCMAKE_BUILD_TYPE=Release >"$smoke.log" 2>&1 ||
    ! cmake --build "$smoke" -j"$(nproc)" >>"$smoke.log" 2>&1; then
    tail -n 40 "$smoke.log" >&2
    return 1
  fi
}
if timed "cross-build" cross_build; then
  pass "smoke programs cross-built"
else
  fail "smoke programs cross-built"
  finish
fi

if "$scripts/windows-imports.sh" "$smoke"/smoke.exe "$smoke"/font_check.exe "$smoke"/message_box.exe; then
  pass "programs import only system DLLs"
else
  fail "programs import only system DLLs"
fi
# The check above must be able to fail: a program linked the default way
# takes libstdc++ and libgcc as DLLs.
printf '#include <string>\nint main(int argc, char**) { return int(std::to_string(argc).size()); }\n' >"$smoke/dynamic.cpp"
if x86_64-w64-mingw32-g++-posix "$smoke/dynamic.cpp" -o "$smoke/dynamic.exe" &&
  ! "$scripts/windows-imports.sh" "$smoke/dynamic.exe" >/dev/null 2>&1; then
  pass "import check rejects runtime DLLs"
else
  fail "import check rejects runtime DLLs"
fi

# The version text in message_box.rc is UTF-8; windres must store it as the
# same characters in UTF-16, as Windows reads it.
hex() { od -An -tx1 -v | tr -d ' \n'; }
if hex <"$smoke/message_box.exe" |
  grep -q "$(printf 'メッセージ ボックスの試験' | iconv -f UTF-8 -t UTF-16LE | hex)"; then
  pass "resource compiler keeps UTF-8 text"
else
  fail "resource compiler keeps UTF-8 text"
fi

# shellcheck source=wine-env.sh
. "$scripts/wine-env.sh" "$build" || {
  fail "Wine environment"
  finish
}
if timed "Wine prefix" qf_wine_prefix && timed "fonts in prefix" qf_wine_fonts; then
  pass "Wine prefix with fonts"
else
  fail "Wine prefix with fonts"
  finish
fi

qf_need_packages xdotool imagemagick || fail "xdotool and imagemagick installed"
if ! qf_xvfb; then
  fail "Xvfb started"
  finish
fi
timed "Wine services started" qf_wine_hold

start=$EPOCHREALTIME
output=$(qf_wine "$smoke/smoke.exe" 2>&1)
status=$?
took "smoke.exe" "$start"
echo "$output"
if ((status == 0)) && grep -q '^threads: 4 workers joined' <<<"$output" &&
  grep -q '^jpeg: libjpeg 62,' <<<"$output" && grep -q '^png: libspng .* decoded exactly' <<<"$output"; then
  pass "smoke.exe: threads, libjpeg-turbo, libspng under Wine"
else
  fail "smoke.exe exited $status"
fi

start=$EPOCHREALTIME
output=$(qf_wine "$smoke/font_check.exe" 2>&1)
status=$?
took "font_check.exe" "$start"
echo "$output"
if ((status == 0)); then
  pass "font faces resolve to fonts with glyphs"
else
  fail "font faces resolve to fonts with glyphs"
fi

# The box's exit code is the button pressed: IDOK (1) only if Return reached it.
start=$EPOCHREALTIME
qf_wine "$smoke/message_box.exe" >"$smoke/message_box.log" 2>&1 &
box=$!
# Without a window manager the box has no frame: the X window Wine makes
# carries the title as its name.
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Quadrafit$' 2>/dev/null | head -n1)
if [ -n "$window" ]; then
  # Give Wine a moment to paint the text after mapping the window.
  sleep 1
  import -window root "$screenshot" && echo "screenshot: $screenshot"
  xdotool windowfocus --sync "$window" key Return 2>/dev/null
fi
wait "$box"
status=$?
took "message box" "$start"
if [ -n "$window" ] && ((status == 1)); then
  pass "message box shown and closed with Return"
else
  fail "message box: window '${window:-none}', exit $status"
  cat "$smoke/message_box.log"
  # timeout has ended the box by now; leave no Wine process behind.
  "$QF_WINESERVER" -k 2>/dev/null
fi

finish
