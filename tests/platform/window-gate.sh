#!/usr/bin/env bash
# The links out of the game in the window under Xvfb: More, Rate us and Privacy policy show the
# parents' gate over the title (a multiplication in words, a number pad); only the right answer
# opens the link in the browser (SDL_OpenURL, which runs xdg-open, which runs $BROWSER: here a
# script that writes down what it was asked to open). A wrong answer opens nothing and asks
# again; the back key closes the gate and leaves the game where it was. The gate is answered
# with the keyboard and with the mouse. The links are the Android app's unless desktop.ini
# names another (here the privacy policy).
set -u
source "$(dirname "$0")/lib/own-display.sh"
game=$1
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xdotool xdg-open; do command -v $tool >/dev/null || { echo "$tool is needed"; exit 1; }; done
work=$(mktemp -d) xvfb_pid= game_pid=
trap 'kill $game_pid $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -f "$work/out.txt" ] && cat "$work/out.txt"; exit 1; }
size=360x640

links=$here/../../android/app/src/main/res/values/links.xml
link() { sed -n "s:.*<string name=\"$1\"[^>]*>\([^<]*\)</string>.*:\1:p" "$links"; }
more_games=$(link link_more_games)
rating=$(link link_store_page_prefix)$(sed -n "s/.*applicationId *'\([^']*\)'.*/\1/p" "$here/../../android/app/build.gradle")
privacy=https://privacy.example/kids-clinic?from=desktop
[ -n "$more_games" ] && [ -n "$rating" ] || fail "no links in $links"
mkdir -p "$work/data" && printf 'muted=0\nprivacy_policy=%s\n' "$privacy" > "$work/data/desktop.ini"

# Where are the title's buttons? Ask the headless runner at the same size.
printf 'wait 4\ndump %s\n' "$work/title.json" > "$work/find.script"
"$game" --headless --size $size --seed 2 --script "$work/find.script" >/dev/null 2>&1 || fail "headless dump failed"
centre() { python3 "$here/dump-centre.py" "$work/title.json" "$1" 640; }
read -r mx my < <(centre more-splash-ozm.png) || fail "no More button"
read -r rx ry < <(centre rateUs-splash-ozm.png) || fail "no Rate us button"
read -r qx qy < <(centre privacy_policy_button.png) || fail "no privacy policy button"
# A key's centre on the gate's card (600 x 900 units, 92 % of the tighter side, centred).
key_centre() {
  python3 -c "import sys
w, h, key = 360, 640, sys.argv[1]
s = 0.92 * min(w / 600, h / 900); x0, y0 = (w - 600 * s) / 2, (h - 900 * s) / 2
pad = {'1': (0, 0), '2': (1, 0), '3': (2, 0), '4': (0, 1), '5': (1, 1), '6': (2, 1), '7': (0, 2), '8': (1, 2),
       '9': (2, 2), 'erase': (0, 3), '0': (1, 3), 'ok': (2, 3)}
c, r = pad[key]
print(round(x0 + ([55, 225, 395][c] + 75) * s), round(y0 + ([365, 470, 575, 680][r] + 45) * s))" "$1"
}
click_key() { read -r kx ky < <(key_centre "$1"); xdotool mousemove --window "$wid" "$kx" "$ky" click 1; sleep 0.15; }
product() {  # the last question asked -> its answer
  python3 -c "import re, sys
words = 'zero one two three four five six seven eight nine'.split()
asked = re.findall(r'What is ([a-z]+) times ([a-z]+)\?', open(sys.argv[1]).read())
assert asked, 'no question asked'
a, b = asked[-1]
print(words.index(a) * words.index(b))" "$work/out.txt"
}
wait_for() {  # pattern in the output
  for _ in $(seq 50); do grep -q -- "$1" "$work/out.txt" && return 0; sleep 0.1; done
  return 1
}
opened() { grep -c . "$work/opened.txt" 2>/dev/null || echo 0; }

cat > "$work/browser.sh" <<BROWSER
#!/bin/sh
printf '%s\n' "\$1" >> "$work/opened.txt"
BROWSER
chmod +x "$work/browser.sh"

