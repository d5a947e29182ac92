"""Air-pump screen ("AirPumpScreenLungs"): open chest with two sick lungs,
the air machine and its pipes, the syringe, the new lungs on their tray, the
blood bag and the stapler's pins."""
import math

import kidney as K
import laser as Lz
import shapes as S
from lib import INK, P, circle, ellipse, f, g, gloss, line, path, point, rect, svg
from sizes import BODY_GP3

GROUP = "airpump"

LUNG = (100, 170)
PIPE = (360, 220)
MACHINE = (190, 250)
SYRINGE = (160, 100)
TRAY = (300, 240)
HAND = (100, 120)


def one_lung(side, fill, dark, **kw):
    return svg(*LUNG, S.lung(*LUNG, side, fill, dark, **kw))


def heart_veins(w, h):
    return Lz.veins(w, h)


def air_machine(w, h):
    """A pump on wheels; its upper half is a glass dome in which the bellows
    (a separate image behind it, from (0.44, 0.46) upwards) pump."""
    base_top = h * 0.54
    out = [rect(w * 0.12, 10, w * 0.64, base_top - 4, "#e8f8ff", r=w * 0.2, sw=5, fill_opacity=0.25),
           rect(w * 0.18, 20, w * 0.1, base_top * 0.6, P["white"], r=8, sw=0, opacity=0.6),
           rect(6, base_top, w - 12, h - base_top - 26, P["teal_dark"], r=22, sw=0, transform="translate(0 6)"),
           rect(6, base_top, w - 12, h - base_top - 26, P["teal"], r=22, sw=5),
           circle(w * 0.3, base_top + (h - base_top) * 0.4, 18, P["cream"], sw=4),
           line(w * 0.3, base_top + (h - base_top) * 0.4, w * 0.36, base_top + (h - base_top) * 0.3, sw=3),
           rect(w * 0.55, base_top + 18, w * 0.3, 16, P["yellow"], r=6, sw=3),
           rect(w * 0.55, base_top + 44, w * 0.3, 16, P["red"], r=6, sw=3),
           circle(w * 0.22, h - 16, 13, INK, sw=0), circle(w * 0.78, h - 16, 13, INK, sw=0),
           circle(w * 0.22, h - 16, 5, P["metal"], sw=0), circle(w * 0.78, h - 16, 5, P["metal"], sw=0)]
    return "".join(out)


def bellows(w, h):
    """Accordion bellows (anchored at the bottom; squashed while pumping)."""
    out = []
    n = 5
    for i in range(n):
        y = 6 + i * (h - 12) / n
        hh = (h - 12) / n
        out.append(path(f"M {f(w * 0.1)} {f(y)} L {f(w * 0.9)} {f(y)} L {f(w * 0.98)} {f(y + hh / 2)} L {f(w * 0.9)} {f(y + hh)} "
                        f"L {f(w * 0.1)} {f(y + hh)} L {f(w * 0.02)} {f(y + hh / 2)} Z", P["orange"] if i % 2 else P["yellow"], sw=3.5))
    out.append(rect(w * 0.05, 0, w * 0.9, 10, P["metal_dark"], r=4, sw=3))
    return "".join(out)


def pipe(w, h, side):
    """A corrugated air pipe with its mouthpiece at the upper right (left
    pipe) or upper left (right pipe), which clips onto the chest."""
    nx, ny = w - 22, 32
    # The hose leaves the image's bottom a quarter in from its outer side, so that on tall
    # windows its bend stays inside the window.
    d = f"M {f(w * 0.28)} {f(h + 20)} C {f(w * 0.2)} {f(h * 0.45)} {f(w * 0.55)} {f(h * 0.75)} {f(nx - 30)} {f(ny + 12)}"
    inner = [path(d, "none", stroke=INK, sw=34), path(d, "none", stroke=P["blue"], sw=26),
             path(d, "none", stroke=P["blue_dark"], sw=26, stroke_dasharray="6 10"),
             g(rect(-30, -16, 50, 32, P["metal"], r=8, sw=4), ellipse(22, 0, 10, 20, P["teal"], sw=4),
               transform=f"translate({f(nx - 8)} {f(ny + 4)}) rotate(-18)")]
    t = None if side < 0 else f"translate({f(w)} 0) scale(-1 1)"
    return g(*inner, transform=t)


def syringe_diag(w, h, fill_level=0.0):
    """A syringe lying along the diagonal, needle tip at the upper right
    ((0.94, 0.95)); it fills with dark fluid in two steps."""
    L = math.hypot(w, h)
    ang = math.degrees(math.atan2(-(h - 12), w - 12))
    bl = L * 0.56
    bw = h * 0.36
    inner = [rect(0, -6, L * 0.14, 12, P["metal"], r=3, sw=3), rect(-6, -bw * 0.45, 12, bw * 0.9, P["teal"], r=4, sw=3),
             rect(L * 0.12, -bw / 2, bl, bw, "#e8f8ff", r=7, sw=4)]
    if fill_level > 0:
        inner.append(rect(L * 0.12 + bl * (1 - fill_level) + 3, -bw / 2 + 4, bl * fill_level - 6, bw - 8, "#8a6a4a", r=4, sw=0))
    inner += [rect(L * 0.12 + 6, -bw / 2 + 5, bl - 12, bw * 0.16, P["white"], r=3, sw=0, opacity=0.7),
              rect(L * 0.12 + bl, -bw * 0.18, L * 0.06, bw * 0.36, P["teal"], r=3, sw=3),
              line(L * 0.12 + bl + L * 0.06, 0, L - 14, 0, stroke=P["metal_dark"], sw=5),
              line(L * 0.12 + bl + L * 0.06, 0, L - 14, 0, stroke=P["metal"], sw=2)]
    return g(*inner, transform=f"translate(8 {f(h - 6)}) rotate({f(ang)})")


