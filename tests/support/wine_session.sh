# shellcheck shell=bash
# Sourced by the end-to-end tests that drive quadrafit.exe's windows:
#   . tests/support/wine_session.sh WORK_DIR [COMMAND:PACKAGE...]
# Takes WORK_DIR's display lock (one windowed run at a time in its Wine
# prefix; see tests/app/win32/with_display.sh), fails naming the Debian
# package of any command the test names that is missing, and readies the prefix, its fonts and Xvfb. Wine's services
# are held up for the whole test: each run starts in a second, and none meets
# them on their way down from the one before. Gives check and checks_end.

if [ $# -lt 1 ]; then
  echo "usage: . tests/support/wine_session.sh WORK_DIR [COMMAND:PACKAGE...]" >&2
  return 2
fi
QF_SESSION_SUPPORT=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

exec 8>"$1/display.lock"
flock 8

# shellcheck source=../../scripts/lib/wine-env.sh
. "$QF_SESSION_SUPPORT/../../scripts/lib/wine-env.sh" "$1" || return 1
for needed in "${@:2}"; do
  qf_need "${needed%%:*}" "${needed#*:}" || return 1
done
qf_wine_prefix && qf_wine_fonts && qf_xvfb && qf_wine_hold || return 1

# shellcheck source=checks.sh
. "$QF_SESSION_SUPPORT/checks.sh"
