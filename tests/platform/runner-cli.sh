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
# A script must be a readable regular file; an asset folder must hold the game's first images.
expect_status 2 "$work: not a regular file" --headless --script "$work"
expect_status 2 "no-such.script: no such file" --headless --script "$work/no-such.script"
mkdir "$work/empty-assets"
expect_status 2 "the asset folder $work/empty-assets lacks the game's first images" --headless --assets "$work/empty-assets" --frames 1
# A run past its frame limit stops with status 3, naming the line.
printf 'wait 0.1\nwait 2\nwait 2\n' > "$work/long.script"
expect_status 3 "long.script:2: the run passed its frame limit of 60 frames" --headless --frame-limit 60 --script "$work/long.script"
expect_status 3 "passes the frame limit of 60 frames" --headless --frame-limit 60 --frames 61
expect_status 2 "--frame-limit wants a whole number above 0" --headless --frame-limit 0
"$game" --headless --frame-limit 60 --frames 60 || fail "a run within its frame limit failed"
"$game" --headless --frames 10 || fail "a plain headless run failed"
# A data folder that cannot be written: the game runs on, settings in memory, one warning.
"$game" --headless --data /dev/null/surgery --frames 30 > "$work/out" 2> "$work/err" || fail "an unwritable data folder stopped the game"
[ "$(grep -c 'kept in memory' "$work/err")" = 1 ] || fail "wanted one warning about the settings, got: $(cat "$work/err")"
# A script's header names the defaults of --seed, --start and --character; the options win.
# Seed 7 picks the lungs, seed 1 another surgery.
cat > "$work/header.script" <<'SCRIPT'
# The lungs' pop-up on the selection screen, for the second patient.
# seed: 7
# start: SelectionScreen
# character: 2
wait 3.6
expect visible @image:popup-2.png
SCRIPT
"$game" --headless --script "$work/header.script" --trace "$work/header.jsonl" > "$work/out" 2> "$work/err" ||
  fail "the header's seed and start did not hold: $(cat "$work/err")"
grep -q '"ev":"scene","name":"SelectionScreen","transition":"none"' "$work/header.jsonl" || fail "the header's start screen did not open"
grep -q '"key":"characerSelect","value":2' "$work/header.jsonl" || fail "the header's character was not written"
expect_status 1 "header.script:6: nothing matches @image:popup-2.png" --headless --seed 1 --script "$work/header.script"
expect_status 1 "header.script:6: nothing matches @image:popup-2.png" --headless --start Splash --script "$work/header.script"
"$game" --headless --character 1 --script "$work/header.script" --trace "$work/header.jsonl" > "$work/out" 2>&1 ||
  fail "--character with a header's start failed"
grep -q '"key":"characerSelect","value":1' "$work/header.jsonl" || fail "--character did not win over the header"
# A header line names a usable value, or the script is refused like a bad line.
for bad in "seed: seven|the header's seed wants a whole number, got 'seven'" "character: 3|the header's character wants 1 or 2, got '3'" \
           "start:|the header's start wants a screen's class name"; do
  printf '# %s\nwait 0.1\n' "${bad%%|*}" > "$work/bad-header.script"
  expect_status 2 "bad-header.script:1: ${bad#*|}" --headless --script "$work/bad-header.script"
done
printf '# seed: 7\n# start: NoSuchScreen\nwait 0.1\n' > "$work/bad-start.script"
expect_status 2 "no screen named 'NoSuchScreen'" --headless --script "$work/bad-start.script"
# Only the comments before the first command are the header.
printf 'wait 0.1\n# start: NoSuchScreen\nwait 0.1\n' > "$work/late.script"
"$game" --headless --script "$work/late.script" > "$work/out" 2>&1 || fail "a comment after the first command was read as the header"
# The window takes the header too: its start screen must exist before a window opens.
expect_status 2 "no screen named 'NoSuchScreen'" --script "$work/bad-start.script"
# The window's options: --version, --help naming every option the parser knows and every key,
# and the combinations that make no sense.
"$game" --version > "$work/out" 2>&1 || fail "--version failed"
grep -qx 'surgery-game (Kids Clinic) [0-9][0-9.]*' "$work/out" || fail "--version said '$(cat "$work/out")'"
"$game" --help > "$work/help" 2>&1 || fail "--help failed"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
options=$(grep -o 'opt == "--[a-z-]*"' "$source_dir/platform/common/CommandLine.cpp" | sed 's/.*"\(.*\)"/\1/')
[ -n "$options" ] || fail "no options found in CommandLine.cpp"
for option in $options; do
  grep -q -- "$option" "$work/help" || fail "--help does not list $option"
done
for key in Escape Backspace F11 M F12; do
  grep -qw -- "$key" "$work/help" || fail "--help does not name the key $key"
done
expect_status 2 "needs --headless" --record-input "$work/in.txt"
expect_status 2 "without --headless or --script" --demo --headless
expect_status 2 "without --headless or --script" --demo --script "$work/bad.script"
echo "runner command line ok"
