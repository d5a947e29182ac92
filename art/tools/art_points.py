#!/usr/bin/env python3
"""Collects the marked points of the drawn images into one JSON file.

usage: art_points.py SVG_DIR OUT.json

An image marks a point with an element carrying data-point="NAME" and cx, cy (the part
`point`), at the top level of its SVG. The file maps each image that has points, by its asset
name, to its pixel size and its points in pixels from the top left:
{"ECG_pipe.png": {"size": [340, 110], "work": [320, 55]}, ...}. Tests use it to put a tool's
working end on a hint's mark the way the art means it.
"""
import json
import os
import re
import sys
import xml.etree.ElementTree as ET


def number(text):
    return float(re.match(r"\s*([-+0-9.eE]+)", text).group(1))


def points_of(path):
    root = ET.parse(path).getroot()
    width, height = number(root.get("width")), number(root.get("height"))
    view = [float(v) for v in (root.get("viewBox") or f"0 0 {width} {height}").replace(",", " ").split()]
    sx, sy = width / view[2], height / view[3]
    found = {}
    for element in root.iter():
        name = element.get("data-point")
        if name is None:
            continue
        if element not in list(root):
            raise SystemExit(f"{path}: the point '{name}' must be at the top level of the image")
        if name in found:
            raise SystemExit(f"{path}: two points named '{name}'")
        x = (float(element.get("cx")) - view[0]) * sx
        y = (float(element.get("cy")) - view[1]) * sy
        found[name] = [round(x, 2), round(y, 2)]
    return found, [round(width), round(height)]


def main():
    svg_dir, out = sys.argv[1], sys.argv[2]
    table = {}
    for file in sorted(os.listdir(svg_dir)):
        if not file.endswith(".svg"):
            continue
        found, size = points_of(os.path.join(svg_dir, file))
        if found:
            table[file[:-4] + ".png"] = {"size": size, **found}
    text = "{\n" + ",\n".join(f" {json.dumps(k)}: {json.dumps(v, sort_keys=True)}" for k, v in sorted(table.items())) + "\n}\n"
    if not os.path.exists(out) or open(out).read() != text:
        with open(out + ".tmp", "w") as f:
            f.write(text)
        os.replace(out + ".tmp", out)


if __name__ == "__main__":
    main()
