#!/usr/bin/env bash
# The desktop window under Xvfb, driven by real X events: it opens on the title, a mouse click
# on Play reaches the patient selection (whose host message the desktop bridge prints), Escape
# goes back to the title and Escape again ends the game.
set -u
game=$1 build=$2
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb and xdotool are needed"; exit 1; }
work=$(mktemp -d)
trap 'kill $xvfb_pid $game_pid 2>/dev/null; rm -rf "$work"' EXIT
size=360x640

# Where is Play once it has dropped in? Ask the headless runner at the same size.
printf 'wait 4\ndump %s/title.json\n' "$work" > "$work/find-play.script"
"$game" --headless --size $size --script "$work/find-play.script" >/dev/null || { echo "headless dump failed"; exit 1; }
read -r px py < <(python3 - "$work/title.json" 640 <<'PY'
import json, sys
tree = json.load(open(sys.argv[1])); height = float(sys.argv[2])
def walk(n):
    yield n
    for c in n["children"]:
        yield from walk(c)
box = next(n["box"] for n in walk(tree) if n["image"] == "play-splash-ozm.png")
# The runner's boxes have the origin at the lower left; X's at the upper left.
print(int(box[0] + box[2] / 2), int(height - (box[1] + box[3] / 2)))
PY
) || { echo "no Play button in the title's dump"; exit 1; }

display=:$((90 + RANDOM % 100))
Xvfb $display -screen 0 800x800x24 >/dev/null 2>&1 & xvfb_pid=$!
sleep 1
export DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
# Under the sanitizers, the X and D-Bus client libraries leave a few allocations behind at exit
# that are theirs, not ours; the headless tests check our code for leaks.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
"$game" --size $size --data "$work/data" > "$work/out.txt" 2>&1 & game_pid=$!
wid=$(timeout 20 xdotool search --sync --name "Surgery Game" | head -n 1) || { echo "no window"; cat "$work/out.txt"; exit 1; }
sleep 4.5
xdotool mousemove --window "$wid" "$px" "$py" click 1
sleep 4
grep -q showCharBoast "$work/out.txt" || { echo "the title did not run"; cat "$work/out.txt"; exit 1; }
grep -q callAdmobIntersitial "$work/out.txt" || { echo "Play did not open the patient selection"; cat "$work/out.txt"; exit 1; }
xdotool windowfocus --sync "$wid" 2>/dev/null; xdotool key --window "$wid" Escape
sleep 2.5
xdotool key --window "$wid" Escape
for _ in $(seq 50); do kill -0 $game_pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $game_pid 2>/dev/null; then echo "Escape on the title did not end the game"; cat "$work/out.txt"; exit 1; fi
wait $game_pid; status=$?
[ $status = 0 ] || { echo "the game exited with $status"; cat "$work/out.txt"; exit 1; }
[ -f "$work/data/settings.txt" ] || { echo "no settings file was written"; exit 1; }
echo "desktop window ok"
