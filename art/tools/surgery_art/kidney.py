"""Kidney treatment screen ("InsectBlood"): the opened body on the closer
patient view (gp3), two kidneys, the germ view, injection, blood bag and
the stapler's pins."""
import germs as G
import laser as Lz
import shapes as S
from lib import INK, P, circle, ellipse, f, g, gloss, line, path, point, rect, svg
from sizes import BODY_GP3, GP3

GROUP = "kidney"

KIDNEY = (64, 84)
VGERM = 110  # germs of the full-screen kidney view
BAG = (150, 220)
BLOOD_TOOL = (150, 220)
INJ = (90, 230)
VAC = (130, 260)


def chest_cut(w, h):
    """The closed incision with stitches, left when the body closes."""
    out = [rect(w * 0.3, 4, w * 0.4, h - 8, P["red_dark"], r=w * 0.2, sw=0, opacity=0.9),
           rect(w * 0.4, 10, w * 0.2, h - 20, P["red"], r=w * 0.1, sw=0)]
    for i in range(9):
        y = 20 + i * (h - 40) / 8
        out.append(line(w * 0.15, y, w * 0.85, y + 4, stroke=INK, sw=3, opacity=0.55))
    return "".join(out)


def pin_hint(w, h):
    c = w / 2
    return "".join([circle(c, c, c - 4, P["white"], sw=4, stroke_dasharray="7 5", fill_opacity=0.55),
                    circle(c, c, c * 0.35, P["yellow"], sw=3)])


def pin(w, h):
    """A placed staple: a shiny bracket across the cut."""
    c = w / 2
    return "".join([circle(c, c, c - 3, P["green"], sw=0, opacity=0.35),
                    path(f"M {f(w * 0.16)} {f(h * 0.72)} L {f(w * 0.16)} {f(h * 0.38)} L {f(w * 0.84)} {f(h * 0.38)} L {f(w * 0.84)} {f(h * 0.72)}",
                         "none", stroke=INK, sw=11),
                    path(f"M {f(w * 0.16)} {f(h * 0.72)} L {f(w * 0.16)} {f(h * 0.38)} L {f(w * 0.84)} {f(h * 0.38)} L {f(w * 0.84)} {f(h * 0.72)}",
                         "none", stroke=P["metal"], sw=6)])


def syringe_down(w, h, push=0.0, fill=None):
    """A syringe hanging needle down (needle tip at (0.48, 0.05)); push 0..1
    moves the plunger in and empties it."""
    cx = w * 0.48
    bw = w * 0.5
    top, bot = h * 0.22, h * 0.72
    fill = fill or P["green"]
    liquid_top = top + (bot - top) * (0.15 + 0.8 * push)
    rod_top = 6 + (top - 6) * push * 0.9
    out = [rect(cx - w * 0.08, rod_top, w * 0.16, top + (bot - top) * (0.1 + 0.8 * push) - rod_top + 6, P["metal"], r=3, sw=3),
           rect(cx - w * 0.3, rod_top - 2, w * 0.6, 12, P["teal"], r=5, sw=3),
           rect(cx - bw / 2, top, bw, bot - top, "#e8f8ff", r=8, sw=4),
           rect(cx - bw / 2 + 4, liquid_top, bw - 8, bot - liquid_top - 3, fill, r=4, sw=0, opacity=0.9),
           rect(cx - bw / 2 + 4, top + (bot - top) * (0.1 + 0.8 * push), bw - 8, 8, P["ink_soft"], r=3, sw=0),
           rect(6, top - 6, w - 12, 10, P["teal"], r=4, sw=3),
           rect(cx - bw * 0.2, bot, bw * 0.4, 12, P["teal"], r=3, sw=3),
           line(cx, bot + 10, cx, h * 0.95, stroke=P["metal_dark"], sw=5),
           line(cx, bot + 10, cx, h * 0.95, stroke=P["metal"], sw=2)]
    for i in range(1, 5):
        y = top + (bot - top) * i / 5
        out.append(line(cx + bw / 2 - 3, y, cx + bw / 2 - bw * 0.3, y, sw=2))
    out.append(rect(cx - bw / 2 + 6, top + 6, bw * 0.14, (bot - top) * 0.6, P["white"], r=3, sw=0, opacity=0.7))
    return "".join(out)


