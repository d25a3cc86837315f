#!/usr/bin/env bash
# Fills <folder>/<fuzz target>/ with the seed inputs: the test pictures and
# crashers for the picture targets, fuzz/seeds/ for the others. Inputs the
# fuzzer found and kept there before are left as they are.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$1"
for target in fuzz_open_picture fuzz_convert_picture; do
  mkdir -p "$out/$target"
  find "$root/tests/fixtures/pictures" "$root/tests/crashers" -maxdepth 1 -type f \
    ! -name '*.sh' ! -name '*.py' -size -100k -exec cp -t "$out/$target" {} +
done
for target in profile_document version_query; do
  mkdir -p "$out/fuzz_$target"
  cp -t "$out/fuzz_$target" "$root/fuzz/seeds/$target"/*
done
