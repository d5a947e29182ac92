#!/usr/bin/env python3
"""The centre of the first node showing an image in a runner dump, as a point of the picture
with the origin at the upper left (X's), in whole pixels.

usage: dump-centre.py DUMP.json IMAGE HEIGHT
"""
import json
import sys


def walk(node):
    yield node
    for child in node["children"]:
        yield from walk(child)


tree, image, height = json.load(open(sys.argv[1])), sys.argv[2], float(sys.argv[3])
box = next(n["box"] for n in walk(tree) if n["image"] == image)
# The runner's boxes have the origin at the lower left; X's at the upper left.
print(int(box[0] + box[2] / 2), int(height - (box[1] + box[3] / 2)))
