#!/usr/bin/env bash
# The pop-up's title and text in Arabic, Hindi, Chinese and Japanese, as a feed in those
# languages sends them: drawn joined and from the right (Arabic), with Devanagari's vowel signs in
# place (Hindi), with the system's CJK face (Chinese, Japanese), and mixed: a Latin title with an
# Arabic name in it, an Arabic text with a number and a Latin app name in it, each read in its own
# direction. Read back from the screenshot by Tesseract; skipped where Tesseract or a pack is
# missing.
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
command -v tesseract > /dev/null || { echo "skipped: no tesseract"; exit 0; }
# Debian's Python, with python3-numpy and python3-pil.
py=/usr/bin/python3; [ -x "$py" ] || py=python3

cat > "$work/popup.script" <<'SCRIPT'
promo-fetch
promo-show
wait 0.7
expect visible @image:cp_ok_button.png
screenshot popup.png
SCRIPT

# locale, Tesseract's pack, the app's name, its promotion text
while IFS='|' read -r locale pack name text; do
  missing=
  for one in ${pack//+/ }; do
    tesseract --list-langs 2> /dev/null | grep -qx "$one" || missing="$missing tesseract-ocr-$one"
  done
  if [ -n "$missing" ]; then
    echo "$locale: skipped (no$missing)"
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

  "$py" - "$work/$locale" "$pack" "$name" "$text" <<'PY' || exit 1
import os, subprocess, sys, unicodedata
import numpy as np
from PIL import Image
folder, pack, name, text = sys.argv[1:5]
shot = np.asarray(Image.open(os.path.join(folder, "popup.png")).convert("RGB")).astype(int)
h, w, _ = shot.shape
# The pop-up's white box, clear of the app's picture.
box = shot[int(h * 0.33):int(h * 0.5), int(w * 0.08):int(w * 0.92)]

def read(ink, pgm, psm):
    """The pixels `ink` marks, as black on white, cropped, x3, read as a line (psm 7) or, for a
    short title, as one block of words (psm 8)."""
    ys, xs = np.nonzero(ink)
    if len(xs) == 0:
        return ""
    crop = ink[ys.min():ys.max() + 1, xs.min():xs.max() + 1]
    page = np.pad(np.where(crop, 0, 255).astype(np.uint8), 8, constant_values=255)
    Image.fromarray(page).resize((page.shape[1] * 3, page.shape[0] * 3), Image.NEAREST).save(pgm)
    out = subprocess.run(["tesseract", pgm, "stdout", "-l", pack, "--psm", psm], capture_output=True, text=True,
                         env=dict(os.environ, OMP_THREAD_LIMIT="1")).stdout
    return " ".join(out.split())

def distance(a, b):
    row = list(range(len(b) + 1))
    for i, ca in enumerate(a, 1):
        prev, row[0] = row[0], i
        for j, cb in enumerate(b, 1):
            prev, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, prev + (ca != cb))
    return row[-1]

# The title in red (its soft edges included; clear of the corner dots), the text in black.
red = box[:, :, 0] - np.maximum(box[:, :, 1], box[:, :, 2]) > 60
red[:, :int(w * 0.12)] = False
red[:, int(w * 0.72):] = False
title = read(red, os.path.join(folder, "title.png"), "8")
body = read(box.max(axis=2) < 70, os.path.join(folder, "text.png"), "7")
bad = []
for what, want, got in (("title", name, title), ("text", text, body)):
    # Tolerant: a letter or two misread passes; reversed, unjoined or misordered text does not.
    # Digits count: a number inside text read from the right must keep its place.
    letters = lambda t: "".join(c for c in t if c.isalnum() or unicodedata.category(c) in ("Mn", "Mc"))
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
ar|ara+eng|Kids أسنان|العب مع 3 أصدقاء في Kids Clinic
zh_CN|chi_sim|快乐牙齿|刷牙以后一起笑吧
ja|jpn|はみがきの友だち|まいにち歯をみがこう
LIST
echo "runtime text in Arabic, Hindi, Chinese and Japanese ok"
