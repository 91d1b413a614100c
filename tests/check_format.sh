#!/usr/bin/env bash
# The format check: every tracked .cpp and .h (outside a git checkout, every
# one in our source folders) as the repo's .clang-format writes it.
# clang-format names each file and line that differs; `clang-format -i FILE`
# mends it.
#
# usage: tests/check_format.sh [SOURCE-DIR [CLANG-FORMAT]]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
clang_format=${2:-clang-format}

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find host common render print preview config form tests fuzz bench \
    \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null)
fi
existing=()
for f in "${files[@]}"; do [ -f "$f" ] && existing+=("$f"); done
[ ${#existing[@]} -gt 0 ] || { echo "format: no tracked sources in $(pwd)" >&2; exit 2; }
if ! "$clang_format" --dry-run --Werror "${existing[@]}"; then
  echo "format: run clang-format -i on the files named above" >&2
  exit 1
fi
