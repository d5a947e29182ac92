#!/usr/bin/env bash
# Two copies of the game on one data folder, both playing at once: both play to the end, the
# settings file is always whole, and it ends as the settings of the copy that saved last (its
# own writes over what it read at its start), nothing mixed and nothing else lost.
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
data=$work/data
# A first launch writes the first settings; both copies start from them.
SDL_VIDEODRIVER=dummy "$game" --headless --data "$data" --frames 5 > /dev/null 2>&1 || fail "the first launch failed"
cp "$data/settings.txt" "$work/start.txt"
play() {  # one copy plays a whole surgery with its script's own seed
  local script=$here/../e2e/$1-surgery.script
  (cd "$work" && SDL_VIDEODRIVER=dummy "$game" --headless --data "$data" --script "$script" \
    --seed "$(sed -n 's/^# *seed: *//p' "$script")" --trace "$work/$2.jsonl" > /dev/null 2> "$work/$2.err")
}
for round in 1 2 3; do
  cp "$work/start.txt" "$data/settings.txt"
  play stomach a &
  a=$!
  play kidney b &
  b=$!
  wait "$a" || fail "round $round: the first copy failed: $(cat "$work/a.err")"
  wait "$b" || fail "round $round: the second copy failed: $(cat "$work/b.err")"
  python3 - "$work/start.txt" "$data/settings.txt" "$work/a.jsonl" "$work/b.jsonl" <<'PY' || fail "round $round"
import json, sys

def read(path):  # the settings file: header, "<type> <key>=<value>" lines, "end COUNT"
    lines = open(path, encoding="utf-8", errors="surrogateescape").read().split("\n")
    assert lines[0] == "surgery-game settings 1" and lines[-1] == "" and lines[-2] == "end %d" % (len(lines) - 3), lines
    out = {}
    for line in lines[1:-2]:
        kind, rest = line[0], line[2:]
        key, value = rest.split("=", 1)
        out[key] = {"b": lambda v: v == "1", "i": int, "s": lambda v: v}[kind](value)
    return out

start, final = read(sys.argv[1]), read(sys.argv[2])
ends = []
for trace in sys.argv[3:]:
    settings = dict(start)
    for line in open(trace, encoding="utf-8"):
        e = json.loads(line)
        if e["ev"] == "setting":
            settings[e["key"]] = e["value"]
    ends.append(settings)
if ends[0] == ends[1]:
    sys.exit("the two copies ended alike, which tells nothing")
if final not in ends:
    sys.exit("the file is neither copy's settings: %r" % final)
PY
  ls "$data" | grep -qv '^settings.txt$' && fail "round $round left files: $(ls "$data")"
  grep -q "settings" "$work/a.err" "$work/b.err" && fail "round $round: a copy complained: $(cat "$work/a.err" "$work/b.err")"
done
echo "two copies played three times on one folder; each time the last save won whole"
