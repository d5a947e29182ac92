"""Shapes and objects used on several surgery screens: blobs of dirt, rooms,
hint arrows, rings, tool drawings. Tool drawings are functions returning SVG
made in the tool image's own box, so a toolbox button can reuse them."""
import math

from lib import (INK, P, circle, ellipse, f, g, gloss, line, mix, path, point, polar, rect, svg,
                 star_points)


def smooth_closed(points):
    """Closed Catmull-Rom curve through points, as an SVG path."""
    n = len(points)
    d = f"M {f(points[0][0])} {f(points[0][1])} "
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f"C {f(c1[0])} {f(c1[1])} {f(c2[0])} {f(c2[1])} {f(p2[0])} {f(p2[1])} "
    return d + "Z"


def wobbly(cx, cy, rx, ry, seed=1, n=11, amp=0.16):
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        r = 1 + amp * (math.sin(3 * t + seed) * 0.6 + math.sin(5 * t + 2 * seed) * 0.4)
        pts.append((cx + rx * r * math.cos(t), cy + ry * r * math.sin(t)))
    return smooth_closed(pts)


def splat(cx, cy, rx, ry, fill, dark, seed=1, sw=4, drops=4, op=1.0):
    out = [path(wobbly(cx, cy + ry * 0.06, rx, ry, seed), dark, sw=0, opacity=op),
           path(wobbly(cx, cy, rx, ry, seed), fill, sw=sw, opacity=op)]
    for i in range(drops):
        a = seed * 40 + i * (360 / max(drops, 1)) + 20
        x, y = polar(cx, cy, 1.0, a)
        x = cx + (x - cx) * rx * 1.18
        y = cy + (y - cy) * ry * 1.18
        r = min(rx, ry) * (0.1 + 0.04 * (i % 2))
        out.append(circle(x, y, r, fill, sw=sw * 0.6, opacity=op))
    out.append(gloss(cx - rx * 0.35, cy - ry * 0.4, rx * 0.22, ry * 0.12, rot=-20, op=0.4))
    return "".join(out)


def hint_arrow(w, h, fill=None, dark=None):
    """A chunky arrow pointing down and to the left; its tip is at the lower
    left corner of the image (the game places it up and right of a target)."""
    shadow, body, _ = _hint_arrow(w, h, fill, dark)
    return path(shadow, dark or P["orange"], sw=0, transform="translate(0 5)") + body


def hint_arrow_at(w, h, tip_from_centre, towards_centre=False):
    """The SVG of hint_arrow(w, h) on a canvas centred on the point where the game puts the
    hint, with the arrow's tip at tip_from_centre (x right, y down, pixels) and a "mark" point
    there. The game scales hints around their centre, so the canvas grows on both sides.
    towards_centre: the arrow lies beyond its tip and points back at the centre, so that
    however the game turns the hint about its centre, the arrow comes from outside."""
    dx, dy = tip_from_centre
    if towards_centre:
        return _hint_arrow_towards_centre(w, h, dx, dy)
    tx, ty = hint_arrow_tip(w, h)
    cw = 2 * math.ceil(max(tx - dx, w - tx + dx))
    ch = 2 * math.ceil(max(ty - dy, h - ty + dy))
    at = (cw / 2 + dx - tx, ch / 2 + dy - ty)
    return svg(cw, ch, g(hint_arrow(w, h), transform=f"translate({f(at[0])} {f(at[1])})"),
               point("mark", cw / 2 + dx, ch / 2 + dy))


