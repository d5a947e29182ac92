#!/usr/bin/env bash
# The layers include only downwards: engine/ knows neither game/ nor platform/, and game/ does not
# know platform/. Prints every include that points back up and fails if there is one.
#   bash scripts/check-layers.sh [SOURCE_DIR]
set -u
cd "${1:-$(dirname "$0")/..}" || exit 2
status=0
check() {  # FOLDER FORBIDDEN...
  local folder=$1; shift
  local pattern
  pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"](\.\./)*($(IFS='|'; echo "$*"))/"
  if grep -rnE "$pattern" "$folder" --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc'; then
    echo "FAIL: $folder/ must not include from: $* (above)"
    status=1
  fi
}
check engine game platform
check game platform
[ $status -eq 0 ] && echo "ok: engine/ includes neither game/ nor platform/, game/ does not include platform/"
exit $status
