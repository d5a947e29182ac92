#!/usr/bin/env bash
# The layers include only downwards: engine/ knows neither game/ nor platform/, and game/ does not
# know platform/; inside platform/, the window, the phone and the runner share platform/common/.
# Prints every include that points back up and fails if there is one.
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
# Within platform/: common/ is what the window, the phone and the runner share, so it knows none
# of them; the runner knows neither the window nor the phone; the phone's loop knows no runner.
check platform/common platform/headless platform/desktop platform/sdl platform/android
check platform/headless platform/desktop platform/sdl platform/android
check platform/sdl platform/headless platform/desktop platform/android
check platform/android platform/headless platform/desktop
[ $status -eq 0 ] && echo "ok: engine/ includes neither game/ nor platform/, game/ does not include platform/, and the platform's rooms include only what they share"
exit $status
