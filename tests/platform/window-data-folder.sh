#!/usr/bin/env bash
# A data folder that cannot be written (--data /proc/nope): the window says so at start on
# standard error, naming the folder, plays on, and shows a small sign in the top right corner
# (where the mute sign is; left of it while muted), which a writable folder does not show.
set -u
source "$(dirname "$0")/lib/own-display.sh"
game=$1
here=$(cd "$(dirname "$0")" && pwd)
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb and xdotool are needed"; exit 1; }
work=$(mktemp -d) xvfb_pid= game_pid=
trap 'kill $game_pid $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -f "$work/err.txt" ] && cat "$work/err.txt"; exit 1; }

own_display 800x800
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
# The sign's orange floppy disk and its red cross, 360 x 640, as the muted sign sits: 0.09 of the width
# a side, 0.02 from the top and right.
signShown() {
  local disk cross
  disk=$(python3 "$here/../../art/tools/png_pixels.py" "$1" pixel 328 22) cross=$(python3 "$here/../../art/tools/png_pixels.py" "$1" pixel 344 27)
  python3 -c "import sys; d = list(map(int, sys.argv[1:4])); c = list(map(int, sys.argv[4:7]))
sys.exit(0 if abs(d[0] - 0xff) + abs(d[1] - 0x9f) + abs(d[2] - 0x43) < 60 and abs(c[0] - 0xe0) + abs(c[1] - 0x46) + abs(c[2] - 0x4b) < 60 else 1)" $disk $cross
}
run() {  # data folder -> a capture of the window after 3 s, then the game ended
  "$game" --size 360x640 --data "$1" > "$work/out.txt" 2> "$work/err.txt" & game_pid=$!
  wid=$(game_window 20) || fail "no window"
  sleep 3
  kill -0 $game_pid 2>/dev/null || fail "the game stopped with the data folder $1"
  python3 "$here/x-capture.py" "$wid" "$work/shot.png" || fail "no capture of the window"
  kill $game_pid; wait $game_pid
}

run /proc/nope
grep -q "cannot write to the data folder /proc/nope" "$work/err.txt" || fail "the unwritable folder was not told"
[ "$(grep -c 'data folder' "$work/err.txt")" = 1 ] || fail "wanted one line about the data folder"
signShown "$work/shot.png" || fail "no sign in the window for the unwritable folder"

run "$work/data"
grep -q "data folder" "$work/err.txt" && fail "a writable folder was told as unwritable"
signShown "$work/shot.png" && fail "the sign shows with a writable folder"
echo "unwritable data folder ok"