def _hint_arrow_towards_centre(w, h, dx, dy):
    tx, ty = hint_arrow_tip(w, h)
    (ax, ay), (bx, by) = _hint_arrow_axis(w, h)
    # turn the drawing about its tip until its tail-to-tip line points from the tip at the centre
    turn = math.degrees(math.atan2(-dy, -dx) - math.atan2(by - ay, bx - ax))
    c, s = math.cos(math.radians(turn)), math.sin(math.radians(turn))
    reach = [((x - tx) * c - (y - ty) * s, (x - tx) * s + (y - ty) * c) for x in (0, w) for y in (0, h)]
    cw = 2 * math.ceil(max(abs(dx + rx) for rx, _ in reach))
    ch = 2 * math.ceil(max(abs(dy + ry) for _, ry in reach))
    tip = (cw / 2 + dx, ch / 2 + dy)
    placed = f"translate({f(tip[0])} {f(tip[1])}) rotate({f(turn)}) translate({f(-tx)} {f(-ty)})"
    shadow, body, _ = _hint_arrow(w, h, None, None)
    # the shadow falls down the canvas whichever way the arrow points
    return svg(cw, ch, path(shadow, P["orange"], sw=0, transform=f"translate(0 5) {placed}"),
               g(body, transform=placed), point("mark", *tip))


def _hint_arrow_axis(w, h):
    """The middle of hint_arrow(w, h)'s tail and its tip."""
    pp = _hint_arrow_points(w, h)
    return ((pp[0][0] + pp[6][0]) / 2, (pp[0][1] + pp[6][1]) / 2), pp[3]


def hint_arrow_tip(w, h):
    """Where hint_arrow(w, h) has its tip."""
    return _hint_arrow(w, h, None, None)[2]


def _hint_arrow_points(w, h):
    """The outline of hint_arrow(w, h): tail corners first and last, the tip fourth."""
    # the arrow along +x in its own frame: tail at x=0, tip at x=1
    pts = [(0, -0.16), (0.5, -0.16), (0.5, -0.36), (1, 0), (0.5, 0.36), (0.5, 0.16), (0, 0.16)]
    ang = math.atan2(h, -w)  # towards the lower left
    ca, sa = math.cos(ang), math.sin(ang)
    rot = [(x * ca - y * sa, x * sa + y * ca) for x, y in pts]
    xs, ys = [p[0] for p in rot], [p[1] for p in rot]
    m = 7
    sx = (w - 2 * m) / (max(xs) - min(xs))
    sy = (h - 2 * m - 5) / (max(ys) - min(ys))
    return [(m + (x - min(xs)) * sx, m + (y - min(ys)) * sy) for x, y in rot]


def _hint_arrow(w, h, fill, dark):
    """The outline (to fill as the shadow), the arrow's drawing over it, and its tip."""
    fill = fill or P["yellow"]
    pp = _hint_arrow_points(w, h)
    d = "M " + " L ".join(f"{f(x)} {f(y)}" for x, y in pp) + " Z"
    (t0x, t0y), (t1x, t1y) = pp[0], pp[1]
    (b0x, b0y) = pp[6]
    shine = (f"M {f((t0x * 2 + b0x) / 3)} {f((t0y * 2 + b0y) / 3)} "
             f"L {f((t1x * 2 + pp[5][0]) / 3)} {f((t1y * 2 + pp[5][1]) / 3)}")
    return d, path(d, fill, sw=5) + path(shine, "none", stroke=P["white"], sw=5, opacity=0.6), pp[3]


def ring(S, color=None, dark=None):
    """A turning target ring: dashes and four chevrons that read while it spins."""
    c = S / 2
    color = color or P["yellow"]
    dark = dark or P["orange"]
    r = S / 2 - 6
    out = [circle(c, c, r, "none", stroke=dark, sw=10, stroke_dasharray=f"{f(r * 0.5)} {f(r * 0.28)}"),
           circle(c, c, r, "none", stroke=color, sw=6, stroke_dasharray=f"{f(r * 0.5)} {f(r * 0.28)}"),
           circle(c, c, r * 0.55, "none", stroke=P["white"], sw=4, stroke_dasharray="6 9", opacity=0.9)]
    for i in range(4):
        a = i * 90 + 45
        x, y = polar(c, c, r * 0.78, a)
        out.append(g(path("M -7 -6 L 3 0 L -7 6", "none", stroke=P["white"], sw=4),
                     transform=f"translate({f(x)} {f(y)}) rotate({f(a + 90)})"))
    return "".join(out)


