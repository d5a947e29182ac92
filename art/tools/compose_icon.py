#!/usr/bin/env python3
"""Composes the square desktop icon from the launcher icon's two layers.

Usage: compose_icon.py BACKGROUND.svg FOREGROUND.svg OUT.svg [--check]
       compose_icon.py --monochrome FOREGROUND.svg OUT.svg

The layers are 432 x 432 (the launcher's 108-unit canvas); the desktop icon shows
their middle 72 units, the part a launcher shows too, on a 512 x 512 square with
rounded corners. The layers keep their ids apart (bg-, fg-) so that both fit in
one file. With --check nothing is written; the exit status says whether OUT
is what the layers make.

With --monochrome it writes the launcher's monochrome layer (the one a themed icon tints
with the wallpaper's colour) from the front layer: one colour, whose opacity keeps the
drawing readable, strongest on the dark outlines and clear where the front layer is white.
"""
import re
import sys

SIZE = 512
SHOWN = (72, 72, 288, 288)  # x, y, width, height of the layers' canvas
CORNER = 96
ROOT = re.compile(r"<svg\b[^>]*>(.*)</svg>", re.S)
COMMENT = re.compile(r"<!--.*?-->\s*", re.S)


def layer_body(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    match = ROOT.search(text)
    if not match:
        raise SystemExit(f"{path}: no <svg> root")
    return COMMENT.sub("", match.group(1)).strip()


def compose(background, foreground):
    x, y, w, h = SHOWN
    layers = "\n".join(
        f'    <svg x="0" y="0" width="{SIZE}" height="{SIZE}" viewBox="{x} {y} {w} {h}">\n'
        f"      {layer_body(path)}\n"
        "    </svg>"
        for path in (background, foreground))
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        "<!-- Made by art/tools/compose_icon.py from icon-background.svg and icon-foreground.svg:\n"
        "     edit those and compose again. -->\n"
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">\n'
        f'  <clipPath id="icon-corners"><rect width="{SIZE}" height="{SIZE}" rx="{CORNER}"/></clipPath>\n'
        '  <g clip-path="url(#icon-corners)">\n'
        f"{layers}\n"
        "  </g>\n"
        "</svg>\n")


# Opacity = the front layer's opacity less MONO_LIGHT x its luminance (clamped at 0).
MONO_LIGHT = 0.8


def monochrome(foreground):
    lum = [f"{-MONO_LIGHT * c:.4f}" for c in (0.2126, 0.7152, 0.0722)]
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        "<!-- Made by art/tools/compose_icon.py (monochrome) from icon-foreground.svg. -->\n"
        '<svg xmlns="http://www.w3.org/2000/svg" width="432" height="432" viewBox="0 0 432 432">\n'
        '  <filter id="mono-tint" color-interpolation-filters="sRGB">\n'
        f'    <feColorMatrix type="matrix" values="0 0 0 0 1  0 0 0 0 1  0 0 0 0 1  {" ".join(lum)} 1 0"/>\n'
        "  </filter>\n"
        '  <g filter="url(#mono-tint)">\n'
        f"    {layer_body(foreground)}\n"
        "  </g>\n"
        "</svg>\n")


def main(argv):
    if len(argv) == 4 and argv[1] == "--monochrome":
        with open(argv[3], "w", encoding="utf-8") as f:
            f.write(monochrome(argv[2]))
        return 0
    if len(argv) not in (4, 5) or (len(argv) == 5 and argv[4] != "--check"):
        raise SystemExit(__doc__)
    text = compose(argv[1], argv[2])
    if len(argv) == 5:
        with open(argv[3], encoding="utf-8") as f:
            if f.read() != text:
                print(f"{argv[3]} is not what the layers make: run compose_icon.py again", file=sys.stderr)
                return 1
        return 0
    with open(argv[3], "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