def blood_tool(w, h, full=False):
    """The transfusion needle: a tube from the lower left to a needle whose
    tip is at the upper right ((0.93, 0.9) of the image)."""
    tx, ty = w * 0.95, h * 0.08
    hub = (w * 0.66, h * 0.36)
    tube = f"M {f(w * 0.05)} {f(h + 10)} C {f(w * 0.1)} {f(h * 0.55)} {f(w * 0.45)} {f(h * 0.6)} {f(hub[0])} {f(hub[1])}"
    col = P["red"] if full else "#f2d6da"
    return "".join([path(tube, "none", stroke=INK, sw=20), path(tube, "none", stroke=col, sw=13),
                    path(tube, "none", stroke=P["white"], sw=3, opacity=0.6, stroke_dasharray="20 30"),
                    line(hub[0], hub[1], tx, ty, stroke=INK, sw=9), line(hub[0], hub[1], tx, ty, stroke=P["metal"], sw=5),
                    g(rect(-20, -14, 40, 28, P["red"] if full else P["teal"], r=8, sw=4),
                      transform=f"translate({f(hub[0])} {f(hub[1])}) rotate(-50)"),
                    circle(tx, ty, 4, P["white"], sw=0)])


def blood_bag(w, h, label=P["red"]):
    """A see-through bag: its blood level is a separate image behind it."""
    out = [rect(w * 0.42, 4, w * 0.16, 22, P["metal_dark"], r=5, sw=3),
           rect(8, 24, w - 16, h - 34, "#fff4f4", r=30, sw=5, fill_opacity=0.3),
           rect(w * 0.2, h * 0.18, w * 0.6, h * 0.16, P["white"], r=8, sw=3),
           path(heart_icon(w * 0.5, h * 0.26, 16), label, sw=2),
           rect(20, 40, 14, h * 0.5, P["white"], r=7, sw=0, opacity=0.7),
           line(w * 0.5, h - 10, w * 0.5, h - 2, sw=6)]
    return "".join(out)


def heart_icon(cx, cy, s):
    return S.heart_path(cx, cy, s)


def blood_level(w, h):
    return "".join([rect(2, 2, w - 4, h - 4, P["red_dark"], r=16, sw=0),
                    rect(2, 2, w - 4, h - 14, P["red"], r=16, sw=0),
                    rect(10, 10, w * 0.14, h * 0.6, P["white"], r=5, sw=0, opacity=0.35)])


def kidney_view(w, h):
    """The inside of a kidney, filling the screen under its eight germs."""
    out = [rect(0, 0, w, h, "#b5475a", sw=0),
           ellipse(w / 2, h / 2, w * 0.46, h * 0.44, "#e2707f", sw=0),
           ellipse(w / 2, h / 2, w * 0.36, h * 0.34, "#f08d99", sw=0)]
    for i in range(8):
        y = h * (0.12 + 0.1 * i)
        out.append(path(f"M 30 {f(y)} C {f(w * 0.3)} {f(y + 30)} {f(w * 0.6)} {f(y - 30)} {f(w - 30)} {f(y + 10)}",
                        "none", stroke="#c95a6b", sw=8, opacity=0.5))
    for (x, y, r) in ((0.15, 0.4, 22), (0.85, 0.55, 18), (0.3, 0.9, 16), (0.78, 0.1, 14), (0.1, 0.08, 12)):
        out.append(circle(x * w, y * h, r, P["white"], sw=3, opacity=0.35))
    out.append(rect(10, 10, w - 20, h - 20, "none", r=40, stroke=P["teal"], sw=14, opacity=0.9))
    return "".join(out)


