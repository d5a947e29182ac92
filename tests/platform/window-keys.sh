#!/usr/bin/env bash
# The window's size and keys under Xvfb, with real X events. The game keeps the size it launched
# with: resized, or full screen with F11, the window shows the picture scaled with bars, and a
# click lands where the picture shows it (Play, then the stomach's pop-up). M mutes, with a sign
# in the top right corner, and is remembered in the data folder's desktop.ini across launches,
# never in the game's "sound" setting; M again unmutes. The window has the game's icon, and
# prints no host messages unless asked to.
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/own-display.sh"
for tool in Xvfb xdotool openbox xprop; do command -v $tool >/dev/null || { echo "$tool is needed"; exit 1; }; done
work=$(mktemp -d) xvfb_pid= wm_pid= game_pid=
trap 'kill $game_pid $wm_pid $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -f "$work/out.txt" ] && cat "$work/out.txt"; exit 1; }
size=360x640 screen=1000

# Where are Play and the pop-up in the game's picture? Ask the runner at the same size and seed.
cat > "$work/find.script" <<SCRIPT
wait 4
dump $work/title.json
tap @image:play-splash-ozm.png
wait 4.8
dump $work/selection.json
SCRIPT
"$game" --headless --size $size --seed 2 --script "$work/find.script" >/dev/null 2>&1 || fail "headless dump failed"
centre() { python3 "$here/dump-centre.py" "$1" "$2" 640; }  # dump image -> "x y", origin upper left
read -r px py < <(centre "$work/title.json" play-splash-ozm.png) || fail "no Play button in the title's dump"
read -r ux uy < <(centre "$work/selection.json" popup-1.png) || fail "no stomach pop-up in the selection's dump"
# A picture point as a point of a W x H window: the 360 x 640 picture scaled to fit, centred.
inWindow() {  # x y W H -> "X Y"
  python3 -c "import sys; x, y, w, h = map(float, sys.argv[1:]); s = min(w / 360, h / 640)
print(round((w - 360 * s) / 2 + x * s), round((h - 640 * s) / 2 + y * s))" "$@"
}

own_display ${screen}x${screen}
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
# Full screen is the window manager's to give.
XDG_CONFIG_HOME=$work openbox --sm-disable >/dev/null 2>&1 & wm_pid=$!
sleep 1
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
launch() {
  rm -f "$work/trace.jsonl"
  "$game" --size $size --seed 2 --data "$work/data" --trace "$work/trace.jsonl" > "$work/out.txt" 2>&1 & game_pid=$!
  wid=$(game_window 20 "$work/trace.jsonl") || fail "no window"
}
geometry() { xdotool getwindowgeometry "$wid" | sed -n 's/ *Geometry: //p'; }
shot() {  # F12, then the newest screenshot's name
  local told; told=$(grep -c "screenshot saved to" "$work/out.txt")
  xdotool key --window "$wid" F12
  # The line is printed once the file is whole: wait for it rather than for the file. Told at
  # once (within the wait), though the output is a file.
  for _ in $(seq 50); do
    [ "$(grep -c "screenshot saved to" "$work/out.txt")" -gt "$told" ] && break; sleep 0.1
  done
  [ "$(grep -c "screenshot saved to" "$work/out.txt")" -gt "$told" ] || fail "the screenshot was not told"
  local file; file=$(grep "screenshot saved to" "$work/out.txt" | tail -n 1 | sed 's/^screenshot saved to //')
  echo "$file"
}
# The sign's speaker is blue and its cross red, in the top right corner of the picture.
signShown() {
  local speaker cross
  speaker=$(python3 "$here/../../art/tools/png_pixels.py" "$1" pixel 332 23) cross=$(python3 "$here/../../art/tools/png_pixels.py" "$1" pixel 343 23)
  python3 -c "import sys; s = list(map(int, sys.argv[1:4])); c = list(map(int, sys.argv[4:7]))
sys.exit(0 if abs(s[0] - 74) + abs(s[1] - 143) + abs(s[2] - 217) < 60 and abs(c[0] - 224) + abs(c[1] - 70) + abs(c[2] - 75) < 60 else 1)" $speaker $cross
}
mutedInConfig() { grep -qx 'muted=1' "$work/data/desktop.ini" 2>/dev/null; }
sceneSeen() { grep -q "\"ev\":\"scene\",\"name\":\"$1\"" "$work/trace.jsonl"; }

launch
xprop -id "$wid" -notype 32c _NET_WM_ICON | grep -q '= 128, 128,' || fail "the window has no icon"
sleep 4.5
# Resized: the picture is 270 x 480 in a 540 x 480 window.
xdotool windowsize "$wid" 540 480
sleep 1
[ "$(geometry)" = 540x480 ] || fail "the window did not take the size 540x480 ($(geometry))"
read -r x y < <(inWindow "$px" "$py" 540 480)
xdotool mousemove --window "$wid" "$x" "$y" click 1
sleep 4
sceneSeen SelectionScreen || fail "a click on the scaled Play did not open the patient selection"
# The host's messages go to the trace, and to the terminal only with --verbose.
grep -q '"ev":"bridge"' "$work/trace.jsonl" || fail "no host messages in the trace"
grep -q 'host bridge' "$work/out.txt" && fail "host messages printed without --verbose"

# Full screen: the picture is 562 x 1000 in the middle of the screen.
xdotool key --window "$wid" F11
sleep 1.5
[ "$(geometry)" = ${screen}x${screen} ] || fail "F11 did not fill the screen ($(geometry))"
read -r x y < <(inWindow "$ux" "$uy" $screen $screen)
xdotool mousemove --window "$wid" "$x" "$y" click 1
sleep 2
sceneSeen ThermometerScreen || fail "a click on the pop-up in full screen did not open the examination"
plain=$(shot)
[ "$(python3 "$here/../../art/tools/png_pixels.py" "$plain" size)" = "360 640" ] || fail "the game changed its size with the window"
signShown "$plain" && fail "a sign of muting before M"
mutedInConfig && fail "muted before M"

xdotool key --window "$wid" m
sleep 0.5
mutedInConfig || fail "M did not write muted=1 into desktop.ini"
signShown "$(shot)" || fail "no sign while muted"
xdotool key --window "$wid" Escape
sleep 2.5
xdotool key --window "$wid" Escape
sleep 2.5
xdotool key --window "$wid" Escape
wait $game_pid || fail "the game exited with $?"
grep -q '^b sound=1$' "$work/data/settings.txt" || fail "muting touched the game's \"sound\" setting"

# The next launch is muted from the start; M unmutes and the sign goes.
launch
sleep 3
signShown "$(shot)" || fail "the next launch forgot the muting"
xdotool key --window "$wid" m
sleep 0.5
grep -qx 'muted=0' "$work/data/desktop.ini" || fail "M did not write muted=0"
signShown "$(shot)" && fail "the sign stayed after unmuting"
kill $game_pid; wait $game_pid
echo "window keys ok"
