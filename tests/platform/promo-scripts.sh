#!/usr/bin/env bash
# The pop-up's title and text in Arabic and in Hindi, as a feed in those languages sends them:
# drawn joined and from the right (Arabic), with Devanagari's vowel signs in place (Hindi), and
# read back from the screenshot by Tesseract. Skipped where Tesseract or its pack is missing.
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
command -v tesseract > /dev/null || { echo "skipped: no tesseract"; exit 0; }

cat > "$work/popup.script" <<'SCRIPT'
promo-fetch
promo-show
wait 0.7
expect visible @image:cp_ok_button.png
screenshot popup.png
SCRIPT

# locale, Tesseract's pack, the app's name, its promotion text
while IFS='|' read -r locale pack name text; do
  if ! tesseract --list-langs 2> /dev/null | grep -qx "$pack"; then
    echo "$locale: skipped (no tesseract-ocr-$pack)"
    continue
  fi
  mkdir -p "$work/$locale"
  printf '["%s", "https://store.invalid/apps/teeth", "%s", "app-tooth"]\n' "$name" "$text" > "$work/$locale/apps.jsonl"
  rm -f "$work/port"
  python3 "$here/../../scripts/promo-feed-server.py" --port-file "$work/port" --apps "$work/$locale/apps.jsonl" \
    2> "$work/server.log" > /dev/null &
  server=$!
  for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
  [ -s "$work/port" ] || fail "the feed server did not start: $(cat "$work/server.log")"
  (cd "$work/$locale" && "$game" --headless --locale "$locale" --promo-server "http://127.0.0.1:$(cat "$work/port")" \
     --script "$work/popup.script") > /dev/null 2> "$work/runner.err" || fail "$locale: the runner failed: $(cat "$work/runner.err")"
  kill "$server"; wait "$server" 2> /dev/null; server=

  python3 - "$here/../../art/tools" "$work/$locale" "$pack" "$name" "$text" <<'PY' || exit 1
import os, subprocess, sys, unicodedata
sys.path.insert(0, sys.argv[1])
import png_pixels
folder, pack, name, text = sys.argv[2:6]
w, h, ch, rows = png_pixels.read(os.path.join(folder, "popup.png"))

def read(ink, pgm, psm):
    """The pixels `ink(x, y, rgb)` picks, as black on white, cropped, x3, read as a line (psm 7)
    or, for a short title, as one block of words (psm 8)."""
    pts = [(x, y) for y in range(h) for x in range(w) if ink(x, y, rows[y][x * ch:x * ch + 3])]
    if not pts:
        return ""
    x0, x1 = min(p[0] for p in pts), max(p[0] for p in pts) + 1
    y0, y1 = min(p[1] for p in pts), max(p[1] for p in pts) + 1
    s, pad = 3, 24
    ow, oh = (x1 - x0) * s + 2 * pad, (y1 - y0) * s + 2 * pad
    data = bytearray([255]) * (ow * oh)
    for x, y in pts:
        for sy in range(s):
            i = (pad + (y - y0) * s + sy) * ow + pad + (x - x0) * s
            data[i:i + s] = b"\0" * s
    with open(pgm, "wb") as f:
        f.write(f"P5 {ow} {oh} 255\n".encode() + bytes(data))
    out = subprocess.run(["tesseract", pgm, "stdout", "-l", pack, "--psm", psm], capture_output=True, text=True).stdout
    return " ".join(out.split())

def distance(a, b):
    row = list(range(len(b) + 1))
    for i, ca in enumerate(a, 1):
        prev, row[0] = row[0], i
        for j, cb in enumerate(b, 1):
            prev, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, prev + (ca != cb))
    return row[-1]

# On the pop-up's white box, clear of the app's picture and the corner dots: the title in red
# (its soft edges included), the text in black.
in_box = lambda x, y: w * 0.08 < x < w * 0.92 and h * 0.33 < y < h * 0.5
title = read(lambda x, y, p: in_box(x, y) and w * 0.2 < x < w * 0.8 and p[0] - max(p[1], p[2]) > 60,
             os.path.join(folder, "title.pgm"), "8")
body = read(lambda x, y, p: in_box(x, y) and max(p) < 70, os.path.join(folder, "text.pgm"), "7")
bad = []
for what, want, got in (("title", name, title), ("text", text, body)):
    # Tolerant: a letter or two misread passes; reversed, unjoined or misordered text does not.
    letters = lambda t: "".join(c for c in t if c.isalpha() or unicodedata.category(c) in ("Mn", "Mc"))
    d = distance(letters(got), letters(want))
    print(f"{os.path.basename(folder)} {what}: read '{got}' for '{want}' ({d} edits)")
    if d > len(letters(want)) // 4:
        bad.append(what)
if bad:
    print("FAIL: not read back:", ", ".join(bad))
    sys.exit(1)
PY
done <<'LIST'
ar|ara|أسنان سعيدة|نظف الأسنان وابتسم مع أصدقائك
hi|hin|खुश दांत|दांत साफ करो और मुस्कुराओ
LIST
echo "runtime text in Arabic and Hindi ok"
