#!/usr/bin/env python3
"""A child puts the drawn tool on the hint: does the tool work?

For every case of the table: the runner plays the e2e script of the screen up to the tool's
step, takes the tool from its button and dumps the scene. The drawn tool's working end and the
hint's mark are read from the art's own points (points.json, written by the art build: a point
of each image, in its pixels from the top left) and put into the window as the dumped nodes
are drawn (moved, scaled, mirrored and turned; each checked against its dumped box). A second run moves the finger so that the working end is on the mark and plays the
step's ending; the case holds when the runner's expectations hold.

usage: hints.py GAME E2E_DIR POINTS_JSON [--sizes WxH,...] [--only TEXT] [--keep DIR] [--jobs N]
                [--sheets DIR --rsvg RSVG_CONVERT]
With --sheets, review sheets (DIR/hints-WxH.png, one a window size) show every case at the moment
the drawn tool is on the hint, with a ring on the hint's mark.
"""
import argparse
import concurrent.futures
import json
import math
import os
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art", "tools"))
import screen_sheets  # noqa: E402

SIZES = ["540x960", "720x1280", "1080x1920", "768x1024", "1536x2048"]


@dataclass
class Case:
    name: str
    script: str  # the e2e script whose lines up to `before` bring the screen to the tool
    before: str  # the comment line that starts the tool's step
    take: str  # where the finger goes down to take the tool ("tap T": the tool is only called)
    tool: str  # the held tool's image ("": the finger is the tool)
    hint: str  # the hint's image (a selector: NAME or NAME#K)
    # The rest of the step once the finger is on the mark: runner lines (FINGER is the finger's
    # point) and two checks of this harness, "sound NAME" (the trace played it) and "gone IMAGE"
    # (no shown node has the image any more: the held tool changed its picture).
    then: list = field(default_factory=list)
    hold: float = 0.6  # wait after taking the tool (zooms and growths end)
    aside: tuple = (0.5, 0.12)  # where the tool is shown first, as fractions of the window
    ideal: str = ""  # for the artist: a node (NAME[+DX,DY]) whose centre is a finger point that works
    target: str = ""  # for the artist: a node whose centre is where the working end works
    fault: str = ""  # why the case does not work yet (at `fault_sizes`, all when empty)
    fault_sizes: tuple = ()


def prelude(e2e_dir, script, before):
    lines, header = [], {}
    for line in open(os.path.join(e2e_dir, script + ".script")):
        line = line.rstrip("\n")
        if line.strip() == before:
            return header, lines
        key, colon, value = line[2:].partition(":")
        if line.startswith("# ") and colon and key in ("sizes", "seed", "start", "character"):
            header[key] = value.strip()
        lines.append(line)
    raise SystemExit(f"{script}: no line '{before}'")


def nodes(node, out):
    out.append(node)
    for child in node.get("children", []):
        nodes(child, out)
    return out


def find(dump, selector, last=False):
    """The K-th node showing the image (NAME#K), or the last one when `last` and no K."""
    name, _, k = selector.partition("#")
    found = [n for n in nodes(dump, []) if n.get("image") == name]
    k = int(k) if k else (len(found) if last and found else 1)
    if len(found) < k:
        raise LookupError(f"no node with image {selector}")
    return found[k - 1]


def place(node, parent=(1, 0, 0, 1, 0, 0)):
    """Gives every node of the dump its transform to the window ("world": a, b, c, d, tx, ty, as
    the engine's: scaled, then turned clockwise about the anchor)."""
    r = math.radians(node.get("rotation", 0))
    sx, sy = node["scale"]
    cw, ch = node["contentSize"]
    a, b, c, d = sx * math.cos(r), -sx * math.sin(r), sy * math.sin(r), sy * math.cos(r)
    ax, ay = node["anchor"][0] * cw, node["anchor"][1] * ch
    x, y = node["position"]
    pa, pb, pc, pd, _, _ = parent
    origin = apply(parent, (x - (a * ax + c * ay), y - (b * ax + d * ay)))
    node["world"] = (pa * a + pc * b, pb * a + pd * b, pa * c + pc * d, pb * c + pd * d) + origin
    for child in node.get("children", []):
        place(child, node["world"])
    return node


def apply(t, p):
    return t[0] * p[0] + t[2] * p[1] + t[4], t[1] * p[0] + t[3] * p[1] + t[5]