def tiles(w, h, base, grout, size, y0=0, x0=0):
    out = [rect(0, y0, w, h - y0, base, sw=0)]
    y = y0
    while y < h:
        out.append(line(0, y, w, y, stroke=grout, sw=3))
        y += size
    x = x0
    while x < w:
        out.append(line(x, y0, x, h, stroke=grout, sw=3))
        x += size
    return "".join(out)


def room(w, h, wall, wall_dark, floor, floor_dark, accent):
    """A cheerful operating room: wall with a rail, a round lamp, a tiled floor."""
    fy = h * 0.58
    out = [rect(0, 0, w, fy, wall, sw=0)]
    # soft stripes on the wall
    for i in range(0, int(w), 56):
        out.append(rect(i, 0, 28, fy, wall_dark, sw=0, opacity=0.25))
    out.append(rect(0, fy - 60, w, 22, accent, sw=0))
    out.append(rect(0, fy - 38, w, 6, INK, sw=0, opacity=0.15))
    out.append(tiles(w, h, floor, floor_dark, 91, y0=fy, x0=0))
    out.append(rect(0, fy - 4, w, 8, INK, sw=0, opacity=0.25))
    # the lamp
    cx = w * 0.5
    out.append(rect(cx - 6, 0, 12, 60, P["metal_dark"], sw=3))
    out.append(path(f"M {f(cx - 120)} 120 Q {f(cx)} 10 {f(cx + 120)} 120 Z", P["metal"], sw=5))
    for dx in (-70, 0, 70):
        out.append(circle(cx + dx, 104, 18, P["yellow"], sw=3))
        out.append(circle(cx + dx - 5, 99, 6, P["white"], sw=0, opacity=0.8))
    # a heart poster and a plant for friendliness
    out.append(rect(40, 170, 120, 150, P["cream"], r=12, sw=4))
    out.append(path("M 100 280 C 50 245 60 200 100 225 C 140 200 150 245 100 280 Z", P["red"], sw=4))
    out.append(rect(w - 140, 180, 96, 96, P["cream"], r=48, sw=4))
    out.append(line(w - 92, 228, w - 92, 200, sw=4))
    out.append(line(w - 92, 228, w - 70, 238, sw=4))
    return "".join(out)


# ---------------------------------------------------------------- tools
def syringe(w, h, barrel=None, liquid_behind=True):
    """A syringe standing upright with the needle at the top centre. The
    plunger and the liquid are separate images behind the barrel, so the
    barrel is see-through."""
    cx = w / 2
    bw = w * 0.46
    top, bot = h * 0.28, h * 0.8
    out = [line(cx, 3, cx, top - 6, stroke=P["metal_dark"], sw=5),
           line(cx, 3, cx, top - 6, stroke=P["metal"], sw=2),
           rect(cx - bw * 0.22, top - 12, bw * 0.44, 14, P["teal"], r=3, sw=3),
           rect(cx - bw / 2, top, bw, bot - top, barrel or "#e8f8ff", r=6, sw=4, fill_opacity=0.45),
           rect(4, bot - 2, w - 8, h * 0.05, P["teal"], r=4, sw=3)]
    for i in range(1, 5):
        y = top + (bot - top) * i / 5
        out.append(line(cx - bw / 2 + 3, y, cx - bw / 2 + bw * 0.35, y, stroke=INK, sw=2))
    out.append(rect(cx - bw / 2 + 5, top + 6, bw * 0.16, (bot - top) * 0.6, P["white"], r=3, sw=0, opacity=0.7))
    return "".join(out)


def plunger(w, h):
    """Rubber stopper on top, rod, thumb pad at the bottom."""
    cx = w / 2
    return "".join([rect(cx - w * 0.12, h * 0.12, w * 0.24, h * 0.78, P["metal"], r=3, sw=3),
                    rect(cx - w * 0.42, 2, w * 0.84, h * 0.16, P["ink_soft"], r=4, sw=3),
                    rect(3, h * 0.86, w - 6, h * 0.13 - 2, P["teal"], r=5, sw=3)])


