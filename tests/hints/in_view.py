#!/usr/bin/env python3
"""Machines in view: every machine a child uses is on the screen while it is used, and nothing
parked is left partly visible.

For every case the runner plays an e2e script up to a step, then a few lines of that step, and
dumps the scene. A machine in use may lie at most 5 % of its drawn area outside the window; a
parked sprite that is shown must be wholly in or wholly out of the window.

What counts is what is drawn: the share of the image's painted pixels (alpha of at least
half) that the dumped box puts outside the window, read from the built PNG.

usage: in_view.py GAME E2E_DIR ASSETS_DIR [--sizes WxH,...] [--only TEXT] [--keep DIR]
"""
import argparse
import json
import os
import sys
import tempfile
from dataclasses import dataclass, field

from hints import SIZES, find, nodes, prelude, run

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art", "tools"))
import png_pixels  # noqa: E402

MOST_OUTSIDE = 0.05


@dataclass
class Check:
    name: str
    script: str
    before: str  # the e2e script is played up to this line
    then: list  # and then these lines, before the dump
    in_view: list = field(default_factory=list)  # image selectors of machines in use
    parked: list = field(default_factory=list)  # image names of parked sprites (every node)
    fault: str = ""  # why the check does not hold yet (at `fault_sizes`, all when empty)
    fault_sizes: tuple = ()



_painted = {}


def painted(assets, image):
    """The image's painted pixels as (x, y) fractions of its size, y from the top, every second
    pixel each way (enough for a share)."""
    if image not in _painted:
        width, height, channels, rows = png_pixels.read(os.path.join(assets, image))
        _painted[image] = [((px + 0.5) / width, (py + 0.5) / height)
                           for py in range(0, height, 2) for px in range(0, width, 2)
                           if channels == 3 or rows[py][px * 4 + 3] >= 128]
    return _painted[image]


def outside(node, assets, W, H):
    """The share of the node's painted pixels outside the window (its box, mirrored or not)."""
    x, y, w, h = node["box"]
    points = painted(assets, node["image"])
    if not points or w <= 0 or h <= 0:
        return 0.0
    mirrored = node["scale"][0] < 0
    out = 0
    for fx, fy in points:
        px, py = x + (1 - fx if mirrored else fx) * w, y + h - fy * h
        out += px < 0 or px > W or py < 0 or py > H
    return out / len(points)


def shown(node, scene):
    """The node and all its ancestors are visible (and it is not faded out)."""
    path = []

    def walk(n, chain):
        if n is node:
            path.extend(chain + [n])
            return True
        return any(walk(c, chain + [n]) for c in n.get("children", []))

    walk(scene, [])
    return bool(path) and all(n["visible"] and n.get("opacity", 255) > 0 for n in path)


def exam_steps(surgery, sfx, script, take):
    cuff = "# Cuff: on the arm it turns into the pump, which zooms with the patient; four presses."
    reader = "# Heart reader: the finger near the chest target; the trace flickers for 7 s."
    if surgery == "stomach":
        cuff = "# Cuff: on the arm it turns into the pump; four presses, each once the nib has stopped."
        reader = "# Heart reader: the finger (not the drawn probe) on the chest; the trace flickers for 7 s."
    return [
        Check(f"{surgery} exam pump", script, cuff,
              [f"down {take[3]}", "wait 0.6", f"move @image:black_container{sfx}.png#2",
               f"up @image:black_container{sfx}.png#2", "wait 0.6"],
              in_view=[f"bpcheck_pipe1{sfx}.png#1"]),
        Check(f"{surgery} exam heart reader", script, reader,
              [f"down {take[2]}", "wait 0.6", f"move @image:black_container{sfx}.png#1",
               f"up @image:black_container{sfx}.png#1", "wait 2.0"],
              in_view=[f"ECG_pipe{sfx}.png", f"ecg_machine{sfx}.png"]),
    ]


CHECKS = (exam_steps("stomach", "-Stomach", "stomach-surgery",
                     [f"@image:button_0{k}-Stomach.png" for k in (1, 2, 3, 4)]) +
          exam_steps("kidney", "", "examination-kidney", ["@tag:111", "@tag:222", "@tag:333", "@tag:444"]) +
          exam_steps("lungs", "-Lungs", "examination-lungs", ["@tag:111", "@tag:222", "@tag:333", "@tag:444"]))