own_display 800x800
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
# xdg-open with no desktop around and no handlers of its own falls back to $BROWSER.
mkdir -p "$work/xdg-config" "$work/xdg-data"
env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
  XDG_CONFIG_HOME="$work/xdg-config" XDG_DATA_HOME="$work/xdg-data" XDG_DATA_DIRS="$work/xdg-data" \
  BROWSER="$work/browser.sh" \
  "$game" --size $size --seed 2 --data "$work/data" --trace "$work/trace.jsonl" --verbose > "$work/out.txt" 2>&1 &
game_pid=$!
wid=$(game_window 20 "$work/trace.jsonl") || fail "no window"
sleep 4.5
xdotool windowfocus --sync "$wid" 2>/dev/null

# More: the gate, drawn over the title; a wrong answer typed on the keyboard opens nothing.
xdotool mousemove --window "$wid" "$mx" "$my" click 1
wait_for "parents' gate for $more_games: What is" || fail "More showed no gate"
xdotool key --window "$wid" F12
wait_for "screenshot saved to" || fail "no screenshot"
shot=$(grep "screenshot saved to" "$work/out.txt" | tail -n 1 | sed 's/^screenshot saved to //')
# The card's teal band at the top, the first key's blue.
read -r band_x band_y < <(python3 -c "s = 0.92 * min(360 / 600, 640 / 900); print(round(180), round((640 - 900 * s) / 2 + 30 * s))")
band=$(python3 "$here/../../art/tools/png_pixels.py" "$shot" pixel "$band_x" "$band_y")
python3 -c "import sys; r, g, b = map(int, sys.argv[1:4]); sys.exit(0 if abs(r - 0x3e) + abs(g - 0xc1) + abs(b - 0xc9) < 40 else 1)" $band ||
  fail "the gate's card is not drawn (at $band_x $band_y: $band)"
wrong=$(( $(product) % 80 + 10 ))
xdotool key --window "$wid" ${wrong:0:1} ${wrong:1:1} Return
wait_for "not the answer, $more_games stays shut; asked again: What is" || fail "a wrong answer was not refused"
sleep 1
[ "$(opened)" = 0 ] || fail "a wrong answer opened $(cat "$work/opened.txt")"
# The right answer to the new question, with the mouse: one mistyped digit erased first.
answer=$(product)
click_key 7; click_key erase
click_key "${answer:0:1}"; click_key "${answer:1:1}"; click_key ok
wait_for "parents' gate passed: $more_games" || fail "the right answer did not pass"
for _ in $(seq 30); do [ "$(opened)" = 1 ] && break; sleep 0.1; done
[ "$(cat "$work/opened.txt" 2>/dev/null)" = "$more_games" ] || fail "the browser was asked for '$(cat "$work/opened.txt" 2>/dev/null)', wanted $more_games"

# Rate us: the back key closes the gate; the game stays on its title.
xdotool mousemove --window "$wid" "$rx" "$ry" click 1
wait_for "parents' gate for $rating: What is" || fail "Rate us showed no gate for $rating"
xdotool key --window "$wid" Escape
wait_for "parents' gate closed: $rating stays shut" || fail "the back key did not close the gate"
sleep 1
kill -0 $game_pid 2>/dev/null || fail "the back key reached the title through the gate"
[ "$(opened)" = 1 ] || fail "a closed gate opened a link"

# Privacy policy, from desktop.ini, answered on the keyboard.
xdotool mousemove --window "$wid" "$qx" "$qy" click 1
wait_for "parents' gate for $privacy: What is" || fail "Privacy policy showed no gate for $privacy"
answer=$(product)
xdotool key --window "$wid" ${answer:0:1} ${answer:1:1} Return
for _ in $(seq 30); do [ "$(opened)" = 2 ] && break; sleep 0.1; done
[ "$(tail -n 1 "$work/opened.txt" 2>/dev/null)" = "$privacy" ] || fail "the privacy policy did not open: $(cat "$work/opened.txt")"

# With the gate gone, the back key is the title's again: it ends the game.
xdotool key --window "$wid" Escape
for _ in $(seq 50); do kill -0 $game_pid 2>/dev/null || break; sleep 0.1; done
kill -0 $game_pid 2>/dev/null && fail "Escape on the title did not end the game"
wait $game_pid || fail "the game exited with $?"
echo "parents' gate ok"
