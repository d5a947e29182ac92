#!/usr/bin/env python3
"""Checks the launcher icon's layers as drawn (8-bit RGB or RGBA PNGs, as rsvg-convert
writes them).

Usage: check_launcher_icon.py RES_DIR   (every RES_DIR/mipmap-*/ic_launcher_<layer>.png)

A launcher cuts the icon with a mask of its own (circle, squircle, rounded square) and may
move the layers a little: the back layer must cover its whole square, and everything drawn
on the front layer (and on the monochrome layer of themed icons) must stay inside the middle
circle of 66 of the 108 units, the part every mask shows.
"""
import glob
import math
import os
import sys

import png_pixels as png

CANVAS_UNITS, SAFE_DIAMETER_UNITS = 108, 66


def read_rgba(path):
    """Width, height and rows of (r, g, b, a)."""
    width, height, channels, lines = png.read(path)
    opaque = (255,) if channels == 3 else ()
    return width, height, [[tuple(line[x * channels:(x + 1) * channels]) + opaque for x in range(width)]
                           for line in lines]


def check_density(background, foreground, monochrome):
    failures = []
    _, _, rows = read_rgba(background)
    holes = sum(1 for row in rows for pixel in row if pixel[3] != 255)
    if holes:
        failures.append(f"{background}: {holes} pixels of the back layer are not opaque")
    # The themed icon's layer is masked like the front layer.
    for front in (foreground, monochrome):
        failures += check_front(front)
    return failures


def check_front(foreground):
    failures = []
    width, height, rows = read_rgba(foreground)
    # Half a pixel of edge smoothing may fall outside the circle.
    safe_radius = SAFE_DIAMETER_UNITS / 2 * width / CANVAS_UNITS + 0.5
    outside = [(x, y) for y, row in enumerate(rows) for x, pixel in enumerate(row)
               if pixel[3] and math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2) > safe_radius]
    if outside:
        failures.append(f"{foreground}: {len(outside)} pixels outside the circle every mask shows, e.g. {outside[0]}")
    if not any(pixel[3] for row in rows for pixel in row):
        failures.append(f"{foreground}: the front layer is empty")
    return failures


def main(argv):
    if len(argv) != 2:
        raise SystemExit(__doc__)
    folders = sorted(glob.glob(os.path.join(argv[1], "mipmap-*dpi")))
    failures = [] if folders else [f"{argv[1]}: no mipmap folders"]
    for folder in folders:
        failures += check_density(os.path.join(folder, "ic_launcher_background.png"),
                                  os.path.join(folder, "ic_launcher_foreground.png"),
                                  os.path.join(folder, "ic_launcher_monochrome.png"))
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
