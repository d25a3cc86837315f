# shellcheck shell=bash
# Sourced by test scripts that run Windows programs under Wine:
#   . scripts/lib/wine-env.sh BUILD_DIR
# Gives a Wine prefix of the tests' own inside the build folder, never the
# user's ~/.wine, and functions that work headless, unattended, as root and
# with no standard input. Every Wine call is bounded by timeout.
#   qf_need WHAT PACKAGE  fails, naming the Debian package, unless WHAT (a
#                    command, or a file when it holds a slash) is there;
#                    nothing here installs anything: scripts/setup.sh
#                    --windows does
#   qf_wine_prefix   makes the prefix (once; later calls return at once)
#   qf_wine_fonts    sets the font substitutes the program's faces need
#   qf_wine_dpi DPI  sets the displays' DPI (LogPixels) for the programs
#                    started after it; a prefix keeps it, so give each DPI
#                    other than 96 a build folder of its own
#   qf_xvfb          starts Xvfb when DISPLAY is unset
#   qf_wine_hold     keeps Wine's services running, for quicker starts
#   qf_wine ARG...   runs a Windows program: timeout 120 wine64 ARG...
#   qf_wine_wait     waits for the prefix's Wine processes to end
#   qf_wine_cleanup  ends what qf_xvfb and qf_wine_hold started; both set it
#                    as the EXIT trap, replacing any trap the caller set
# qf_wine_wait, and so the cleanup, waits for every process in the prefix:
# test scripts that run side by side need a build folder each, or a lock.

