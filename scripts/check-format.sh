#!/usr/bin/env bash
# The C++ files listed in scripts/formatted-files.txt (one path a line, # comments) keep the
# style of .clang-format: each must be exactly what clang-format makes of it. A listed file that
# is gone is skipped.
#   bash scripts/check-format.sh [SOURCE_DIR]     fix a file with: clang-format-14 -i FILE
# Exits 77 (a skip for ctest) when clang-format-14 is not installed.
set -u
cd "${1:-$(dirname "$0")/..}" || exit 2
format=$(command -v clang-format-14) || { echo "clang-format-14 is not installed"; exit 77; }
status=0
checked=0
while IFS= read -r f; do
  [ -f "$f" ] || continue
  checked=$((checked + 1))
  if ! "$format" --dry-run --Werror "$f" 2>/dev/null; then
    echo "not formatted: $f  (clang-format-14 -i $f)"
    status=1
  fi
done < <(sed -e 's/#.*//' -e 's/[[:space:]]*$//' -e '/^$/d' scripts/formatted-files.txt)
[ $status -eq 0 ] && echo "ok: the $checked files of scripts/formatted-files.txt are formatted"
exit $status
