#!/usr/bin/env bash
# Scripts played in the window at real speed, under Xvfb. A bad script stops the window before
# it opens (exit 2, naming the line). A script goes through the same screens in the window as in
# the runner, with the finger shown where it touches. The demo plays the three surgeries one
# after another (their result screens in the trace, in order) and ends on Escape.
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/own-display.sh"
for tool in Xvfb xdotool; do command -v $tool >/dev/null || { echo "$tool is needed"; exit 1; }; done
work=$(mktemp -d) xvfb_pid= game_pid=
trap 'kill $game_pid $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -f "$work/out.txt" ] && cat "$work/out.txt"; exit 1; }
own_display 800x800
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
scenes() { grep -o '"ev":"scene","name":"[A-Za-z]*"' "$1" | sed 's/.*"name"://' | tr '\n' ' '; }
window() {  # args... : starts the window, waits for it
  rm -f "$work/window.jsonl"
  "$game" --data "$work/data" --trace "$work/window.jsonl" "$@" > "$work/out.txt" 2>&1 & game_pid=$!
  wid=$(game_window 30 "$work/window.jsonl") || fail "no window for $*"
}

printf 'wait 0.1\ntap 10 20\njump 3\n' > "$work/bad.script"
"$game" --script "$work/bad.script" > "$work/out.txt" 2>&1; status=$?
[ $status = 2 ] && grep -q "bad.script:3: unknown command 'jump'" "$work/out.txt" || fail "a bad script in the window: status $status"

# The finger is held down on the selection screen for a while: F12 catches it there.
cat > "$work/play.script" <<'SCRIPT'
wait 3.5
tap @image:play-splash-ozm.png
wait 4.8
tap @image:popup-1.png
wait 1.5
down 560 380
wait 3
up 560 380
wait 1
SCRIPT
"$game" --headless --seed 2 --script "$work/play.script" --trace "$work/runner.jsonl" >/dev/null 2>&1 || fail "the runner could not play the script"
window --seed 2 --script "$work/play.script"
sleep 11.5
xdotool key --window "$wid" F12
sleep 3
[ "$(scenes "$work/window.jsonl")" = "$(scenes "$work/runner.jsonl")" ] ||
  fail "the window went $(scenes "$work/window.jsonl"), the runner $(scenes "$work/runner.jsonl")"
shot=$(ls "$work/data"/screenshot-*.png 2>/dev/null | head -n 1)
[ -n "$shot" ] || fail "no screenshot"
# The finger's white ring, 34 pixels around the point (560, 900 from the top of 720 x 1280) on
# the blue floor.
for point in "526 900" "594 900" "560 866" "560 934"; do
  read -r r g b < <(python3 "$here/../../art/tools/png_pixels.py" "$shot" pixel $point)
  [ "$r" -ge 220 ] && [ "$g" -ge 220 ] && [ "$b" -ge 220 ] || fail "no finger ring at $point ($r $g $b)"
done
kill $game_pid; wait $game_pid

window --demo --size 360x640
for _ in $(seq 400); do
  [ "$(grep -c '"name":"FinalScreenLungs"' "$work/window.jsonl")" -ge 1 ] && break
  kill -0 $game_pid 2>/dev/null || fail "the demo ended by itself"
  sleep 1
done
finals=$(scenes "$work/window.jsonl" | grep -o 'FinalScreen[A-Za-z]*' | tr '\n' ' ')
[ "$finals" = "FinalScreenStomach FinalScreen FinalScreenLungs " ] || fail "the demo's result screens were: $finals"
xdotool key --window "$wid" Escape
for _ in $(seq 50); do kill -0 $game_pid 2>/dev/null || break; sleep 0.1; done
kill -0 $game_pid 2>/dev/null && fail "Escape did not end the demo"
wait $game_pid || fail "the demo exited with $?"
echo "window scripts and demo ok"