def liquid(w, h, color, dark):
    return "".join([rect(2, 2, w - 4, h - 4, dark, r=6, sw=0),
                    rect(2, 2, w - 4, h - 9, color, r=6, sw=0),
                    rect(w * 0.2, 6, w * 0.18, h * 0.6, P["white"], r=3, sw=0, opacity=0.5)])


def dropper(w, h, squeezed=False, tip=(20, None), neck=None, glass=None):
    """A pipette lying diagonally, glass tip at the lower left (20 px in from
    the corner), red rubber bulb at the upper right. `neck` is where the glass
    meets the collar (default (0.72 w, 0.26 h)); the bulb goes on past it along
    the same line. `glass` is the barrel's width (default 0.17 w)."""
    tx, ty = tip[0], (tip[1] if tip[1] is not None else h - 20)
    bx, by = neck if neck is not None else (w * 0.72, h * 0.26)
    ang = math.degrees(math.atan2(by - ty, bx - tx))
    Lg = math.hypot(bx - tx, by - ty)
    glass_w = glass if glass is not None else w * 0.17
    inner = [path(f"M 0 0 L {f(Lg * 0.22)} {f(-glass_w * 0.32)} L {f(Lg * 0.7)} {f(-glass_w / 2)} "
                  f"L {f(Lg * 0.7)} {f(glass_w / 2)} L {f(Lg * 0.22)} {f(glass_w * 0.32)} Z",
                  "#dff4ff", sw=3.5, fill_opacity=0.85),
             path(f"M {f(Lg * 0.25)} {f(-glass_w * 0.18)} L {f(Lg * 0.68)} {f(-glass_w * 0.3)} L {f(Lg * 0.68)} {f(glass_w * 0.3)} L {f(Lg * 0.25)} {f(glass_w * 0.18)} Z",
                  P["teal"], sw=0, opacity=0.75),
             rect(Lg * 0.66, -glass_w * 0.62, Lg * 0.08, glass_w * 1.24, P["metal_dark"], r=2, sw=3)]
    bulb_rx = Lg * (0.2 if squeezed else 0.26)
    bulb_ry = glass_w * (0.95 if squeezed else 0.78)
    bcol, bdark = (P["orange"], P["orange_dark"]) if squeezed else (P["red"], P["red_dark"])
    inner.append(ellipse(Lg * 0.74 + bulb_rx, 2, bulb_rx, bulb_ry, bdark, sw=0))
    inner.append(ellipse(Lg * 0.74 + bulb_rx, 0, bulb_rx, bulb_ry, bcol, sw=3.5))
    inner.append(gloss(Lg * 0.74 + bulb_rx * 0.8, -bulb_ry * 0.4, bulb_rx * 0.45, bulb_ry * 0.22))
    out = [g(*inner, transform=f"translate({f(tx)} {f(ty)}) rotate({f(ang)})")]
    if squeezed:
        # the squeezed bulb shows a drop at the tip, shortened where the image ends below it
        k = min(1.0, (h - ty - 4) / 14)
        out.append(path(f"M {f(tx)} {f(ty + 2)} q {f(-6 * k)} {f(9 * k)} 0 {f(12 * k)} q {f(6 * k)} {f(-3 * k)} 0 {f(-12 * k)} Z",
                        P["teal"], sw=2))
    return "".join(out)


def drop(w, h, color=None):
    color = color or P["teal"]
    return "".join([path(f"M {f(w / 2)} 2 C {f(w * 0.9)} {f(h * 0.45)} {f(w - 2)} {f(h - 2)} {f(w / 2)} {f(h - 2)} "
                         f"C 2 {f(h - 2)} {f(w * 0.1)} {f(h * 0.45)} {f(w / 2)} 2 Z", color, sw=3),
                    ellipse(w * 0.38, h * 0.62, w * 0.1, h * 0.14, P["white"], sw=0, opacity=0.7)])