def world_of(node):
    """The node's transform to the window, once its corners fall on the dumped box (which the
    dump's rounded scales miss by a pixel or so)."""
    cw, ch = node["contentSize"]
    corners = [apply(node["world"], (x, y)) for x in (0, cw) for y in (0, ch)]
    xs, ys = [p[0] for p in corners], [p[1] for p in corners]
    box = (min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys))
    if any(abs(u - v) > 1 + 0.002 * abs(v) for u, v in zip(box, node["box"])):
        raise ValueError(f"{node.get('image')}: placed at {box}, the dump says {node['box']}")
    return node["world"]


def window_point(node, point, size):
    """The image point (pixels from the top left) in window coordinates (origin lower left),
    mirrored and turned as the node is drawn."""
    cw, ch = node["contentSize"]
    return apply(world_of(node), (point[0] / size[0] * cw, (1 - point[1] / size[1]) * ch))


def image_point(node, window, size):
    """The point of the node's image (pixels from the top left) drawn at the window point."""
    a, b, c, d, tx, ty = world_of(node)
    x, y = window[0] - tx, window[1] - ty
    lx, ly = (d * x - c * y) / (a * d - b * c), (a * y - b * x) / (a * d - b * c)
    cw, ch = node["contentSize"]
    return lx / cw * size[0], (1 - ly / ch) * size[1]


def point_of(points, image, kind):
    entry = points.get(image)
    if not entry or kind not in entry:
        raise LookupError(f"{image} has no '{kind}' point in the art")
    return entry[kind], entry["size"]


def run(game, header, lines, size, work, tag, trace=None):
    script = os.path.join(work, tag + ".script")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    cmd = [game, "--headless", "--size", size, "--seed", header.get("seed", "1"), "--script", script]
    if trace:
        cmd += ["--trace", trace]
    if "start" in header:
        cmd += ["--start", header["start"]]
    if "character" in header:
        cmd += ["--character", header["character"]]
    return subprocess.run(cmd, capture_output=True, text=True, timeout=300)


def mark_wanted(case, scene, hint_node, points, work_from_finger):
    """For the artist: where the mark would have to be in the hint image for the finger to land
    on the case's `ideal` (or the working end on its `target`)."""
    if not (case.ideal or case.target):
        return ""
    selector, _, offset = (case.ideal or case.target).partition("+")
    x, y, w, h = find(scene, selector)["box"]
    dx, dy = (float(v) for v in offset.split(",")) if offset else (0, 0)
    shift = work_from_finger if case.ideal else (0, 0)
    want = (x + w / 2 + dx + shift[0], y + h / 2 + dy + shift[1])
    size_px = point_of(points, case.hint.partition("#")[0], "mark")[1]
    ax, ay = image_point(hint_node, want, size_px)
    return f"mark wanted at ({ax:.0f}, {ay:.0f})"


def play(game, e2e_dir, points, case, size, work):
    W, H = (int(v) for v in size.split("x"))
    header, lines = prelude(e2e_dir, case.script, case.before)
    aside = (round(case.aside[0] * W), round(case.aside[1] * H))
    if case.tool:
        take = [f"down {case.take}", f"wait {case.hold}", f"move {aside[0]} {aside[1]}", "wait 0.1"]
    else:
        take = [case.take, f"wait {case.hold}"]
    tag = f"{case.name}-{size}".replace(" ", "_")
    dump = os.path.join(work, tag + ".json")
    r = run(game, header, lines + take + [f"dump {dump}"], size, work, tag + "-look")
    if r.returncode != 0:
        return {"case": case.name, "size": size, "ok": False, "why": "could not take the tool: " + r.stderr.strip()}
    scene = place(json.load(open(dump)))
    hint_node = find(scene, case.hint)
    if case.tool:
        work_end = window_point(find(scene, case.tool, last=True), *point_of(points, case.tool, "work"))
    else:
        work_end = aside
    mark = window_point(hint_node, *point_of(points, case.hint.partition("#")[0], "mark"))
    finger = (round(mark[0] - (work_end[0] - aside[0])), round(mark[1] - (work_end[1] - aside[1])))
    advice = mark_wanted(case, scene, hint_node, points, (work_end[0] - aside[0], work_end[1] - aside[1]))
    shot = os.path.join(work, tag + ".png")
    on_mark = [f"move {finger[0]} {finger[1]}"] if case.tool else []
    on_mark.append(f"screenshot {shot}")
    ending = [line.replace("FINGER", f"{finger[0]} {finger[1]}") for line in case.then]
    sounds = [line.split(" ", 1)[1] for line in ending if line.startswith("sound ")]
    gone = [line.split(" ", 1)[1] for line in ending if line.startswith("gone ")]
    ending = [line for line in ending if not line.startswith(("sound ", "gone "))]
    after = os.path.join(work, tag + "-after.json")
    ending.append(f"dump {after}")
    trace = os.path.join(work, tag + ".jsonl")
    r = run(game, header, lines + take + on_mark + ending, size, work, tag + "-play", trace)
    played = {json.loads(l).get("file") for l in open(trace) if '"ev":"sound"' in l} if os.path.exists(trace) else set()
    missing = [f"sound {name}" for name in sounds if name not in played]
    if r.returncode == 0:
        shown = {n.get("image") for n in nodes(json.load(open(after)), []) if n.get("visible")}
        missing += [f"change from {name}" for name in gone if name in shown]
    result = {"case": case.name, "size": size, "ok": r.returncode == 0 and not missing, "finger": finger,
              "mark": [round(v) for v in mark], "shot": shot, "advice": advice}
    if r.returncode != 0:
        result["why"] = (r.stderr.strip().splitlines() or ["status %d" % r.returncode])[-1]
    elif missing:
        result["why"] = "no " + ", ".join(missing)
    return result


