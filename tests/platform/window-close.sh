#!/usr/bin/env bash
# The window ends cleanly, with exit status 0 and its settings written, however it is closed:
# by the window manager's close, by the window being destroyed from outside, and by the display
# going away. The title screen sets "isFisrtTime" after the launch's own save, so only a save
# at the end puts it into the file.
set -u
source "$(dirname "$0")/lib/own-display.sh"
game=$1
for tool in Xvfb xdotool openbox wmctrl; do command -v $tool >/dev/null || { echo "$tool is needed"; exit 1; }; done
work=$(mktemp -d) xvfb_pid= wm_pid= game_pid=
trap 'kill $game_pid $wm_pid $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
status=0
for way in "window manager" "destroyed window" "lost display"; do
  own_display 800x800
  XDG_CONFIG_HOME=$work openbox --sm-disable >/dev/null 2>&1 & wm_pid=$!
  sleep 1
  rm -rf "$work/data"
  "$game" --size 360x640 --data "$work/data" > "$work/out.txt" 2>&1 & game_pid=$!
  wid=$(game_window 20) || { echo "FAIL ($way): no window"; status=1; continue; }
  sleep 2
  case $way in
    "window manager") wmctrl -c "Kids Clinic" ;;
    "destroyed window") xdotool windowclose "$wid" ;;
    "lost display") kill $xvfb_pid ;;
  esac
  for _ in $(seq 100); do kill -0 $game_pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $game_pid 2>/dev/null; then
    echo "FAIL ($way): the game is still running"; status=1
  else
    wait $game_pid; got=$?
    if [ $got != 0 ]; then echo "FAIL ($way): exit status $got"; cat "$work/out.txt"; status=1
    elif ! grep -q '^b isFisrtTime=1$' "$work/data/settings.txt" 2>/dev/null; then echo "FAIL ($way): the settings were not written at the end"; status=1
    else echo "ok: $way"; fi
  fi
  kill $game_pid $wm_pid $xvfb_pid 2>/dev/null; wait 2>/dev/null
done
exit $status
