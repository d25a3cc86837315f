#!/usr/bin/env bash
# Usage: texts_in_tables.sh SOURCE_DIR
# Every text the user sees comes from one table: base/messages.cpp or a
# window's layout table (ui/*_layout.cpp). No other source of the program
# holds a string literal with characters beyond ASCII (the Japanese font
# face aside) or makes an AppError from a literal.
set -euo pipefail
cd "$1"
folders=(app base codecs conversion formats presets system ui)
tables='^(base/messages\.cpp|ui/[a-z_]+_layout\.cpp):'

beyond_ascii=$(grep -rnP --include='*.cpp' --include='*.h' '"[^"]*[^\x00-\x7F][^"]*"' "${folders[@]}" |
  grep -vE "$tables" | grep -vP '^[^:]+:\d+:\s*//' | grep -v 'ＭＳ Ｐゴシック' || true)
error_literals=$(grep -rnE --include='*.cpp' --include='*.h' 'AppError\("' "${folders[@]}" |
  grep -vE "$tables" | grep -vP '^[^:]+:\d+:\s*//' || true)

status=0
if [ -n "$beyond_ascii" ]; then
  echo "User-facing texts outside the tables:"
  echo "$beyond_ascii"
  status=1
fi
if [ -n "$error_literals" ]; then
  echo "Error messages written in place instead of taken from base/messages:"
  echo "$error_literals"
  status=1
fi
exit $status
