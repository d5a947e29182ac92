# Sourced by the window tests: a virtual X display of the test's own. Xvfb picks a free display
# number itself and writes it once it takes clients, so tests run side by side without meeting
# on one display, and nobody sleeps on a guess.
#   own_display WIDTHxHEIGHT     starts Xvfb, exports DISPLAY, sets xvfb_pid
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
