#!/usr/bin/env bash
# The desktop window under Xvfb, driven by real X events: it opens on the title, a mouse click
# on Play reaches the patient selection (whose host message the desktop bridge prints), a click
# on the pop-up opens the stomach examination (seed 2 picks the stomach), the stethoscope dragged
# from the toolbox onto the chest with the mouse listens to the heart, and Escape goes back to the
# selection, to the title, and ends the game.
set -u
game=$1 build=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/own-display.sh"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb and xdotool are needed"; exit 1; }
work=$(mktemp -d) xvfb_pid= game_pid=
trap 'kill $xvfb_pid $game_pid 2>/dev/null; rm -rf "$work"' EXIT
size=360x640

# Where are Play and the pop-up? Ask the headless runner at the same size and seed.
cat > "$work/find.script" <<SCRIPT
wait 4
dump $work/title.json
tap @image:play-splash-ozm.png
wait 4.8
dump $work/selection.json
tap @image:popup-1.png
wait 1.5
tap @tag:99/99
wait 0.5
dump $work/examination.json
SCRIPT
"$game" --headless --size $size --seed 2 --script "$work/find.script" >/dev/null 2>&1 || { echo "headless dump failed"; exit 1; }
centre() { python3 "$here/dump-centre.py" "$1" "$2" 640; }  # dump image -> "x y", origin upper left
read -r px py < <(centre "$work/title.json" play-splash-ozm.png) || { echo "no Play button in the title's dump"; exit 1; }
read -r ux uy < <(centre "$work/selection.json" popup-1.png) || { echo "no stomach pop-up in the selection's dump"; exit 1; }
read -r bx by < <(centre "$work/examination.json" open_box-Stomach.png) || { echo "no toolbox in the examination's dump"; exit 1; }
read -r sx sy < <(centre "$work/examination.json" button_01-Stomach.png) || { echo "no stethoscope button"; exit 1; }
read -r cx cy < <(centre "$work/examination.json" black_container-Stomach.png) || { echo "no chest target"; exit 1; }

own_display 800x800
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
# Under the sanitizers, the X and D-Bus client libraries leave a few allocations behind at exit
# that are theirs, not ours; the headless tests check our code for leaks.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
"$game" --size $size --seed 2 --data "$work/data" --trace "$work/trace.jsonl" --verbose > "$work/out.txt" 2>&1 & game_pid=$!
wid=$(game_window 20 "$work/trace.jsonl") || { echo "no window"; cat "$work/out.txt"; exit 1; }
sleep 4.5
xdotool mousemove --window "$wid" "$px" "$py" click 1
sleep 4
grep -q showCharBoast "$work/out.txt" || { echo "the title did not run"; cat "$work/out.txt"; exit 1; }
grep -q callAdmobIntersitial "$work/out.txt" || { echo "Play did not open the patient selection"; cat "$work/out.txt"; exit 1; }
xdotool mousemove --window "$wid" "$ux" "$uy" click 1
sleep 2
grep -q '"name":"ThermometerScreen"' "$work/trace.jsonl" || { echo "the pop-up did not open the examination"; cat "$work/out.txt"; exit 1; }
xdotool mousemove --window "$wid" "$bx" "$by" click 1
sleep 0.8
# Press on the stethoscope's button, drag it onto the chest in small steps, let go.
xdotool mousemove --window "$wid" "$sx" "$sy" mousedown 1
for i in $(seq 1 12); do
  xdotool mousemove --window "$wid" $((sx + (cx - sx) * i / 12)) $((sy + (cy - sy) * i / 12)); sleep 0.03
done
xdotool mouseup 1
sleep 1.5
grep -q '"file":"heartBeat.mp3"' "$work/trace.jsonl" || { echo "the stethoscope did not reach the chest"; tail -5 "$work/trace.jsonl"; exit 1; }
xdotool windowfocus --sync "$wid" 2>/dev/null
for _ in 1 2 3; do xdotool key --window "$wid" Escape; sleep 2.5; done
for _ in $(seq 50); do kill -0 $game_pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $game_pid 2>/dev/null; then echo "Escape on the title did not end the game"; cat "$work/out.txt"; exit 1; fi
wait $game_pid; status=$?
[ $status = 0 ] || { echo "the game exited with $status"; cat "$work/out.txt"; exit 1; }
[ -f "$work/data/settings.txt" ] || { echo "no settings file was written"; exit 1; }
echo "desktop window ok"