def images():
    cw, ch = GP3
    bw, bh = BODY_GP3
    yield "gameplay-3-shadow", svg(cw + 40, ch + 30, Lz.shadow(cw + 40, ch + 30))
    yield "chestCut", svg(40, 400, chest_cut(40, 400))
    yield "pin-hint", svg(52, 52, pin_hint(52, 52), point("mark", 26, 26))
    yield "pin", svg(52, 52, pin(52, 52))
    yield "body", svg(bw, bh, Lz.cavity(bw, bh, P["teal"], P["teal_dark"], "#f08a95", "#c9566a"))
    yield "gamplay-3-lungs", svg(200, 180, Lz.lungs_pair(200, 180, P["pink"], P["pink_dark"]))
    yield "gp-3heart", svg(72, 66, S.heart(72, 66))
    yield "heart-2", svg(60, 56, S.heart(60, 56, color=P["pink"], dark=P["pink_dark"], vessels=False))
    pale, pale_dark = "#b9a3c9", "#8d76a0"
    yield "kidney-2", svg(*KIDNEY, S.kidney(*KIDNEY, -1, pale, pale_dark, sick=True))
    yield "kidney-1", svg(*KIDNEY, S.kidney(*KIDNEY, 1, pale, pale_dark, sick=True))
    yield "gameplay-3-kidney-red-left", svg(*KIDNEY, S.kidney(*KIDNEY, -1, P["red"], P["red_dark"]))
    yield "gameplay-3-kidney-red-rite", svg(*KIDNEY, S.kidney(*KIDNEY, 1, P["red"], P["red_dark"]))
    yield "gameplay-3-injection-pimple-1", svg(36, 36, Lz.pimple(36, 36, "#ff7a88", P["red_dark"]), point("mark", 18, 18))
    yield "gameplay-3-injection-pimple-2", svg(36, 36, Lz.pimple(36, 36, P["orange"], P["orange_dark"]), point("mark", 18, 18))
    yield "blood-beg-1", svg(*BAG, blood_bag(*BAG))
    yield "blood-beg-2", svg(100, 120, blood_level(100, 120))

    # toolbox buttons and the tools they give
    yield "camra", S.tool_button(lambda w, h: S.hose_wand(w, h, (w * 0.92, 6), P["purple"], P["purple_dark"]),
                                 *VAC, P["yellow"], P["yellow_dark"], fit=0.7)
    yield "injection", S.tool_button(lambda w, h: syringe_down(w, h), *INJ, P["blue"], P["blue_dark"], fit=0.66)
    yield "blood-bag", S.tool_button(blood_bag, *BAG, P["pink"], P["pink_dark"], fit=0.64)
    yield "stappler", S.tool_button(stapler, 200, 140, P["green"], P["green_dark"], fit=0.66)
    yield "vaccum", svg(*VAC, S.hose_wand(*VAC, (VAC[0] * 0.92, 6), P["purple"], P["purple_dark"]), point("work", VAC[0] * 0.92, 6))
    for i, push in ((1, 0.0), (2, 0.5), (3, 1.0)):
        yield f"injection_{i}", svg(*INJ, syringe_down(*INJ, push=push), point("work", INJ[0] * 0.48, INJ[1] * 0.95))
    yield "blood-injection", svg(*BLOOD_TOOL, blood_tool(*BLOOD_TOOL), point("work", BLOOD_TOOL[0] * 0.95, BLOOD_TOOL[1] * 0.08))
    yield "blood-injection-2", svg(*BLOOD_TOOL, blood_tool(*BLOOD_TOOL, full=True))

    # the full-screen germ view of a kidney
    yield "stomach_inner_screen", svg(728, 1024, kidney_view(728, 1024))
    for prefix, design, col in (("1germ", "spiky", "blue"), ("2germ", "blob", "pink"), ("3germ", "capsule", "green")):
        for frame in (1, 2, 3):
            kw = {"mouth": "grin"} if design == "spiky" else {}
            yield f"{prefix}_{frame}", svg(VGERM, VGERM, G.germ(design, VGERM, frame, *G.colours(col), **kw))
    yield "germs_pop", svg(160, 160, G.pop_burst(160))


def stapler(w, h):
    """A big friendly stapler, used for its toolbox buttons."""
    return "".join([rect(10, h * 0.62, w - 20, h * 0.3, P["metal_dark"], r=16, sw=5),
                    path(f"M 14 {f(h * 0.6)} L {f(w * 0.2)} {f(h * 0.18)} Q {f(w * 0.5)} {f(h * 0.04)} {f(w - 16)} {f(h * 0.3)} "
                         f"L {f(w - 16)} {f(h * 0.5)} Q {f(w * 0.5)} {f(h * 0.42)} 14 {f(h * 0.6)} Z", P["red"], sw=5),
                    gloss(w * 0.5, h * 0.2, w * 0.2, h * 0.04, rot=8),
                    circle(w * 0.16, h * 0.62, 10, P["metal"], sw=4)])
