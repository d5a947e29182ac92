"""The germ families. Each is drawn on a square canvas for frame 1, 2 or 3;
the frames are three phases of one wiggle (120 degrees apart), so the cycle
1-2-3-1 and the swing 1-2-3-3-2-1 both move smoothly. All frames of a family
have the same pixel size, since the game swaps them on one sprite."""
import math

from lib import INK, P, circle, ellipse, eye, g, gloss, line, mix, path, polar, star_points, f


def phase(frame):
    return (frame - 1) * 2 * math.pi / 3


def spiky(S, frame, body, dark, mouth="hole", mouth_y=0.55):
    """A round virus with knobbed spikes and frog eyes. mouth="hole" leaves a
    dark round mouth for the spinning teeth child at (0.5, 1 - mouth_y)."""
    ph = phase(frame)
    k = S / 90.0
    cx, cy = 45 * k, 48 * k
    squash = 0.09 * math.sin(ph)
    rx, ry = 29 * k * (1 + squash), 29 * k * (1 - squash)
    out = []
    for i in range(8):
        a = i * 45 + 22.5 + 17 * math.sin(ph + i * 1.3)
        x1, y1 = polar(cx, cy, 24 * k, a)
        x2, y2 = polar(cx, cy, 39 * k, a)
        out.append(line(x1, y1, x2, y2, stroke=dark, sw=6 * k))
        out.append(line(x1, y1, x2, y2, stroke=INK, sw=2.5 * k))
        out.append(circle(x2, y2, 5 * k, P["yellow"], sw=2.5 * k))
    out.append(ellipse(cx, cy + 3 * k, rx, ry, dark, sw=0))
    out.append(ellipse(cx, cy, rx, ry, body, sw=3.5 * k))
    out.append(gloss(cx - 12 * k, cy - 14 * k, 9 * k, 5 * k, rot=-30))
    # spots
    for (sx, sy, sr) in ((cx + 17 * k, cy + 6 * k, 3.5), (cx - 19 * k, cy + 8 * k, 2.8), (cx + 10 * k, cy + 20 * k, 2.5)):
        out.append(circle(sx, sy, sr * k, dark, sw=0))
    look = (math.cos(ph), 0.4 * math.sin(ph))
    ey = cy - 24 * k
    out.append(eye(cx - 10 * k, ey, 8 * k, look, sw=2.5 * k))
    out.append(eye(cx + 10 * k, ey, 8 * k, look, sw=2.5 * k))
    # cross little brows
    tilt = 2 * k * math.sin(ph)
    out.append(line(cx - 17 * k, ey - 10 * k + tilt, cx - 5 * k, ey - 7 * k, sw=2.5 * k))
    out.append(line(cx + 17 * k, ey - 10 * k - tilt, cx + 5 * k, ey - 7 * k, sw=2.5 * k))
    my = S * mouth_y
    if mouth == "hole":
        out.append(circle(cx, my, 15.5 * k, "#5b1a2a", sw=3 * k))
    else:
        w = 12 * k
        out.append(path(f"M {f(cx - w)} {f(my - 3 * k)} Q {f(cx)} {f(my + 12 * k + 3 * k * math.sin(ph))} {f(cx + w)} {f(my - 3 * k)} Z",
                        "#5b1a2a", sw=2.5 * k))
        out.append(path(f"M {f(cx - 6 * k)} {f(my - 1 * k)} L {f(cx - 3 * k)} {f(my + 4 * k)} L {f(cx)} {f(my - 1 * k)} "
                        f"M {f(cx + 1 * k)} {f(my - 1 * k)} L {f(cx + 4 * k)} {f(my + 4 * k)} L {f(cx + 7 * k)} {f(my - 1 * k)}",
                        P["white"], sw=1.2 * k))
    return "".join(out)


def blob(S, frame, body, dark):
    """A one-eyed jelly blob on wavy tentacles, with two little horns."""
    ph = phase(frame)
    k = S / 90.0
    cx, cy = 45 * k, 34 * k
    out = []
    for i in range(5):
        x0 = cx + (i - 2) * 11 * k
        sw_ = 11 * math.sin(ph + i * 1.2)
        d = (f"M {f(x0)} {f(cy + 18 * k)} q {f(sw_ * k)} {f(10 * k)} 0 {f(19 * k)} "
             f"t {f(sw_ * 0.8 * k)} {f(10 * k)}")
        out.append(path(d, "none", stroke=dark, sw=8 * k))
        out.append(path(d, "none", stroke=body, sw=4.5 * k))
        tx = x0 + sw_ * 0.8 * k
        out.append(circle(tx, cy + 47 * k, 3.6 * k, dark, sw=1.8 * k))
    for side in (-1, 1):
        hx = cx + side * 16 * k
        tip = hx + side * (7 + 2 * math.sin(ph)) * k
        out.append(path(f"M {f(hx - 6 * k)} {f(cy - 18 * k)} L {f(tip)} {f(cy - 36 * k)} L {f(hx + 6 * k)} {f(cy - 20 * k)} Z",
                        P["yellow"], sw=2.5 * k))
    squash = 0.06 * math.sin(ph + 0.5)
    rx, ry = 31 * k * (1 + squash), 25 * k * (1 - squash)
    out.append(ellipse(cx, cy + 3 * k, rx, ry, dark, sw=0))
    out.append(ellipse(cx, cy, rx, ry, body, sw=3.5 * k))
    out.append(gloss(cx - 14 * k, cy - 11 * k, 8 * k, 4.5 * k, rot=-25))
    look = (math.cos(ph + 1), 0.5 * math.sin(ph + 1))
    out.append(eye(cx, cy - 4 * k, 12 * k, look, sw=2.8 * k))
    out.append(path(f"M {f(cx - 9 * k)} {f(cy + 12 * k)} Q {f(cx)} {f(cy + (17 + 3 * math.sin(ph)) * k)} {f(cx + 9 * k)} {f(cy + 12 * k)}",
                    "none", sw=2.8 * k))
    out.append(path(f"M {f(cx + 3 * k)} {f(cy + 14.5 * k)} l {f(2.5 * k)} {f(4 * k)} l {f(2.5 * k)} {f(-4.5 * k)}",
                    P["white"], sw=1.2 * k))
    return "".join(out)


