#!/usr/bin/env bash
# The C++ sources keep the style of .clang-format. Files listed in .clang-format-ignore (one path
# a line, # comments) were written before it and are left as they are, so that no branch has to
# take a whole-file reformat; every other file must be exactly what clang-format makes of it.
#   bash scripts/check-format.sh [SOURCE_DIR]     fix a file with: clang-format-14 -i FILE
# Exits 77 (a skip for ctest) when clang-format-14 is not installed.
set -u
cd "${1:-$(dirname "$0")/..}" || exit 2
format=$(command -v clang-format-14) || { echo "clang-format-14 is not installed"; exit 77; }
ignored=$(sed -e 's/#.*//' -e 's/[[:space:]]*$//' -e '/^$/d' .clang-format-ignore 2>/dev/null)
status=0
while IFS= read -r f; do
  grep -qxF "$f" <<<"$ignored" && continue
  if ! "$format" --dry-run --Werror "$f" 2>/dev/null; then
    echo "not formatted: $f  (clang-format-14 -i $f)"
    status=1
  fi
done < <(find engine game platform tests bench \( -name '*.h' -o -name '*.cpp' \) | sort)
[ $status -eq 0 ] && echo "ok: every C++ file outside .clang-format-ignore is formatted"
exit $status
