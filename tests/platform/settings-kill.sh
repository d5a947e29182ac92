#!/usr/bin/env bash
# Killing the game with -9 at any moment, also while it writes its settings, leaves the settings
# file whole: the old one or the new one, never a part, and never one set aside as damaged.
set -u
game=$1
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
data="$work/data"
whole() {  # the header, one line per key, and "end COUNT" with the right count
  local f=$data/settings.txt lines
  [ -e "$f" ] || return 0
  lines=$(wc -l < "$f")
  [ "$(head -n 1 "$f")" = "surgery-game settings 1" ] && [ "$(tail -n 1 "$f")" = "end $((lines - 2))" ]
}
# The game writes its settings at the first launch and again as it ends; a kill lands anywhere
# from the start to the end of a short run.
for i in $(seq 1 60); do
  [ $((i % 20)) = 1 ] && rm -rf "$data"  # a first launch now and then
  SDL_VIDEODRIVER=dummy "$game" --headless --data "$data" --frames 5 > /dev/null 2>&1 &
  pid=$!
  sleep "0.0$((RANDOM % 40))"
  kill -9 "$pid" 2> /dev/null
  wait "$pid" 2> /dev/null
  whole || fail "after kill $i the settings file is not whole: $(cat "$data/settings.txt")"
  [ -e "$data/settings.txt.corrupt" ] && fail "after kill $i a settings file was set aside as damaged"
done
SDL_VIDEODRIVER=dummy "$game" --headless --data "$data" --frames 5 > /dev/null 2> "$work/err" || fail "the game did not start after the kills"
grep -q "settings" "$work/err" && fail "the game complained about its settings: $(cat "$work/err")"
echo "settings whole after 60 kills"
