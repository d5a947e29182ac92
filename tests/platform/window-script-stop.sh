#!/usr/bin/env bash
# Scripts in the window under Xvfb, as their headers say and as they end. A script's "# seed:"
# and "# start:" lines launch the window's game as they launch the runner's, with no option
# given. A script that stops early shows why (the line and the reason) along the bottom of the
# window once the window's game has played up to there, and the process exits with the runner's
# status (1) when the window is closed.
set -u
source "$(dirname "$0")/lib/own-display.sh"
game=$1
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xdotool; do command -v $tool >/dev/null || { echo "$tool is needed"; exit 1; }; done
work=$(mktemp -d) xvfb_pid= game_pid=
trap 'kill $game_pid $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -f "$work/out.txt" ] && cat "$work/out.txt"; exit 1; }
own_display 800x800
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
window() {  # script: starts the window on it, waits for it
  rm -rf "$work/data" "$work/window.jsonl"
  "$game" --size 360x640 --data "$work/data" --trace "$work/window.jsonl" --script "$1" > "$work/out.txt" 2>&1 & game_pid=$!
  wid=$(game_window 30 "$work/window.jsonl") || fail "no window for $1"
}
closed_with() {  # status: closes the window and checks how the game ended
  xdotool windowclose "$wid"
  for _ in $(seq 50); do kill -0 $game_pid 2>/dev/null || break; sleep 0.1; done
  kill -0 $game_pid 2>/dev/null && fail "closing the window did not end the game"
  wait $game_pid; local status=$?
  [ $status = "$1" ] || fail "the game exited with $status, wanted $1"
}
shot() {  # F12 -> the screenshot's name
  local told; told=$(grep -c "screenshot saved to" "$work/out.txt")
  xdotool key --window "$wid" F12
  for _ in $(seq 30); do [ "$(grep -c "screenshot saved to" "$work/out.txt")" -gt "$told" ] && break; sleep 0.1; done
  grep "screenshot saved to" "$work/out.txt" | tail -n 1 | sed 's/^screenshot saved to //'
}
# The dark band of the note along the bottom.
noted() {
  read -r r g b < <(python3 "$here/../../art/tools/png_pixels.py" "$1" pixel 4 634)
  [ $((r < 100 && g < 80 && b < 90)) = 1 ]
}

# Seed 7 picks the lungs; the selection screen opens straight away, without a transition.
cat > "$work/header.script" <<'SCRIPT'
# seed: 7
# start: SelectionScreen
expect scene SelectionScreen
wait 3.6
tap @image:popup-2.png
wait 1.2
expect scene ThermometerScreenLungs
wait 0.5
SCRIPT
window "$work/header.script"
for _ in $(seq 100); do grep -q '"name":"ThermometerScreenLungs"' "$work/window.jsonl" && break; sleep 0.1; done
grep -q '"ev":"scene","name":"SelectionScreen","transition":"none"' "$work/window.jsonl" ||
  fail "the header's start screen did not open: $(grep '"ev":"scene"' "$work/window.jsonl")"
grep -q '"name":"ThermometerScreenLungs"' "$work/window.jsonl" || fail "the header's seed did not pick the lungs"
sleep 1
closed_with 0

printf 'wait 1\ntap @image:no-such-image.png\nwait 5\n' > "$work/stop.script"
window "$work/stop.script"
grep -q "stop.script:2: nothing matches @image:no-such-image.png" "$work/out.txt" || fail "the reason was not printed"
noted "$(shot)" && fail "the note shows before the game reached the stop"
sleep 2
noted "$(shot)" || fail "no note of the stop in the window"
closed_with 1
echo "window script headers and stops ok"
