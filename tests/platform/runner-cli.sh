#!/usr/bin/env bash
# The runner's exit statuses and messages for bad input.
set -u
game=$1
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
expect_status() {  # status, stderr pattern, args...
  local want=$1 pattern=$2; shift 2
  "$game" "$@" > "$work/out" 2> "$work/err"; local got=$?
  [ "$got" = "$want" ] || fail "'$*' exited $got, wanted $want: $(cat "$work/err")"
  grep -q -- "$pattern" "$work/err" || fail "'$*' said '$(cat "$work/err")', wanted /$pattern/"
}
expect_status 2 "unknown option '--bogus'" --headless --bogus
expect_status 2 "WxH" --headless --size 12by34
expect_status 2 "promo-server wants an http:// or https:// address, got 'file:///tmp'" --headless --promo-server file:///tmp
expect_status 2 "no asset folder at $work/none" --headless --assets "$work/none" --frames 1
printf 'wait 0.1\ntap 10 20\njump 3\n' > "$work/bad.script"
expect_status 2 "bad.script:3: unknown command 'jump'" --headless --script "$work/bad.script"
printf 'wait 0.1\nexpect scene NoSuchScreen\n' > "$work/expect.script"
expect_status 1 "expect.script:2: expected scene NoSuchScreen, found Splash" --headless --script "$work/expect.script"
printf 'tap @image:no-such-image.png\n' > "$work/nomatch.script"
expect_status 1 "nomatch.script:1: nothing matches @image:no-such-image.png" --headless --script "$work/nomatch.script"
"$game" --headless --frames 10 || fail "a plain headless run failed"
# A data folder that cannot be written: the game runs on, settings in memory, one warning.
"$game" --headless --data /dev/null/surgery --frames 30 > "$work/out" 2> "$work/err" || fail "an unwritable data folder stopped the game"
[ "$(grep -c 'kept in memory' "$work/err")" = 1 ] || fail "wanted one warning about the settings, got: $(cat "$work/err")"
echo "runner command line ok"