if [ $# -lt 1 ]; then
  echo "usage: . scripts/lib/wine-env.sh BUILD_DIR" >&2
  return 2
fi
mkdir -p "$1"
QF_BUILD_DIR=$(cd "$1" && pwd)

export WINEPREFIX=$QF_BUILD_DIR/wine
# Wine links the prefix's Documents and Desktop folders to those in HOME.
export HOME=$QF_BUILD_DIR/wine-home
# No Mono or Gecko installer dialogs, no menu entries or file associations
# written to the host, no debug chatter in the test logs.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEDEBUG=-all
export WINEARCH=win64
mkdir -p "$HOME"

qf_need() {
  if [[ $1 == */* ]]; then
    [ -e "$1" ] && return 0
  else
    command -v "$1" >/dev/null && return 0
  fi
  echo "error: $1 is missing: it comes with the Debian package $2 (scripts/setup.sh --windows installs it)" >&2
  return 1
}

# fonts-wine brings Wine's own Tahoma; the others stand in for Windows faces.
qf_need /usr/share/wine/fonts/tahoma.ttf fonts-wine &&
  qf_need /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf fonts-ipafont-gothic &&
  qf_need /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf fonts-dejavu-core || return 1
# Debian 12's wine64 package puts the 64-bit loader outside PATH; the wine
# package would add /usr/bin/wine in front of it.
for QF_WINE_LOADER in /usr/lib/wine/wine64 "$(command -v wine64 || true)" "$(command -v wine || true)"; do
  [ -x "$QF_WINE_LOADER" ] && break
done
for QF_WINESERVER in /usr/lib/wine/wineserver "$(command -v wineserver || true)"; do
  [ -x "$QF_WINESERVER" ] && break
done
if [ ! -x "$QF_WINE_LOADER" ] || [ ! -x "$QF_WINESERVER" ]; then
  echo "error: no Wine loader or wineserver found: they come with the Debian package wine64" \
    "(scripts/setup.sh --windows installs it)" >&2
  return 1
fi

qf_wine() {
  timeout --kill-after=10 120 "$QF_WINE_LOADER" "$@" </dev/null
}

# Wine keeps the registry in memory and writes it out only when wineserver
# stops, so settings are on disk, and the next run sees them, only after this.
qf_wine_wait() {
  timeout 120 "$QF_WINESERVER" -w || {
    echo "error: Wine processes in $WINEPREFIX did not end; killing them" >&2
    "$QF_WINESERVER" -k
    return 1
  }
}

# qf_locked COMMAND...: runs the command holding the prefix's lock, so tests
# started side by side (ctest -j) do not make or change the prefix at once.
qf_locked() {
  local fd status
  exec {fd}>"$QF_BUILD_DIR/wine.lock"
  flock "$fd"
  "$@"
  status=$?
  exec {fd}>&-
  return $status
}

qf_wine_prefix() {
  qf_locked qf_make_prefix
}

qf_make_prefix() {
  [ -f "$WINEPREFIX/.qf-ready" ] && return 0
  # A prefix left half-made by an interrupted run is no good: start afresh.
  rm -rf "$WINEPREFIX"
  echo "Making the Wine prefix $WINEPREFIX" >&2
  if ! timeout --kill-after=10 300 "$QF_WINE_LOADER" wineboot --init </dev/null >"$QF_BUILD_DIR/wineboot.log" 2>&1; then
    cat "$QF_BUILD_DIR/wineboot.log" >&2
    echo "error: wineboot --init failed or hung" >&2
    "$QF_WINESERVER" -k 2>/dev/null
    return 1
  fi
  qf_wine_wait || return 1
  touch "$WINEPREFIX/.qf-ready"
}

# The faces the program asks for are Windows fonts that Debian cannot ship;
# Wine's font replacements map each to a free font, in this prefix only.
# Tahoma, the dialog face, takes Japanese from MS UI Gothic by Wine's font
# linking. Impact's stand-in is a family with a real bold face.
QF_FONT_REPLACEMENTS='"ＭＳ Ｐゴシック"="IPAPGothic"
"MS UI Gothic"="IPAPGothic"
"Impact"="DejaVu Sans"'

qf_wine_fonts() {
  qf_wine_prefix && qf_locked qf_set_fonts
}

qf_set_fonts() {
  local stamp=$WINEPREFIX/.qf-fonts
  [ "$(cat "$stamp" 2>/dev/null)" = "$QF_FONT_REPLACEMENTS" ] && return 0
  # Debian's Wine does not look in its own font folder, only in the
  # prefix's Fonts folder and fontconfig's; without this there is no Tahoma
  # and dialogs fall back to whatever face Wine finds first.
  cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  # regedit reads UTF-16 with a byte order mark whatever the locale, which
  # keeps the Japanese face names intact.
  local reg=$WINEPREFIX/drive_c/qf-fonts.reg
  {
    printf '\xff\xfe'
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n%s\r\n' \
      "${QF_FONT_REPLACEMENTS//$'\n'/$'\r\n'}" | iconv -f UTF-8 -t UTF-16LE
  } >"$reg"
  if ! qf_wine regedit /S 'C:\qf-fonts.reg' >/dev/null 2>&1 || ! qf_wine_wait; then
    echo "error: could not set the font replacements in $WINEPREFIX" >&2
    return 1
  fi
  echo "$QF_FONT_REPLACEMENTS" >"$stamp"
}

qf_wine_dpi() {
  qf_wine_prefix && qf_locked qf_set_dpi "$1"
}

qf_set_dpi() {
  [[ $1 =~ ^[0-9]+$ ]] || { echo "error: not a DPI: $1" >&2; return 1; }
  local stamp=$WINEPREFIX/.qf-dpi
  [ "$(cat "$stamp" 2>/dev/null)" = "$1" ] && return 0
  # Wine reads the DPI of its displays from here as each program starts.
  if ! qf_wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
    >/dev/null 2>&1 || ! qf_wine_wait; then
    echo "error: could not set the DPI in $WINEPREFIX" >&2
    return 1
  fi
  echo "$1" >"$stamp"
}

qf_xvfb() {
  [ -n "${DISPLAY:-}" ] && return 0
  qf_need Xvfb xvfb || return 1
  # -displayfd lets Xvfb pick a free display and say which once it listens.
  local fd_file=$QF_BUILD_DIR/xvfb.display
  rm -f "$fd_file"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fd_file" >"$QF_BUILD_DIR/xvfb.log" 2>&1 &
  QF_XVFB_PID=$!
  local tries=0
  until [ -s "$fd_file" ]; do
    if ! kill -0 "$QF_XVFB_PID" 2>/dev/null || ((++tries > 100)); then
      cat "$QF_BUILD_DIR/xvfb.log" >&2
      echo "error: Xvfb did not start" >&2
      return 1
    fi
    sleep 0.1
  done
  DISPLAY=":$(head -n1 "$fd_file")"
  export DISPLAY
  trap qf_wine_cleanup EXIT
}

# Wine starts its services afresh for a program when no other runs, which
# takes seconds; one idle program held open keeps them up, and each later
# program then starts in about a second. Call it after qf_xvfb: the held
# services keep the display they started with.
qf_wine_hold() {
  [ -n "${QF_WINE_HOLD_PID:-}" ] && return 0
  qf_wine_prefix || return 1
  QF_WINE_HOLD_FIFO=$QF_BUILD_DIR/wine-hold.fifo
  rm -f "$QF_WINE_HOLD_FIFO"
  mkfifo "$QF_WINE_HOLD_FIFO"
  # cmd.exe waits for commands from a pipe that it holds open for writing
  # itself, so its input never ends; qf_wine_cleanup sends it "exit".
  timeout --kill-after=10 3600 "$QF_WINE_LOADER" cmd.exe <>"$QF_WINE_HOLD_FIFO" >/dev/null 2>&1 &
  QF_WINE_HOLD_PID=$!
  trap qf_wine_cleanup EXIT
  # The services inherit the open files of the program that started them and
  # now outlive it: started by a program whose output a caller reads through
  # a pipe, they would keep that pipe open. So start them here, with none:
  # rundll32 with no arguments brings up the desktop and RPC services too,
  # which Wine starts only when a program first draws.
  qf_wine rundll32.exe >/dev/null 2>&1
}

# Leaves no Wine process or Xvfb behind; Xvfb goes last, since Wine's
# processes hold the display open.
qf_wine_cleanup() {
  if [ -n "${QF_WINE_HOLD_PID:-}" ]; then
    # Bounded: with cmd.exe gone, opening the pipe would wait for ever.
    # shellcheck disable=SC2016 # $1 is for the inner shell
    timeout 10 bash -c 'printf "exit\r\n" >"$1"' _ "$QF_WINE_HOLD_FIFO"
    local tries=0
    while kill -0 "$QF_WINE_HOLD_PID" 2>/dev/null && ((tries++ < 100)); do
      sleep 0.1
    done
    kill "$QF_WINE_HOLD_PID" 2>/dev/null
    wait "$QF_WINE_HOLD_PID" 2>/dev/null
    QF_WINE_HOLD_PID=
  fi
  qf_wine_wait 2>/dev/null
  if [ -n "${QF_XVFB_PID:-}" ]; then
    kill "$QF_XVFB_PID" 2>/dev/null
    wait "$QF_XVFB_PID" 2>/dev/null
    QF_XVFB_PID=
  fi
}