# The tools with a hint, screen by screen. `then` plays the rest of the step from the moment the
# working end is on the mark (FINGER is the finger's point) and expects what shows it worked.
CASES = [
    # the stomach examination (the patient standing)
    Case("stomach exam stethoscope", "stomach-surgery", "# Stethoscope: the finger on the chest; the machine beats for 5.5 s.",
         "@image:button_01-Stomach.png", "stethoscope-Stomach.png", "stethoscope_hint-Stomach.png",
         ["up FINGER", "wait 0.7", "expect visible @image:heart-Stomach.png"], hold=0.1, ideal="black_container-Stomach.png#1"),
    Case("stomach exam thermometer", "stomach-surgery", "# Thermometer: into the mouth through the red circle; three rounds of the display.",
         "@image:button_02-Stomach.png", "therma-Stomach.png", "red_circle-Stomach.png",
         ["up FINGER", "wait 0.7", "expect visible @image:thermometer-2-Stomach.png"], hold=0.1),
    Case("stomach exam heart reader", "stomach-surgery", "# Heart reader: the finger (not the drawn probe) on the chest; the trace flickers for 7 s.",
         "@image:button_03-Stomach.png", "ECG_pipe-Stomach.png", "ECG_pipe_hint-Stomach.png",
         ["up FINGER", "wait 1.4", "expect visible @image:ecg_wave2-Stomach.png"], hold=0.1, ideal="black_container-Stomach.png#1"),
    Case("stomach exam cuff", "stomach-surgery", "# Cuff: on the arm it turns into the pump; four presses, each once the nib has stopped.",
         "@image:button_04-Stomach.png", "bpcheck_pipe1-Stomach.png", "bpcheck_pipe1_hint-Stomach.png",
         ["up FINGER", "expect visible @image:bpcheck_pipe1-Stomach.png#1"], hold=0.1,
         ideal="black_container-Stomach.png#2"),
]
for surgery, suffix, script in (("kidney", "", "examination-kidney"), ("lungs", "-Lungs", "examination-lungs")):
    CASES += [
        Case(f"{surgery} exam stethoscope", script, "# Stethoscope: its contact marker onto the hint's; the machine beats for 5.5 s.",
             "@tag:111", f"stethoscope{suffix}.png", f"stethoscope_hint{suffix}.png",
             ["up FINGER", "wait 0.7", f"expect visible @image:heart{suffix}.png"]),
        Case(f"{surgery} exam thermometer", script, "# Thermometer: into the mouth through the red circle; three rounds of the display.",
             "@tag:222", f"therma{suffix}.png", f"red_circle{suffix}.png",
             ["up FINGER", "wait 0.7", f"expect visible @image:thermometer-2{suffix}.png"]),
        Case(f"{surgery} exam heart reader", script, "# Heart reader: the finger near the chest target; the trace flickers for 7 s.",
             "@tag:333", f"ECG_pipe{suffix}.png", f"ECG_pipe_hint{suffix}.png",
             ["up FINGER", "wait 1.4", f"expect visible @image:ecg_wave2{suffix}.png"], ideal=f"black_container{suffix}.png#1"),
        Case(f"{surgery} exam cuff", script, "# Cuff: on the arm it turns into the pump, which zooms with the patient; four presses.",
             "@tag:444", f"bpcheck_pipe1{suffix}.png", f"bpcheck_pipe1_hint{suffix}.png",
             ["up FINGER", f"expect visible @image:bpcheck_pipe1{suffix}.png#1"], ideal=f"black_container{suffix}.png#2"),
    ]