def hose_wand(w, h, tip, color, dark, head="vacuum"):
    """A long tool rising from the bottom to a working head at the top right:
    the head's upper right end is `tip`, which the game's tip marker uses."""
    tx, ty = tip
    hw = w * 0.5                       # head width
    hcx = min(tx - hw / 2, w - 4 - hw / 2)
    neck_y = ty + hw * 1.15
    hose_w = w * 0.26
    out = []
    hose = (f"M {f(w * 0.3)} {f(h + 20)} C {f(w * 0.05)} {f(h * 0.62)} {f(hcx + w * 0.1)} {f(h * 0.42)} "
            f"{f(hcx)} {f(neck_y + hw * 0.9)}")
    out.append(path(hose, "none", stroke=INK, sw=hose_w + 9))
    out.append(path(hose, "none", stroke=dark, sw=hose_w))
    out.append(path(hose, "none", stroke=color, sw=hose_w * 0.6, stroke_dasharray=f"{f(hose_w * 0.5)} {f(hose_w * 0.25)}"))
    out.append(rect(hcx - w * 0.09, neck_y - 2, w * 0.18, hw * 1.0, P["metal"], r=w * 0.05, sw=4))
    out.append(rect(hcx - w * 0.14, neck_y + hw * 0.75, w * 0.28, hw * 0.3, color, r=w * 0.06, sw=4))
    if head == "vacuum":
        out.append(path(f"M {f(hcx - w * 0.08)} {f(neck_y)} L {f(hcx - hw / 2)} {f(ty + 4)} Q {f(hcx)} {f(ty - 2)} "
                        f"{f(hcx + hw / 2)} {f(ty + 4)} L {f(hcx + w * 0.08)} {f(neck_y)} Z", P["metal"], sw=4.5))
        out.append(ellipse(hcx, ty + 6, hw / 2 - 4, hw * 0.12, INK, sw=0))
        out.append(gloss(hcx - hw * 0.18, (ty + neck_y) / 2 + 4, hw * 0.08, hw * 0.3, rot=-20))
    else:  # camera head with a lens and a little lamp
        r = hw / 2
        cy = ty + r + 2
        out.append(circle(hcx, cy, r, color, sw=4.5))
        out.append(circle(hcx, cy, r * 0.62, P["blue_dark"], sw=3.5))
        out.append(circle(hcx, cy, r * 0.4, P["blue"], sw=0))
        out.append(circle(hcx - r * 0.18, cy - r * 0.2, r * 0.14, P["white"], sw=0))
        out.append(circle(hcx + r * 0.72, cy - r * 0.72, r * 0.2, P["yellow"], sw=2.5))
    return "".join(out)


def shower(w, h):
    """A hand shower: handle from the lower left, head at the upper right
    facing down-right (the water jet shoots down and to the right)."""
    hx, hy = w * 0.8, h * 0.17
    out = [line(w * 0.12, h * 0.9, hx - w * 0.08, hy + h * 0.1, stroke=INK, sw=w * 0.14 + 8),
           line(w * 0.12, h * 0.9, hx - w * 0.08, hy + h * 0.1, stroke=P["blue"], sw=w * 0.14),
           line(w * 0.16, h * 0.84, hx - w * 0.12, hy + h * 0.14, stroke=P["white"], sw=w * 0.03, opacity=0.5)]
    inner = [ellipse(0, 0, w * 0.17, w * 0.085, P["metal_dark"], sw=4),
             rect(-w * 0.17, -w * 0.12, w * 0.34, w * 0.12, P["metal"], r=w * 0.05, sw=4)]
    for i in range(-2, 3):
        inner.append(circle(i * w * 0.055, w * 0.02, w * 0.015, P["blue_dark"], sw=0))
    out.append(g(*inner, transform=f"translate({f(hx)} {f(hy)}) rotate(-40)"))
    return "".join(out)


