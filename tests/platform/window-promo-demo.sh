#!/usr/bin/env bash
# `bash scripts/dev.sh promo-demo` under Xvfb leaves nothing behind: closed from the window (the
# back key on the title ends the game) or stopped from outside (SIGTERM to the script), the
# feed server and the window are ended, the click reports are summed up, and every temporary
# folder goes (the demo's and the server's, both under TMPDIR). On the way, the pop-up's OK
# sends its click report and, once the parents' gate is answered, opens the app's page in the
# browser ($BROWSER, a script that writes down what it was asked to open).
set -u
source "$(dirname "$0")/lib/own-display.sh"
game=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb and xdotool are needed"; exit 1; }
work=$(mktemp -d) xvfb_pid= demo_pid= server_pid=
trap 'kill $demo_pid $server_pid $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -f "$work/out.txt" ] && cat "$work/out.txt"; exit 1; }

# Where is the pop-up's OK? Ask the runner, fed by a server of the same apps, at the same size.
mkdir -p "$work/find"
TMPDIR=$work/find python3 "$source_dir/scripts/promo-feed-server.py" --port-file "$work/find/port" > /dev/null 2>&1 &
server_pid=$!
for _ in $(seq 100); do [ -s "$work/find/port" ] && break; sleep 0.1; done
printf 'promo-fetch\npromo-show\nwait 1.5\ndump %s\n' "$work/popup.json" > "$work/find.script"
"$game" --headless --size 360x640 --promo-server "http://127.0.0.1:$(cat "$work/find/port")" --script "$work/find.script" \
  > /dev/null 2>&1 || fail "the runner could not show the pop-up"
kill $server_pid; wait $server_pid 2>/dev/null; server_pid=
read -r okx oky < <(python3 "$source_dir/tests/platform/dump-centre.py" "$work/popup.json" cp_ok_button.png 640) ||
  fail "no OK button in the pop-up's dump"
cat > "$work/browser.sh" <<BROWSER
#!/bin/sh
printf '%s\n' "\$1" >> "$work/opened.txt"
BROWSER
chmod +x "$work/browser.sh"
mkdir -p "$work/xdg"

own_display 800x800
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

start_demo() {
  mkdir -p "$work/tmp"
  # xdg-open with no desktop around and no handlers of its own falls back to $BROWSER.
  env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION XDG_CONFIG_HOME="$work/xdg" XDG_DATA_HOME="$work/xdg" \
    XDG_DATA_DIRS="$work/xdg" BROWSER="$work/browser.sh" TMPDIR=$work/tmp SURGERY_GAME=$game \
    bash "$source_dir/scripts/dev.sh" promo-demo --size 360x640 --verbose > "$work/out.txt" 2>&1 &
  demo_pid=$!
  wid=$(game_window 30) || fail "no window"
  # The server has answered: the feed and a picture were fetched.
  for _ in $(seq 100); do grep -q 'GET /pictures/' "$work/out.txt" && break; sleep 0.1; done
  grep -q 'GET /pictures/' "$work/out.txt" || fail "the game did not fetch the demo's feed"
}
nothing_left() {  # how it was ended, the exit status wanted, the click reports wanted
  for _ in $(seq 50); do kill -0 $demo_pid 2>/dev/null || break; sleep 0.1; done
  kill -0 $demo_pid 2>/dev/null && fail "promo-demo did not end ($1)"
  wait $demo_pid; local status=$?
  demo_pid=
  [ "$2" = any ] || [ "$status" = "$2" ] || fail "promo-demo exited with $status ($1), wanted $2"
  grep -q 'unbound variable' "$work/out.txt" && fail "promo-demo stumbled at its end ($1)"
  grep -qx "click reports: $3" "$work/out.txt" || fail "no summary of $3 click reports ($1)"
  local left; left=$(pgrep -f -- "$work/tmp" | tr '\n' ' ')
  [ -z "$left" ] || fail "processes left running ($1): $(ps -o pid,args -p ${left// /,} 2>/dev/null)"
  [ -z "$(ls -A "$work/tmp")" ] || fail "folders left behind ($1): $(ls -A "$work/tmp")"
}

start_demo
# The pop-up's OK: the gate for the app's page, answered on the keyboard.
sleep 2
xdotool windowfocus --sync "$wid" 2>/dev/null
xdotool mousemove --window "$wid" "$okx" "$oky" click 1
for _ in $(seq 50); do grep -q "parents' gate for https://store.invalid/apps/" "$work/out.txt" && break; sleep 0.1; done
question=$(grep -o "parents' gate for https://store.invalid/apps/[a-z-]*: What is [a-z]* times [a-z]*?" "$work/out.txt") ||
  fail "the pop-up's OK showed no gate"
page=$(echo "$question" | sed 's/^parents. gate for \([^ ]*\): .*/\1/')
answer=$(python3 -c "import sys; w = 'zero one two three four five six seven eight nine'.split(); a, b = sys.argv[1:3]
print(w.index(a) * w.index(b))" $(echo "$question" | sed 's/.*What is \([a-z]*\) times \([a-z]*\)?/\1 \2/'))
xdotool key --window "$wid" ${answer:0:1} ${answer:1:1} Return
for _ in $(seq 30); do [ -s "$work/opened.txt" ] && break; sleep 0.1; done
[ "$(cat "$work/opened.txt" 2>/dev/null)" = "$page" ] || fail "the browser was asked for '$(cat "$work/opened.txt" 2>/dev/null)', wanted $page"
# The back key on the title ends the game.
sleep 0.5
xdotool key --window "$wid" Escape
nothing_left "closed in the window" 0 1

start_demo
kill -TERM $demo_pid
nothing_left "stopped with SIGTERM" 143 0
echo "promo-demo ok"