# the stomach operation and closing: an arrow shows each tool's spot
ARROW_STEPS = "stomach-surgery"
CASES += [
    Case("operation injection", ARROW_STEPS, "# The injection: its needle onto its spot; it works by itself and flies off.",
         "@image:button_011-Stomach.png", "injection_1-Stomach.png", "indication_arrow_011-Stomach.png",
         ["wait 2.5", "up 5 5", "expect visible @tag:1/20"], hold=0.1, target="dirt_1-Stomach.png"),
    Case("operation shower", ARROW_STEPS, "# The shower washes its spot away (52 moves in contact; a few more, as a hand that rubs on).",
         "@image:button_021-Stomach.png", "water_machine-Stomach.png", "indication_arrow_021-Stomach.png",
         ["rub FINGER 80", "up 5 5", "wait 0.8", "expect visible @tag:2/20"], hold=0.1, target="dirt_2-Stomach.png"),
    Case("operation vacuum", ARROW_STEPS, "# The vacuum over its four turning spots, resting a moment on each; the next move ends its task.",
         "@image:button_031-Stomach.png", "inner_shower-Stomach.png", "indication_arrow_031-Stomach.png",
         ["wait 0.2", "sound Sucking-pump.wav"], hold=0.1, target="dirt_3-Stomach.png#1"),
    Case("operation dropper", ARROW_STEPS, "# The dropper is carried from its button to each spot in turn, in an order where the spot",
         "@image:button_041-Stomach.png", "dropper_2-Stomach.png", "indication_arrow_041-Stomach.png",
         ["wait 0.2", "up FINGER", "expect visible @image:dropper_2-Stomach.png"], hold=0.1, target="dirt_4-Stomach.png#1"),
    Case("closing cotton", ARROW_STEPS, "# The cotton wipes its dirt away (86 moves in contact; a few more, as a hand that rubs on).",
         "@image:button_051-Stomach.png", "cotton-Stomach.png", "indication_arrow_051-Stomach.png",
         ["rub FINGER 110", "up 5 5", "wait 0.8", "expect visible @tag:1/20"], hold=0.1, target="dirt_5-Stomach.png"),
    Case("closing vacuum", ARROW_STEPS, "# The vacuum on its patch: 1.5 s later it flies off.",
         "@image:button_061-Stomach.png", "vaccum-Stomach.png", "indication_arrow_061-Stomach.png",
         ["up 5 5", "wait 2.0", "expect visible @tag:2/20"], hold=0.1, target="dirt_6-Stomach.png"),
    Case("closing camera", ARROW_STEPS, "# The camera on its hidden target opens the close-up; its eighteen germs are tapped from the",
         "@image:button_071-Stomach.png", "lazer_camera-Stomach.png", "indication_arrow_071-Stomach.png",
         ["up 5 5", "wait 1.0", "expect visible @tag:40"], hold=0.1, target="black_container-Stomach.png"),
]

# the laser screens (kidney, lungs) and the kidney treatment
KIDNEY, LUNGS = "kidney-surgery", "laser-lungs"
LASER_STEP = "# The laser's tip sits up and to the right of the finger: the finger goes below the ring."
WATER_STEP = "# Water machine: its nozzle sits above the finger; 256 moves over the dirt wash it away (a"
DROPPER_STEP = "# Dropper: its glass tip is its left end, about 40 px left of and 8 px below the finger; with"
INJECTION_STEP = "# Injection: its needle hangs below the finger; the finger comes down from above the pimple"
for name, script, sfx in (("kidney", KIDNEY, ""), ("lungs", LUNGS, "-Lungs")):
    drops = [f"tap @image:droper{sfx}.png", "wait 0.2"] * 4
    CASES += [
        Case(f"{name} laser", script, LASER_STEP, "@tag:111", f"lazer{sfx}.png", f"indication-ring{sfx}.png",
             ["wait 0.4", f"expect visible @image:beam{sfx}.png"], hold=0.1),
        Case(f"{name} water machine", script, WATER_STEP, "@tag:222", f"water-mechine{sfx}.png", f"dirt-1{sfx}.png",
             ["rub FINGER 320", "up 5 5", "wait 0.6", f"expect hidden @image:dirt-1{sfx}.png"], hold=0.1),
        Case(f"{name} dropper", script, DROPPER_STEP, "@tag:333", f"droper{sfx}.png",
             f"eye-droper-infections-2{sfx}.png#1",
             ["up 5 5"] + drops + ["wait 0.6", f"expect hidden @image:eye-droper-infections-2{sfx}.png#1"], hold=0.1),
    ]
