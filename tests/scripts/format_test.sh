#!/usr/bin/env bash
# Checks the layout of the C++ lines a change touches against .clang-format,
# with git clang-format: the change is everything since the main branch when
# HEAD is ahead of it, else the last commit (on the main branch itself),
# with what is not committed yet either way. Skipped (77) outside a git
# checkout or without git clang-format.
set -euo pipefail
cd "$(dirname "$0")/../.."
skip() {
  echo "SKIP: $*"
  exit 77
}
command -v git >/dev/null || skip "git is missing (Debian package git)"
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || skip "not a git checkout"
command -v git-clang-format >/dev/null ||
  skip "git clang-format is missing (Debian package clang-format; scripts/setup.sh --sanitizers installs it)"

head=$(git rev-parse HEAD)
base=""
for main in main origin/main; do
  git rev-parse -q --verify "$main^{commit}" >/dev/null || continue
  base=$(git merge-base HEAD "$main") || base=""
  [ "$base" != "$head" ] && [ -n "$base" ] && break
  base=""
done
# A clone of one commit has no parent to compare with: only what is not
# committed yet counts.
[ -n "$base" ] || base=$(git rev-parse -q --verify 'HEAD~1^{commit}') || base=$head

out=$(git clang-format --diff --extensions c,cc,cpp,h,hpp "$base" 2>&1) || true
case $out in
  "" | *"no modified files to format"* | *"clang-format did not modify any files"*)
    echo "layout of the changes since ${base:0:12}: ok"
    exit 0
    ;;
esac
echo "$out"
echo "FAIL: lines changed since ${base:0:12} are laid out otherwise than .clang-format says;" \
  "git clang-format $base applies it" >&2
exit 1