def spray_gun(w, h):
    """The laser screens' water machine: a friendly water tank with a spray
    nozzle at its upper left pointing down and to the left (the jet is
    mirrored there)."""
    out = [rect(w * 0.36, h * 0.3, w * 0.56, h * 0.62, P["blue_dark"], r=w * 0.14, sw=0, transform="translate(0 6)"),
           rect(w * 0.36, h * 0.3, w * 0.56, h * 0.62, P["blue"], r=w * 0.14, sw=5),
           rect(w * 0.44, h * 0.46, w * 0.4, h * 0.3, P["white"], r=w * 0.06, sw=3, opacity=0.9),
           path(f"M {f(w * 0.64)} {f(h * 0.5)} l 0 {f(h * 0.2)} M {f(w * 0.54)} {f(h * 0.6)} l {f(w * 0.2)} 0",
                "none", stroke=P["teal"], sw=8),
           gloss(w * 0.5, h * 0.36, w * 0.1, h * 0.03),
           rect(w * 0.5, h * 0.2, w * 0.26, h * 0.12, P["metal_dark"], r=6, sw=4),
           # the nozzle pipe to the upper left
           path(f"M {f(w * 0.56)} {f(h * 0.22)} Q {f(w * 0.5)} {f(h * 0.02)} {f(w * 0.38)} {f(h * 0.08)}",
                "none", stroke=INK, sw=w * 0.1 + 7),
           path(f"M {f(w * 0.56)} {f(h * 0.22)} Q {f(w * 0.5)} {f(h * 0.02)} {f(w * 0.38)} {f(h * 0.08)}",
                "none", stroke=P["metal"], sw=w * 0.1),
           g(rect(-w * 0.1, -w * 0.06, w * 0.14, w * 0.12, P["teal"], r=4, sw=4),
             transform=f"translate({f(w * 0.36)} {f(h * 0.1)}) rotate(-35)")]
    return "".join(out)


def cotton(w, h):
    pts = []
    out = []
    cx, cy = w / 2, h / 2
    for i, (dx, dy, r) in enumerate(((-0.25, 0.08, 0.3), (0.02, -0.12, 0.33), (0.26, 0.06, 0.28),
                                     (0.0, 0.16, 0.3))):
        out.append(circle(cx + dx * w, cy + dy * h + 4, r * min(w, h) * 1.0, "#cfe3f2", sw=0))
    for (dx, dy, r) in ((-0.25, 0.08, 0.3), (0.02, -0.12, 0.33), (0.26, 0.06, 0.28), (0.0, 0.16, 0.3)):
        out.append(circle(cx + dx * w, cy + dy * h, r * min(w, h), P["white"], sw=4))
    for (dx, dy, r) in ((-0.25, 0.08, 0.3), (0.02, -0.12, 0.33), (0.26, 0.06, 0.28), (0.0, 0.16, 0.3)):
        out.append(circle(cx + dx * w, cy + dy * h, r * min(w, h) - 3, P["white"], sw=0))
    out.append(path(f"M {f(w * 0.3)} {f(h * 0.55)} q {f(w * 0.1)} {f(-h * 0.12)} {f(w * 0.2)} 0", "none",
                    stroke="#b8d4ea", sw=3))
    out.append(path(f"M {f(w * 0.52)} {f(h * 0.4)} q {f(w * 0.1)} {f(-h * 0.1)} {f(w * 0.18)} {f(h * 0.02)}", "none",
                    stroke="#b8d4ea", sw=3))
    return "".join(out)


def heart_path(cx, cy, s):
    return (f"M {f(cx)} {f(cy + 0.42 * s)} C {f(cx - 0.75 * s)} {f(cy - 0.05 * s)} {f(cx - 0.45 * s)} {f(cy - 0.62 * s)} "
            f"{f(cx)} {f(cy - 0.3 * s)} C {f(cx + 0.45 * s)} {f(cy - 0.62 * s)} {f(cx + 0.75 * s)} {f(cy - 0.05 * s)} "
            f"{f(cx)} {f(cy + 0.42 * s)} Z")