def capsule(S, frame, body, dark):
    """A tilted rod bacterium with waving hairs and a cheeky toothy grin."""
    ph = phase(frame)
    k = S / 90.0
    cx, cy = 45 * k, 46 * k
    rot = -18 + 10 * math.sin(ph)
    L, R = 27 * k, 18 * k
    out = []
    inner = []
    for i in range(14):
        t = i / 14.0 * 2 * math.pi
        # hairs around the rounded rectangle outline
        bx, by = (L + R - 2 * k) * math.cos(t), (R + 0 * k) * math.sin(t) * 1.05
        nx, ny = math.cos(t) / (L + R), math.sin(t) / R
        n = math.hypot(nx, ny)
        nx, ny = nx / n, ny / n
        wig = 0.75 * math.sin(ph + i * 1.7)
        ex, ey = bx + (nx * math.cos(wig) - ny * math.sin(wig)) * 10 * k, by + (nx * math.sin(wig) + ny * math.cos(wig)) * 10 * k
        inner.append(line(bx, by, ex, ey, stroke=INK, sw=2.4 * k))
    inner.append(f'<rect x="{f(-L - R)}" y="{f(-R + 3 * k)}" width="{f(2 * (L + R))}" height="{f(2 * R)}" rx="{f(R)}" fill="{dark}"/>')
    inner.append(f'<rect x="{f(-L - R)}" y="{f(-R)}" width="{f(2 * (L + R))}" height="{f(2 * R)}" rx="{f(R)}" fill="{body}" stroke="{INK}" stroke-width="{f(3.5 * k)}"/>')
    inner.append(gloss(-18 * k, -10 * k, 12 * k, 3.6 * k))
    for (sx, sy) in ((-30 * k, 6 * k), (28 * k, -6 * k), (22 * k, 9 * k)):
        inner.append(circle(sx, sy, 3 * k, dark, sw=0))
    out.append(g(*inner, transform=f"translate({f(cx)} {f(cy)}) rotate({f(rot)})"))
    look = (0.8 * math.cos(ph + 2), 0.3)
    out.append(eye(cx - 11 * k, cy - 5 * k, 7.5 * k, look, sw=2.5 * k))
    out.append(eye(cx + 9 * k, cy - 8 * k, 7.5 * k, look, sw=2.5 * k))
    out.append(line(cx - 18 * k, cy - 15 * k, cx - 6 * k, cy - 12 * k + 1.5 * k * math.sin(ph), sw=2.6 * k))
    out.append(line(cx + 2 * k, cy - 15 * k + 1.5 * k * math.sin(ph), cx + 15 * k, cy - 20 * k, sw=2.6 * k))
    my = cy + 8 * k
    out.append(path(f"M {f(cx - 10 * k)} {f(my)} Q {f(cx)} {f(my + 9 * k)} {f(cx + 11 * k)} {f(my - 3 * k)} Z", "#5b1a2a", sw=2.4 * k))
    out.append(path(f"M {f(cx - 6 * k)} {f(my + 0.5 * k)} l {f(2 * k)} {f(3 * k)} l {f(2 * k)} {f(-3.3 * k)} M {f(cx + 2 * k)} {f(my - 0.5 * k)} l {f(2 * k)} {f(3 * k)} l {f(2 * k)} {f(-3.5 * k)}",
                    P["white"], sw=1.1 * k))
    return "".join(out)


def teeth(S):
    """A round jaw with a ring of teeth, one of them gold and a tongue off to
    one side, so that a full turn reads clearly while it spins."""
    c = S / 2
    r = S / 2 - 1.5
    out = [circle(c, c, r, "#5b1a2a", sw=2.5)]
    out.append(ellipse(c + r * 0.28, c + r * 0.3, r * 0.42, r * 0.3, P["pink"], sw=1.5))
    for i in range(8):
        a = i * 45
        x1, y1 = polar(c, c, r - 1, a - 17)
        x2, y2 = polar(c, c, r - 1, a + 17)
        x3, y3 = polar(c, c, r * 0.42, a)
        fill = P["yellow"] if i == 0 else P["white"]
        out.append(path(f"M {f(x1)} {f(y1)} L {f(x3)} {f(y3)} L {f(x2)} {f(y2)} Z", fill, sw=1.6))
    return "".join(out)


def pop_burst(S, color=None):
    """A bright splat: the moment a germ pops."""
    c = S / 2
    color = color or P["yellow"]
    out = [path(star_points(c, c, S * 0.48, S * 0.3, 10, rot=8), P["orange"], sw=4),
           path(star_points(c, c, S * 0.38, S * 0.22, 10, rot=-10), color, sw=3),
           circle(c, c, S * 0.16, P["white"], sw=0)]
    for i in range(6):
        x, y = polar(c, c, S * 0.44, i * 60 + 30)
        out.append(circle(x, y, S * 0.035, P["white"], sw=2))
    return "".join(out)


FAMILIES = {
    "spiky": spiky,
    "blob": blob,
    "capsule": capsule,
}


def germ(design, S, frame, body, dark, **kw):
    return FAMILIES[design](S, frame, body, dark, **kw)


def colours(name):
    return P[name], P[name + "_dark"]


def light(name, t=0.25):
    return mix(P[name], "#ffffff", t)
