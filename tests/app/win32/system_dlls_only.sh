#!/usr/bin/env bash
# Usage: system_dlls_only.sh PROGRAM.exe...
# Fails when a Windows program imports a DLL that Windows itself does not
# ship: the program file is copied alone onto machines, so a compiler runtime
# (libstdc++, libgcc, libwinpthread) or library DLL (zlib1, libjpeg) would be
# missing there. Prints each program's imports.
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 PROGRAM.exe..." >&2
  exit 2
fi

# DLLs every supported Windows has; names compared without case. A new one
# goes here only once it is known to be part of Windows.
declare -A system_dll
for name in kernel32 user32 gdi32 msvcrt ucrtbase advapi32 shell32 ole32 oleaut32 \
  comctl32 comdlg32 shlwapi uxtheme dwmapi windowscodecs gdiplus imm32 version \
  winmm ws2_32 bcrypt crypt32 propsys shcore ntdll; do
  system_dll[$name]=1
done

status=0
for program in "$@"; do
  dlls=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p')
  if [ -z "$dlls" ]; then
    echo "FAIL $program: no import table read" >&2
    status=1
    continue
  fi
  foreign=()
  while read -r dll; do
    name=$(echo "${dll%.[dD][lL][lL]}" | tr '[:upper:]' '[:lower:]')
    # The API sets are how the universal C runtime is imported.
    [[ -n ${system_dll[$name]:-} || $name == api-ms-win-* ]] || foreign+=("$dll")
  done <<<"$dlls"
  if ((${#foreign[@]})); then
    echo "FAIL $program imports DLLs Windows does not have: ${foreign[*]}" >&2
    status=1
  else
    echo "ok $program imports only system DLLs:" "${dlls//$'\n'/ }"
  fi
done
exit $status