CHECKS += [
    Check("stomach exam thermometer gone", "stomach-surgery",
          "# Heart reader: the finger (not the drawn probe) on the chest; the trace flickers for 7 s.", ["wait 1.0"],
          parked=["therma-Stomach.png", "therma2-Stomach.png", "thermometer-1-Stomach.png", "thermometer-2-Stomach.png",
                  "thermometer-3-Stomach.png", "thermometer-4-Stomach.png"]),
    Check("kidney laser tray parked", "kidney-surgery",
          "# Tweezers: the tip hangs right of the finger, farther on a bigger window, and no one point", [],
          parked=["gre.png"]),
    Check("kidney laser tray parked again", "kidney-surgery",
          "# Water machine: its nozzle sits above the finger; 256 moves over the dirt wash it away (a", ["wait 1.0"],
          parked=["gre.png"]),
    Check("kidney blood bag", "kidney-surgery",
          "# Blood transfusion: the bag slides in; the needle sits above the finger. Left kidney first.",
          ["down @tag:222", "move @image:indication-ring.png#3+0,-80", "wait 1.5"], in_view=["blood-beg-1.png"]),
    Check("air pump machine and pipes", "lungs-airpump", "# Stage 1: the air machine slides in; each pipe is pulled up onto the chest.",
          ["tap @tag:111", "wait 0.8"],
          in_view=["air-machine-Lungs.png", "air-pipe-left-Lungs.png", "air-pipe-rite-Lungs.png"]),
    Check("air pump pipes on the chest", "lungs-airpump",
          "# Stage 2: a syringe for each lung. The finger stays down while it fills. Its needle sits up", ["wait 0.5"],
          in_view=["air-machine-Lungs.png", "air-pipe-left-Lungs.png", "air-pipe-rite-Lungs.png"]),
    Check("air pump tray waiting", "lungs-airpump", "# Stage 1: the air machine slides in; each pipe is pulled up onto the chest.",
          [], parked=["tray-Lungs.png"]),
    Check("air pump tray", "lungs-airpump", "# Stage 4: blood into each lung. The injection hangs left of the finger, its needle above it.",
          [], parked=["tray-Lungs.png"]),
    Check("air pump pipes parked", "lungs-airpump", "# Stage 5: the stapler closes the chest; five pins along the cut.",
          [], parked=["air-pipe-left-Lungs.png", "air-pipe-rite-Lungs.png"]),
    Check("air pump blood bag", "lungs-airpump",
          "# Stage 4: blood into each lung. The injection hangs left of the finger, its needle above it.",
          ["down @tag:333", "move @image:lungs-2-1-Lungs.png+19,-78", "wait 1.5"], in_view=["blood-bag-1-Lungs.png"]),
]


def check(game, e2e_dir, assets, c, size, work):
    W, H = (int(v) for v in size.split("x"))
    header, lines = prelude(e2e_dir, c.script, c.before)
    tag = f"{c.name}-{size}".replace(" ", "_")
    dump = os.path.join(work, tag + ".json")
    r = run(game, header, lines + c.then + [f"dump {dump}"], size, work, tag)
    if r.returncode != 0:
        return ["could not play: " + (r.stderr.strip().splitlines() or ["?"])[-1]]
    scene = json.load(open(dump))
    faults = []
    for selector in c.in_view:
        try:
            node = find(scene, selector, last=True)
        except LookupError as e:
            faults.append(str(e))
            continue
        out = outside(node, assets, W, H)
        if not shown(node, scene):
            faults.append(f"{selector} is not shown")
        elif out > MOST_OUTSIDE:
            faults.append(f"{selector} {out:.0%} outside")
    for name in c.parked:
        for node in nodes(scene, []):
            if node.get("image") != name or not shown(node, scene):
                continue
            out = outside(node, assets, W, H)
            if 0.0 < out < 1.0:
                faults.append(f"{name} parked {1 - out:.0%} in view")
    return faults


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("game")
    ap.add_argument("e2e_dir")
    ap.add_argument("assets")
    ap.add_argument("--sizes", default=",".join(SIZES))
    ap.add_argument("--only", default="")
    ap.add_argument("--keep", default="")
    args = ap.parse_args()
    work = args.keep or tempfile.mkdtemp()
    os.makedirs(work, exist_ok=True)
    failed = total = known = 0
    for c in CHECKS:
        if args.only and not any(word in c.name for word in args.only.split(",")):
            continue
        for size in args.sizes.split(","):
            faults = check(args.game, args.e2e_dir, args.assets, c, size, work)
            total += 1
            if c.fault and (not c.fault_sizes or size in c.fault_sizes):
                state = "KNOWN" if faults else "FAIL"
                faults = faults + [c.fault] if faults else [f"holds now: take its fault mark off ({c.fault})"]
                known += state == "KNOWN"
            else:
                state = "FAIL" if faults else "ok"
            failed += state == "FAIL"
            print(f"{state:5} {c.name:34} {size:9} {'; '.join(faults)}", flush=True)
    print(f"{total - failed - known} of {total} checks hold, {known} known faults")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