CASES += [
    Case("kidney tweezers", KIDNEY, "# Tweezers: the tip hangs right of the finger, farther on a bigger window, and no one point",
         "@tag:444", "teewzer.png", "indication_arrow.png#1", ["wait 0.1", "gone teewzer.png"], hold=0.1),
    Case("lungs injection", LUNGS, INJECTION_STEP, "@tag:444", "injection_1-Lungs.png", "indication_arrow_pimples-Lungs.png#1",
         ["wait 0.3", "sound syringe.mp3"], hold=0.1, target="injection-pimple-1-Lungs.png#1"),
    Case("treatment vacuum", KIDNEY, "# Vacuum: its nozzle sits up and right of the finger. Each kidney's ring opens a view of eight",
         "@tag:111", "vaccum.png", "indication-ring.png#1", ["up 5 5", "expect visible @tag:30"], hold=0.1),
    # the pimple is its own mark
    Case("treatment injection", KIDNEY, INJECTION_STEP, "@tag:444", "injection_1.png", "gameplay-3-injection-pimple-1.png",
         ["wait 0.3", "sound syringe.mp3"], hold=0.1),
    Case("treatment blood", KIDNEY, "# Blood transfusion: the bag slides in; the needle sits above the finger. Left kidney first.",
         "@tag:222", "blood-injection.png", "indication-ring.png#3", ["wait 1.5", "gone blood-injection.png"], hold=0.1,
         aside=(0.9, 0.9)),
    Case("treatment pins", KIDNEY, "# Stapler: the body closes; five pins along the chest.", "tap @tag:333", "",
         "pin-hint.png", ["tap FINGER", "sound pinPlacement.mp3"], hold=0.7),
    # the arrow that comes with the closed chest shows where the pins go
    Case("treatment stapler arrow", KIDNEY, "# Stapler: the body closes; five pins along the chest.", "tap @tag:333", "",
         "indication_arrow-Lungs.png", ["tap FINGER", "sound pinPlacement.mp3"], hold=0.7, target="pin-hint.png"),
    Case("air pump syringe", "lungs-airpump", "# Stage 2: a syringe for each lung. The finger stays down while it fills. Its needle sits up",
         "@tag:222", "injectionGp3-3-Lungs.png", "indication_arrow-Lungs.png#1", ["wait 0.8", "up 5 5",
         "expect hidden @image:injectionGp3-1-Lungs.png"], hold=1.2, ideal="lungs-1-1-Lungs.png+-54,18",
         aside=(0.9, 0.9)),
    Case("air pump syringe right", "lungs-airpump", "# Stage 2: a syringe for each lung. The finger stays down while it fills. Its needle sits up",
         "@tag:222", "injectionGp3-3-Lungs.png", "indication_arrow-Lungs.png#2", ["wait 0.8", "up 5 5",
         "expect hidden @image:injectionGp3-1-Lungs.png"], hold=1.2, ideal="lungs-1-2-Lungs.png+-54,18",
         aside=(0.9, 0.9)),
    Case("air pump blood", "lungs-airpump", "# Stage 4: blood into each lung. The injection hangs left of the finger, its needle above it.",
         "@tag:333", "blood-injection-Lungs.png", "indication_arrow-Lungs.png#1", ["wait 2.7", "gone blood-injection-Lungs.png"],
         hold=1.2, ideal="lungs-2-1-Lungs.png+19,-78", aside=(0.9, 0.9)),
    Case("air pump blood right", "lungs-airpump", "# Stage 4: blood into each lung. The injection hangs left of the finger, its needle above it.",
         "@tag:333", "blood-injection-Lungs.png", "indication_arrow-Lungs.png#2", ["wait 2.7", "gone blood-injection-Lungs.png"],
         hold=1.2, ideal="lungs-2-2-Lungs.png+19,-78", aside=(0.9, 0.9)),
    Case("air pump stapler arrow", "lungs-airpump", "# Stage 5: the stapler closes the chest; five pins along the cut.",
         "tap @tag:444", "", "indication_arrow-Lungs.png#3", ["tap FINGER", "sound pinPlacement.mp3"], hold=0.7,
         target="pin-hint-Lungs.png"),
    Case("air pump pins", "lungs-airpump", "# Stage 5: the stapler closes the chest; five pins along the cut.", "tap @tag:444", "",
         "pin-hint-Lungs.png", ["tap FINGER", "sound pinPlacement.mp3"], hold=0.7),
]


