#!/usr/bin/env bash
# Plays one runner script at every window size its header names and checks the trace.
# Header lines (comments at the top of the script):
#   # sizes: 640x1136 720x1280     (default 720x1280)
#   # seed: N                      (default 1)
#   # start: ClassName             (optional: open this screen right after the title)
#   # character: N                 (with start; default 1)
# Fails when the runner exits non-zero or the trace reports a missing file.
set -u
game=$1 script=$2 out=$3
name=$(basename "$script" .script)
mkdir -p "$out"
header() { sed -n "s/^# *$1: *//p" "$script" | head -n 1; }
sizes=$(header sizes); sizes=${sizes:-720x1280}
seed=$(header seed); seed=${seed:-1}
start=$(header start)
character=$(header character); character=${character:-1}
status=0
for size in $sizes; do
  trace="$out/$name-$size.jsonl"
  args=(--headless --size "$size" --seed "$seed" --script "$script" --trace "$trace")
  [ -n "$start" ] && args+=(--start "$start" --character "$character")
  if ! (cd "$out" && "$game" "${args[@]}"); then
    echo "FAIL $name at $size (runner exit status)"; status=1; continue
  fi
  if grep -q '"ev":"missing"' "$trace"; then
    echo "FAIL $name at $size: missing files:"; grep '"ev":"missing"' "$trace" | sort -u; status=1; continue
  fi
  echo "ok $name at $size"
done
exit $status