def heart(w, h, color=None, dark=None, vessels=True):
    color = color or P["red"]
    dark = dark or P["red_dark"]
    s = min(w, h * 1.15) * (0.8 if vessels else 0.95)
    cx, cy = w / 2, h * (0.56 if vessels else 0.52)
    out = []
    if vessels:
        out.append(path(f"M {f(cx - s * 0.12)} {f(cy - s * 0.3)} q {f(-s * 0.02)} {f(-s * 0.14)} {f(-s * 0.14)} {f(-s * 0.18)}",
                        "none", stroke=INK, sw=s * 0.12 + 6))
        out.append(path(f"M {f(cx - s * 0.12)} {f(cy - s * 0.3)} q {f(-s * 0.02)} {f(-s * 0.14)} {f(-s * 0.14)} {f(-s * 0.18)}",
                        "none", stroke=P["blue"], sw=s * 0.12))
        out.append(path(f"M {f(cx + s * 0.08)} {f(cy - s * 0.3)} q {f(s * 0.02)} {f(-s * 0.16)} {f(s * 0.16)} {f(-s * 0.17)}",
                        "none", stroke=INK, sw=s * 0.12 + 6))
        out.append(path(f"M {f(cx + s * 0.08)} {f(cy - s * 0.3)} q {f(s * 0.02)} {f(-s * 0.16)} {f(s * 0.16)} {f(-s * 0.17)}",
                        "none", stroke=dark, sw=s * 0.12))
    out.append(path(heart_path(cx, cy + 4, s), dark, sw=0))
    out.append(path(heart_path(cx, cy, s), color, sw=5))
    out.append(gloss(cx - s * 0.22, cy - s * 0.2, s * 0.12, s * 0.07, rot=-35))
    return "".join(out)


def lung(w, h, side, fill, dark, spots=None, sparkle=False):
    """One lung lobe. side -1: the patient's right lung drawn on the left of
    the image (the airway on its right edge); +1 mirrored."""
    out = []
    # drawn as the left-side lung, mirrored for the other side
    pts = [(0.78, 0.08), (0.92, 0.3), (0.95, 0.62), (0.9, 0.93), (0.55, 0.97), (0.2, 0.92),
           (0.06, 0.7), (0.1, 0.38), (0.35, 0.12), (0.62, 0.03)]
    P2 = [(x * w, y * h) for x, y in pts]
    d = smooth_closed(P2)
    inner = [path(d, dark, sw=0, transform="translate(0 5)"), path(d, fill, sw=5)]
    for (x1, y1, x2, y2) in ((0.35, 0.45, 0.75, 0.35), (0.25, 0.7, 0.7, 0.62)):
        inner.append(path(f"M {f(x1 * w)} {f(y1 * h)} Q {f((x1 + x2) / 2 * w)} {f((y1 + y2) / 2 * h + 10)} {f(x2 * w)} {f(y2 * h)}",
                          "none", stroke=dark, sw=4))
    inner.append(gloss(0.42 * w, 0.22 * h, 0.14 * w, 0.05 * h, rot=-30))
    if spots:
        for (x, y, r) in ((0.4, 0.55, 0.07), (0.62, 0.75, 0.06), (0.55, 0.35, 0.05), (0.25, 0.8, 0.05)):
            inner.append(circle(x * w, y * h, r * w, spots, sw=2))
    if sparkle:
        for (x, y, r) in ((0.3, 0.3, 0.09), (0.7, 0.8, 0.07)):
            inner.append(path(star_points(x * w, y * h, r * w, r * w * 0.35, 4), P["white"], sw=0, opacity=0.85))
    t = None if side < 0 else f"translate({f(w)} 0) scale(-1 1)"
    out.append(g(*inner, transform=t))
    return "".join(out)


