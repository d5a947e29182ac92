# Sourced by the window tests: a virtual X display of the test's own. Xvfb picks a free display
# number itself and writes it once it takes clients, so tests run side by side without meeting
# on one display, and nobody sleeps on a guess.
#   own_display WIDTHxHEIGHT     starts Xvfb, exports DISPLAY, sets xvfb_pid
#   game_window SECONDS [TRACE]  prints the id of the game's window on the display, or fails
#                                after SECONDS; given the game's trace file (removed before the
#                                launch), once the game has opened it
# Needs $work (the test's temporary folder).
own_display() {
  local number_file=$work/display-number
  : > "$number_file"
  Xvfb -displayfd 3 -screen 0 "$1x24" 3> "$number_file" > /dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 200); do
    [ -s "$number_file" ] && break
    kill -0 $xvfb_pid 2> /dev/null || break
    sleep 0.05
  done
  [ -s "$number_file" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
  DISPLAY=:$(head -n 1 "$number_file")
  export DISPLAY
}

# SDL shows the window it opens, then, making its renderer, may make the window again and close
# the first (on a busy machine a test once took the first, and closed a window that was gone).
# The window's trace is opened once the renderer is made, so with a trace the window is looked
# up again then; a client's new windows get higher ids, so the newest is the game's.
game_window() {  # SECONDS [TRACE]
  local deadline=$((SECONDS + $1))
  timeout "$1" xdotool search --sync --name "Kids Clinic" > /dev/null || return 1
  if [ -n "${2:-}" ]; then
    while [ ! -e "$2" ]; do
      [ $SECONDS -lt $deadline ] || return 1
      sleep 0.02
    done
  fi
  xdotool search --name "Kids Clinic" | sort -n | tail -n 1 | grep . || return 1
}
