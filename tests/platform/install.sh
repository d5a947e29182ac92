#!/usr/bin/env bash
# `cmake --install` gives a game that runs from any folder: the binary, its assets and the
# demo's scripts under share/surgery-game, a desktop entry named Kids Clinic, the software
# centres' metainfo naming that entry and showing the README's screenshots, and the hicolor
# icons in every usual size plus the scalable one.
set -u
game=$1 build=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d) game_pid=
trap 'kill $game_pid 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > "$work/install.txt" 2>&1 || { cat "$work/install.txt"; fail "cmake --install failed"; }

[ -x "$prefix/bin/surgery-game" ] || fail "no bin/surgery-game"
diff <(cd "$build/assets" && find . | sort) <(cd "$prefix/share/surgery-game/assets" 2>/dev/null && find . | sort) > "$work/assets.diff" ||
  fail "the installed assets differ from the built ones: $(head -5 "$work/assets.diff")"
for script in stomach kidney lungs; do
  [ -f "$prefix/share/surgery-game/demo/$script-surgery.script" ] || fail "no demo script for the $script"
done
entry=$prefix/share/applications/surgery-game.desktop
for line in "Name=Kids Clinic" "Exec=surgery-game" "Icon=surgery-game" "Type=Application"; do
  grep -qx "$line" "$entry" 2>/dev/null || fail "the desktop entry lacks '$line'"
done
metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml 2>/dev/null)
[ "$(echo "$metainfo" | grep -c .)" = 1 ] || fail "wanted one share/metainfo/<id>.metainfo.xml, found: $metainfo"
python3 - "$metainfo" "$here/../../README.md" <<'CHECK' || fail "the metainfo does not match the game"
import os, re, sys
import xml.etree.ElementTree as ET
metainfo, readme = sys.argv[1:]
root = ET.parse(metainfo).getroot()
component_id = root.findtext("id")
assert os.path.basename(metainfo) == component_id + ".metainfo.xml", f"{metainfo} is not named after its id {component_id}"
assert root.findtext("name") == "Kids Clinic", root.findtext("name")
assert root.findtext("launchable") == "surgery-game.desktop", root.findtext("launchable")
shown = [os.path.basename(i.text) for i in root.iter("image")]
in_readme = [os.path.basename(p) for p in re.findall(r"!\[\]\(([^)]+\.png)\)", open(readme).read())]
assert shown == in_readme, f"screenshots {shown}, the README shows {in_readme}"
assert root.find("content_rating").get("type", "").startswith("oars-"), "no OARS content rating"
CHECK
for side in 16 24 32 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${side}x${side}/apps/surgery-game.png
  [ "$(python3 "$here/../../art/tools/png_pixels.py" "$icon" size 2>/dev/null)" = "$side $side" ] || fail "no $side x $side icon"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/surgery-game.svg" 2>/dev/null || fail "no scalable icon"

# From another folder, with nothing pointing at the build: the game finds its installed art
# and the demo its scripts.
cd "$work"
env -u SURGERY_GAME_ASSETS SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$prefix/bin/surgery-game" --headless --frames 30 --trace "$work/trace.jsonl" > "$work/out.txt" 2>&1 ||
  fail "the installed game did not run: $(cat "$work/out.txt")"
grep -q '"ev":"missing"' "$work/trace.jsonl" && fail "the installed game misses files: $(grep '"ev":"missing"' "$work/trace.jsonl" | head -3)"
grep -q '"name":"Splash"' "$work/trace.jsonl" || fail "the installed game did not reach its title"
env -u SURGERY_GAME_ASSETS SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$prefix/bin/surgery-game" --demo --data "$work/data" --trace "$work/demo.jsonl" > "$work/demo.txt" 2>&1 & game_pid=$!
sleep 3
kill -0 $game_pid 2>/dev/null || fail "the installed demo did not start: $(cat "$work/demo.txt")"
kill $game_pid; wait $game_pid
grep -q '"name":"Splash"' "$work/demo.jsonl" || fail "the installed demo did not play"
echo "install ok"
