#!/usr/bin/env python3
"""Renders every PNG of the asset folder, with its name and pixel size, onto
a few contact sheets (review/sheet-NN.png), grouped by name so that the
variants of one object sit side by side.
usage: contact_sheets.py ASSET_DIR OUT_DIR RSVG_CONVERT
"""
import base64
import os
import struct
import subprocess
import sys
from xml.sax.saxutils import escape

CELL_W, CELL_H, LABEL_H = 240, 240, 34
COLS, ROWS = 8, 6


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def sheet_svg(entries):
    w, h = COLS * CELL_W, ROWS * (CELL_H + LABEL_H)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" '
           f'xmlns:xlink="http://www.w3.org/1999/xlink" width="{w}" height="{h}">',
           '<defs><pattern id="chk" width="16" height="16" patternUnits="userSpaceOnUse">'
           '<rect width="16" height="16" fill="#d8d8d8"/><rect width="8" height="8" fill="#f4f4f4"/>'
           '<rect x="8" y="8" width="8" height="8" fill="#f4f4f4"/></pattern></defs>',
           f'<rect width="{w}" height="{h}" fill="#ffffff"/>']
    for i, (name, path) in enumerate(entries):
        col, row = i % COLS, i // COLS
        x0, y0 = col * CELL_W, row * (CELL_H + LABEL_H)
        iw, ih = png_size(path)
        s = min((CELL_W - 12) / iw, (CELL_H - 12) / ih)
        dw, dh = iw * s, ih * s
        dx, dy = x0 + (CELL_W - dw) / 2, y0 + (CELL_H - dh) / 2
        with open(path, "rb") as f:
            data = base64.b64encode(f.read()).decode()
        out.append(f'<rect x="{x0 + 4}" y="{y0 + 4}" width="{CELL_W - 8}" height="{CELL_H - 8}" '
                   f'fill="url(#chk)" stroke="#999" stroke-width="1"/>')
        out.append(f'<image x="{dx:.1f}" y="{dy:.1f}" width="{dw:.1f}" height="{dh:.1f}" '
                   f'preserveAspectRatio="none" xlink:href="data:image/png;base64,{data}"/>')
        label = escape(name)
        out.append(f'<text x="{x0 + CELL_W / 2}" y="{y0 + CELL_H + 13}" font-family="DejaVu Sans" '
                   f'font-size="12" text-anchor="middle">{label}</text>')
        out.append(f'<text x="{x0 + CELL_W / 2}" y="{y0 + CELL_H + 28}" font-family="DejaVu Sans" '
                   f'font-size="11" fill="#666" text-anchor="middle">{iw} x {ih}</text>')
    out.append("</svg>")
    return "\n".join(out)


def main():
    assets, out_dir, rsvg = sys.argv[1:4]
    os.makedirs(out_dir, exist_ok=True)
    for old in os.listdir(out_dir):
        if old.startswith("sheet-") and old.endswith(".png"):
            os.remove(os.path.join(out_dir, old))
    names = sorted((n for n in os.listdir(assets) if n.endswith(".png")),
                   key=lambda n: (n.lower(), n))
    entries = [(n, os.path.join(assets, n)) for n in names]
    per = COLS * ROWS
    for k in range(0, len(entries), per):
        svg = os.path.join(out_dir, f"sheet-{k // per + 1:02d}.svg")
        with open(svg, "w", encoding="utf-8") as f:
            f.write(sheet_svg(entries[k:k + per]))
        subprocess.run([rsvg, "-o", svg[:-4] + ".png", svg], check=True)
        os.remove(svg)
    print(f"{len(entries)} images on {(len(entries) + per - 1) // per} sheets in {out_dir}")


if __name__ == "__main__":
    main()