def kidney(w, h, side, fill, dark, sick=False):
    """A bean-shaped kidney; its dent faces the middle of the body."""
    pts = [(0.5, 0.04), (0.82, 0.12), (0.96, 0.42), (0.9, 0.78), (0.6, 0.97), (0.3, 0.9),
           (0.36, 0.62), (0.3, 0.45), (0.14, 0.3), (0.24, 0.1)]
    d = smooth_closed([(x * w, y * h) for x, y in pts])
    inner = [path(d, dark, sw=0, transform="translate(0 5)"), path(d, fill, sw=5),
             path(f"M {f(0.45 * w)} {f(0.3 * h)} Q {f(0.7 * w)} {f(0.5 * h)} {f(0.5 * w)} {f(0.78 * h)}", "none",
                  stroke=dark, sw=4),
             gloss(0.6 * w, 0.2 * h, 0.14 * w, 0.05 * h, rot=20)]
    if sick:
        for (x, y, r) in ((0.68, 0.45, 0.07), (0.55, 0.68, 0.06), (0.78, 0.7, 0.05)):
            inner.append(circle(x * w, y * h, r * w, P["green_dark"], sw=2, opacity=0.8))
    t = None if side > 0 else f"translate({f(w)} 0) scale(-1 1)"
    return g(*inner, transform=t)


def hand(w, h, pointing="up", x=0, y=0, glove=None):
    """A cartoon glove with the index finger out, fingertip at the top (or,
    pointing="down", at the bottom) centre-left of its box."""
    glove = glove or P["white"]
    d = (f"M {f(w * 0.3)} {f(h * 0.12)} Q {f(w * 0.3)} 0 {f(w * 0.41)} 0 Q {f(w * 0.52)} 0 {f(w * 0.52)} {f(h * 0.12)} "
         f"L {f(w * 0.52)} {f(h * 0.42)} Q {f(w * 0.62)} {f(h * 0.36)} {f(w * 0.7)} {f(h * 0.44)} "
         f"Q {f(w * 0.8)} {f(h * 0.4)} {f(w * 0.86)} {f(h * 0.5)} Q {f(w * 0.97)} {f(h * 0.48)} {f(w * 0.97)} {f(h * 0.62)} "
         f"L {f(w * 0.95)} {f(h * 0.8)} Q {f(w * 0.9)} {f(h * 0.98)} {f(w * 0.62)} {f(h * 0.98)} L {f(w * 0.4)} {f(h * 0.98)} "
         f"Q {f(w * 0.2)} {f(h * 0.96)} {f(w * 0.12)} {f(h * 0.76)} L {f(w * 0.04)} {f(h * 0.58)} "
         f"Q {f(w * 0.02)} {f(h * 0.48)} {f(w * 0.14)} {f(h * 0.5)} L {f(w * 0.3)} {f(h * 0.62)} Z")
    inner = [path(d, P["metal_dark"], sw=0, transform="translate(0 4)"), path(d, glove, sw=4.5),
             path(f"M {f(w * 0.52)} {f(h * 0.42)} L {f(w * 0.55)} {f(h * 0.6)} M {f(w * 0.7)} {f(h * 0.44)} L {f(w * 0.71)} {f(h * 0.62)} "
                  f"M {f(w * 0.86)} {f(h * 0.5)} L {f(w * 0.85)} {f(h * 0.64)}", "none", sw=3.5),
             rect(w * 0.3, h * 0.84, w * 0.5, h * 0.1, P["blue"], r=h * 0.04, sw=3.5)]
    t = f"translate({f(x)} {f(y)})"
    if pointing == "down":
        t += f" translate(0 {f(h)}) scale(1 -1)"
    return g(*inner, transform=t)


def tool_button(icon_fn, iw, ih, color, dark, fit=0.62):
    """A toolbox button: our pressable pill with the tool drawn on it."""
    from lib import pill_button, place, svg
    from sizes import BTN
    s = BTN * fit / max(iw, ih)
    x = (BTN - iw * s) / 2
    y = (BTN - 10 - ih * s) / 2
    return svg(BTN, BTN, pill_button(BTN, BTN, color, dark, icon=place(icon_fn(iw, ih), x, y, s)))