def review_sheets(results, out_dir, rsvg, cell_w=240, cols=6):
    """One sheet a window size: each case's shot, the hint's mark ringed, its name and result."""
    os.makedirs(out_dir, exist_ok=True)
    for size in dict.fromkeys(r["size"] for r in results):
        W, H = (int(v) for v in size.split("x"))
        cell_h, label = round(cell_w * H / W), 34
        cells = []
        shown = [r for r in results if r["size"] == size and os.path.exists(r.get("shot", ""))]
        for i, r in enumerate(shown):
            x, y = (i % cols) * (cell_w + 8), (i // cols) * (cell_h + label)
            k = cell_w / W
            mx, my = x + r["mark"][0] * k, y + (H - r["mark"][1]) * k
            state = "works" if r["ok"] else ("known fault" if r["known"] else "FAILS")
            colour = "#8f8" if r["ok"] else "#f88"
            cells.append(f'<image x="{x}" y="{y}" width="{cell_w}" height="{cell_h}" preserveAspectRatio="none" '
                         f'xlink:href="{screen_sheets.embedded_png(r["shot"])}"/>'
                         f'<circle cx="{mx:.1f}" cy="{my:.1f}" r="7" fill="none" stroke="#ff00ff" stroke-width="2.5"/>'
                         f'<text x="{x + 3}" y="{y + cell_h + 14}" font-family="DejaVu Sans" font-size="12" '
                         f'fill="#fff">{r["case"]}</text>'
                         f'<text x="{x + 3}" y="{y + cell_h + 28}" font-family="DejaVu Sans" font-size="12" '
                         f'fill="{colour}">{state}</text>')
        rows = (len(shown) + cols - 1) // cols
        screen_sheets.write_sheet(cells, cols * (cell_w + 8), rows * (cell_h + label),
                                  os.path.join(out_dir, f"hints-{size}.png"), rsvg)
    print(f"review sheets in {out_dir}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("game")
    ap.add_argument("e2e_dir")
    ap.add_argument("points")
    ap.add_argument("--sizes", default=",".join(SIZES))
    ap.add_argument("--only", default="")
    ap.add_argument("--keep", default="")
    ap.add_argument("--json", default="")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--sheets", default="")
    ap.add_argument("--rsvg", default="rsvg-convert")
    args = ap.parse_args()
    points = json.load(open(args.points))
    work = args.keep or tempfile.mkdtemp()
    os.makedirs(work, exist_ok=True)
    jobs = [(case, size) for case in CASES for size in args.sizes.split(",")
            if not args.only or any(word in case.name for word in args.only.split(","))]

    def one(job):
        case, size = job
        try:
            return play(args.game, args.e2e_dir, points, case, size, work)
        except (LookupError, ValueError) as e:
            return {"case": case.name, "size": size, "ok": False, "why": str(e)}

    results, failed = [], 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for (case, size), res in zip(jobs, pool.map(one, jobs)):
            known = case.fault and (not case.fault_sizes or size in case.fault_sizes)
            res["known"] = bool(known)
            if known and not res["ok"]:
                state = "KNOWN"
            elif known:
                state, res["why"] = "FAIL", f"works now: take its fault mark off ({case.fault})"
            else:
                state = "ok  " if res["ok"] else "FAIL"
            failed += state == "FAIL"
            results.append(res)
            why = case.fault if state == "KNOWN" else res.get("why", "")
            print(f"{state:5}{case.name:34} {size:9} finger {res.get('finger')} mark {res.get('mark')} "
                  f"{res.get('advice', '')} {why}", flush=True)
    if args.json:
        json.dump(results, open(args.json, "w"), indent=1)
    if args.sheets:
        review_sheets(results, args.sheets, args.rsvg)
    works = sum(r["ok"] for r in results)
    print(f"{works} of {len(results)} cases work, {sum(r['known'] and not r['ok'] for r in results)} known faults")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
