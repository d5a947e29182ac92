"""Drawing helpers shared by the surgery art generator (surgery_art.py).

Everything is written in SVG coordinates (y grows downwards). The game places
children by fractions (a, b) of a sprite with b counted from the bottom; `up`
converts such a fraction to SVG y.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PARTS_DIR = os.path.join(HERE, "..", "..", "parts")

# One reader of the palette for both generators: the template tool's.
sys.path.insert(0, os.path.join(HERE, ".."))
from svggen import load_palette as _load_palette  # noqa: E402


def load_palette():
    return _load_palette(PARTS_DIR)


P = load_palette()
INK = P["ink"]


def f(v):
    """Short number text."""
    if isinstance(v, int):
        return str(v)
    return f"{v:.2f}".rstrip("0").rstrip(".")


def svg(w, h, *parts):
    body = "\n".join(p for p in parts if p)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def point(name, x, y):
    """A marked point of the image, drawn as nothing (see parts/point.svg.in): "work" is a
    tool's working end, "mark" the spot a hint shows. Put it at the image's top level."""
    return f'<circle data-point="{name}" cx="{f(x)}" cy="{f(y)}" r="0" fill="none"/>'


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{f(v) if isinstance(v, (int, float)) else v}"')
    return " ".join(out)


def g(*parts, **kw):
    return f"<g {attrs(**kw)}>" + "\n".join(p for p in parts if p) + "</g>"


def circle(cx, cy, r, fill, stroke=INK, sw=4, **kw):
    return f'<circle {attrs(cx=cx, cy=cy, r=r, fill=fill, stroke=stroke if sw else None, stroke_width=sw or None, **kw)}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=INK, sw=4, **kw):
    return f'<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, stroke=stroke if sw else None, stroke_width=sw or None, **kw)}/>'


def rect(x, y, w, h, fill, r=0, stroke=INK, sw=4, **kw):
    return f'<rect {attrs(x=x, y=y, width=w, height=h, rx=r or None, fill=fill, stroke=stroke if sw else None, stroke_width=sw or None, **kw)}/>'


def path(d, fill, stroke=INK, sw=4, **kw):
    kw.setdefault("stroke_linejoin", "round")
    kw.setdefault("stroke_linecap", "round")
    return f'<path {attrs(d=d, fill=fill, stroke=stroke if sw else None, stroke_width=sw or None, **kw)}/>'


def line(x1, y1, x2, y2, stroke=INK, sw=4, **kw):
    return f'<line {attrs(x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, stroke_width=sw, stroke_linecap="round", **kw)}/>'


def gloss(cx, cy, rx, ry, rot=0, op=0.45):
    t = f"rotate({f(rot)} {f(cx)} {f(cy)})" if rot else None
    return ellipse(cx, cy, rx, ry, P["white"], sw=0, fill_opacity=op, transform=t)


def shaded(shape_fn, fill, dark, lip, sw=4, **kw):
    """A shape drawn twice: a darker copy shifted down by `lip`, then the shape."""
    return (g(shape_fn(dark, sw), transform=f"translate(0 {f(lip)})")
            + shape_fn(fill, sw))


def eye(cx, cy, r, look=(0, 0), sw=3, lid=0.0):
    """A friendly cartoon eye; look shifts the pupil, lid closes from the top."""
    parts = [circle(cx, cy, r, P["white"], sw=sw)]
    px, py = cx + look[0] * r * 0.35, cy + look[1] * r * 0.35
    parts.append(circle(px, py, r * 0.5, INK, sw=0))
    parts.append(circle(px - r * 0.18, py - r * 0.2, r * 0.17, P["white"], sw=0))
    if lid > 0:
        parts.append(path(f"M {f(cx - r)} {f(cy)} A {f(r)} {f(r)} 0 0 1 {f(cx + r)} {f(cy)} "
                          f"Q {f(cx)} {f(cy - r + 2 * r * lid)} {f(cx - r)} {f(cy)} Z",
                          "#00000000", sw=0))
    return "".join(parts)


def star_points(cx, cy, r1, r2, n, rot=0.0):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n - 90)
        r = r1 if i % 2 == 0 else r2
        pts.append(f"{f(cx + r * math.cos(a))},{f(cy + r * math.sin(a))}")
    return "M " + " L ".join(pts) + " Z"


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def pill_button(w, h, color, dark, icon="", r=None, lip=None):
    """The pressable rounded tool button of our look: lip below, body, gloss."""
    r = r if r is not None else w * 0.2
    lip = lip if lip is not None else max(6, h * 0.06)
    bh = h - lip - 6
    return "".join([
        rect(3, 3 + lip, w - 6, bh, dark, r=r, sw=5),
        rect(3, 3, w - 6, bh, color, r=r, sw=5),
        rect(3 + r * 0.6, 10, w - 6 - r * 1.2, bh * 0.28, P["white"], r=bh * 0.14, sw=0,
             fill_opacity=0.35),
        icon,
    ])


def place(inner, x, y, s, rot=0):
    """Puts a drawing made in its own coordinates at (x, y) scaled by s."""
    t = f"translate({f(x)} {f(y)}) scale({f(s)})"
    if rot:
        t += f" rotate({f(rot)})"
    return g(inner, transform=t)


def mix(c1, c2, t):
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(a, b))
