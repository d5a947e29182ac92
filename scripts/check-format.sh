#!/usr/bin/env bash
# Every C++ file keeps the style of .clang-format: each must be exactly what clang-format makes
# of it. The files are those git tracks (outside a git checkout: every C++ file of the source
# folders).
#   bash scripts/check-format.sh [SOURCE_DIR]     fix a file with: clang-format-14 -i FILE
# Exits 77 (a skip for ctest) when clang-format-14 is not installed.
set -u
cd "${1:-$(dirname "$0")/..}" || exit 2
format=$(command -v clang-format-14) || { echo "clang-format-14 is not installed"; exit 77; }
cpp_files() {
  if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    git ls-files -- '*.cpp' '*.cc' '*.c' '*.h' '*.hpp'
  else
    find engine game platform tests bench -name '*.cpp' -o -name '*.cc' -o -name '*.c' -o -name '*.h' -o -name '*.hpp'
  fi
}
status=0
checked=0
while IFS= read -r f; do
  [ -f "$f" ] || continue
  checked=$((checked + 1))
  if ! "$format" --dry-run --Werror "$f" 2>/dev/null; then
    echo "not formatted: $f  (clang-format-14 -i $f)"
    status=1
  fi
done < <(cpp_files)
[ $status -eq 0 ] && echo "ok: all $checked C++ files are formatted"
exit $status
