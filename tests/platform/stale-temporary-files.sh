#!/usr/bin/env bash
# A kill in the middle of a save leaves its temporary file behind. The next start of the game
# removes those of our names left by processes that are gone, from a picture save as from a
# settings save, and touches nothing else: not the pictures, not other files, not the temporary
# file of a copy of the game that is saving right now.
set -u
game=$1
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
data=$work/data
mkdir -p "$data"
gone=$(($(cat /proc/sys/kernel/pid_max) + 1))  # no process has this number
stale="settings.txt.tmp img64.png.tmp img7.png.tmp-$gone-a1B2c3 settings.txt.tmp-$gone-Zz9Yy8"
kept="img64.png notes.tmp img.png.tmp img8.png.tmp-$$-abcdef"
for f in $stale; do head -c 200000 /dev/urandom > "$data/$f"; done
for f in $kept; do echo whole > "$data/$f"; done
SDL_VIDEODRIVER=dummy "$game" --headless --data "$data" --frames 5 > /dev/null 2> "$work/err" \
  || fail "the game did not start: $(cat "$work/err")"
for f in $stale; do [ -e "$data/$f" ] && fail "$f is still there"; done
for f in $kept; do [ "$(cat "$data/$f")" = whole ] || fail "$f was touched"; done
grep -q "removed 4 temporary files" "$work/err" || fail "no word of the files removed: $(cat "$work/err")"
echo "4 stale temporary files removed at start, 4 other files kept"
