#!/usr/bin/env bash
# `bash scripts/dev.sh promo-demo` under Xvfb leaves nothing behind: closed from the window (the
# back key on the title ends the game) or stopped from outside (SIGTERM to the script), the
# feed server and the window are ended, the click reports are summed up, and every temporary
# folder goes (the demo's and the server's, both under TMPDIR).
set -u
game=$1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb and xdotool are needed"; exit 1; }
work=$(mktemp -d) xvfb_pid= demo_pid=
trap 'kill $demo_pid $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -f "$work/out.txt" ] && cat "$work/out.txt"; exit 1; }

display=:$((90 + RANDOM % 100))
Xvfb $display -screen 0 800x800x24 >/dev/null 2>&1 & xvfb_pid=$!
sleep 1
export DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

start_demo() {
  mkdir -p "$work/tmp"
  TMPDIR=$work/tmp SURGERY_GAME=$game bash "$source_dir/scripts/dev.sh" promo-demo --size 360x640 > "$work/out.txt" 2>&1 &
  demo_pid=$!
  wid=$(timeout 30 xdotool search --sync --name "Kids Clinic" | head -n 1) || fail "no window"
  # The server has answered: the feed and a picture were fetched.
  for _ in $(seq 100); do grep -q 'GET /pictures/' "$work/out.txt" && break; sleep 0.1; done
  grep -q 'GET /pictures/' "$work/out.txt" || fail "the game did not fetch the demo's feed"
}
nothing_left() {  # how it was ended
  for _ in $(seq 50); do kill -0 $demo_pid 2>/dev/null || break; sleep 0.1; done
  kill -0 $demo_pid 2>/dev/null && fail "promo-demo did not end ($1)"
  wait $demo_pid; local status=$?
  demo_pid=
  [ "$2" = any ] || [ "$status" = "$2" ] || fail "promo-demo exited with $status ($1), wanted $2"
  grep -q 'unbound variable' "$work/out.txt" && fail "promo-demo stumbled at its end ($1)"
  grep -qx 'click reports: 0' "$work/out.txt" || fail "no summary of the click reports ($1)"
  local left; left=$(pgrep -f -- "$work/tmp" | tr '\n' ' ')
  [ -z "$left" ] || fail "processes left running ($1): $(ps -o pid,args -p ${left// /,} 2>/dev/null)"
  [ -z "$(ls -A "$work/tmp")" ] || fail "folders left behind ($1): $(ls -A "$work/tmp")"
}

start_demo
# The back key: the pop-up goes ("not now"), then the title ends the game.
sleep 2
xdotool windowfocus --sync "$wid" 2>/dev/null
xdotool key --window "$wid" Escape
sleep 1.5
kill -0 $demo_pid 2>/dev/null && xdotool key --window "$wid" Escape
nothing_left "closed in the window" 0

start_demo
kill -TERM $demo_pid
nothing_left "stopped with SIGTERM" 143
echo "promo-demo ok"