def lung_tray(w, h):
    """A steel tray with a tall back rim; the new lungs rest in its upper part."""
    return "".join([rect(6, 14, w - 12, h * 0.62, P["metal_dark"], r=40, sw=0),
                    rect(6, 6, w - 12, h * 0.62, P["metal"], r=40, sw=6),
                    rect(24, 22, w - 48, h * 0.62 - 34, "#e6f6ff", r=28, sw=4),
                    path(f"M 20 {f(h * 0.6)} L {f(w * 0.12)} {f(h - 8)} L {f(w * 0.88)} {f(h - 8)} L {f(w - 20)} {f(h * 0.6)} Z",
                         P["metal_dark"], sw=5),
                    rect(w * 0.3, h * 0.78, w * 0.4, 12, P["white"], r=6, sw=0, opacity=0.6)])


def images():
    bw, bh = BODY_GP3
    yield "chestCut-Lungs", svg(40, 400, K.chest_cut(40, 400))
    yield "pin-hint-Lungs", svg(52, 52, K.pin_hint(52, 52), point("mark", 26, 26))
    yield "pin-Lungs", svg(52, 52, K.pin(52, 52))
    yield "body-Lungs", svg(bw, bh, Lz.cavity(bw, bh, P["green"], P["green_dark"], "#f08a95", "#c9566a"))
    sick, sick_dark = "#a9b59a", "#7b876c"
    yield "lungs-1-1-Lungs", one_lung(-1, sick, sick_dark, spots="#6b5a4a")
    yield "lungs-1-2-Lungs", one_lung(1, sick, sick_dark, spots="#6b5a4a")
    yield "lungs-2-1-Lungs", one_lung(-1, "#ffc2d3", P["pink"], sparkle=True)
    yield "lungs-2-2-Lungs", one_lung(1, "#ffc2d3", P["pink"], sparkle=True)
    yield "lungs-3-1-Lungs", one_lung(-1, P["pink"], P["pink_dark"])
    yield "lungs-3-2-Lungs", one_lung(1, P["pink"], P["pink_dark"])
    yield "heartGp3-Lungs", svg(64, 60, S.heart(64, 60))
    yield "heartViens-Lungs", svg(110, 70, heart_veins(110, 70))
    yield "air-machine-Lungs", svg(*MACHINE, air_machine(*MACHINE))
    yield "air-machine-2-Lungs", svg(90, 110, bellows(90, 110))
    yield "air-pipe-left-Lungs", svg(*PIPE, pipe(*PIPE, -1))
    yield "air-pipe-rite-Lungs", svg(*PIPE, pipe(*PIPE, 1))
    # The tray is drawn 20 px in from both sides: parked at the left of a 4:3 window, its box
    # still reaches a little into the window, its drawing does not.
    yield "tray-Lungs", svg(*TRAY, g(lung_tray(TRAY[0] - 40, TRAY[1]), transform="translate(20 0)"))
    yield "blood-bag-1-Lungs", svg(*K.BAG, K.blood_bag(*K.BAG))
    yield "blood-bag-2-Lungs", svg(100, 120, K.blood_level(100, 120))
    for i, lvl in ((3, 0.0), (2, 0.5), (1, 1.0)):
        yield f"injectionGp3-{i}-Lungs", svg(*SYRINGE, syringe_diag(*SYRINGE, lvl), point("work", SYRINGE[0] * 0.94, SYRINGE[1] * 0.05))
    yield "blood-injection-Lungs", svg(*K.BLOOD_TOOL, K.blood_tool(*K.BLOOD_TOOL),
                                       point("work", K.BLOOD_TOOL[0] * 0.95, K.BLOOD_TOOL[1] * 0.08))
    yield "blood-injection-2-Lungs", svg(*K.BLOOD_TOOL, K.blood_tool(*K.BLOOD_TOOL, full=True))
    yield "drag_handDown", svg(*HAND, S.hand(*HAND, pointing="down"))
    yield "drag_hand", svg(*HAND, S.hand(*HAND, pointing="down", glove=P["yellow"]))
    yield "air-mechineBtn-Lungs", S.tool_button(air_machine, *MACHINE, P["yellow"], P["yellow_dark"], fit=0.66)
    yield "injectionBtn-Lungs", S.tool_button(syringe_diag, *SYRINGE, P["blue"], P["blue_dark"], fit=0.7)
    yield "blood-bagBtn-Lungs", S.tool_button(K.blood_bag, *K.BAG, P["pink"], P["pink_dark"], fit=0.64)
    yield "stapplerBtn-Lungs", S.tool_button(K.stapler, 200, 140, P["green"], P["green_dark"], fit=0.66)
