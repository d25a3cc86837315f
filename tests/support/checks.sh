# shellcheck shell=bash
# Sourced by the end-to-end test scripts.
#   check LABEL COMMAND...  runs the command; prints PASS or FAIL and the label
#   checks_end NAME         prints "NAME: N passed, N failed" and exits with
#                           1 after any failure, 0 otherwise
passed=0
failed=0

check() {
  local label=$1
  shift
  if "$@"; then
    echo "PASS $label"
    passed=$((passed + 1))
  else
    echo "FAIL $label"
    failed=$((failed + 1))
  fi
}

checks_end() {
  echo "$1: $passed passed, $failed failed"
  exit $((failed > 0))
}
