"""Stomach surgery: germ removal, operation, closing and the germ close-up."""
import math

import germs as G
import shapes as S
from lib import INK, P, circle, ellipse, f, g, gloss, line, mix, path, pill_button, place, point, rect, svg
from sizes import BTN, GERM, STOMACH

GROUP = "stomach"


def stomach_organ(w, h):
    """A big friendly stomach: gullet at the top, exit at the lower left."""
    k = w / 340.0
    d = ("M 128 14 L 160 14 C 160 48 168 62 198 62 C 276 60 330 112 326 176 "
         "C 322 248 252 290 176 288 C 122 286 92 266 72 244 L 42 254 "
         "C 22 260 12 236 30 224 L 62 206 C 60 170 80 140 104 122 C 126 104 130 70 128 14 Z")
    out = [g(path(d, P["pink_dark"], sw=0), transform=f"translate(0 8) scale({f(k)} {f(h / 300.0)})"),
           g(path(d, P["pink"], sw=5 / k), transform=f"scale({f(k)} {f(h / 300.0)})")]
    # folds of the inner wall, a shine and a rosy cheek
    for (x1, y1, cx, cy, x2, y2) in ((150, 110, 210, 140, 280, 120), (130, 170, 210, 200, 300, 180),
                                     (120, 230, 190, 250, 260, 238)):
        out.append(g(path(f"M {x1} {y1} Q {cx} {cy} {x2} {y2}", "none", stroke=P["pink_dark"], sw=6),
                     transform=f"scale({f(k)} {f(h / 300.0)})"))
    out.append(gloss(230 * k, 90 * h / 300, 44 * k, 14 * h / 300, rot=18))
    out.append(ellipse(140 * k, 14 * h / 300, 18 * k, 6 * h / 300, P["pink_dark"], sw=3))
    return "".join(out)


def germ_tray(w, h):
    """A tall steel dish at the right edge that catches the germs."""
    out = [rect(6, 14, w - 12, h - 22, P["metal_dark"], r=44, sw=0),
           rect(6, 6, w - 12, h - 22, P["metal"], r=44, sw=6),
           rect(26, 28, w - 52, h - 66, "#f4f8fb", r=30, sw=4),
           rect(38, 40, 18, h - 120, P["white"], r=9, sw=0, opacity=0.8)]
    # a red cross badge at the top and bubbles on the dish
    cx = w / 2
    out.append(circle(cx, 64, 26, P["white"], sw=4))
    out.append(path(f"M {f(cx - 6)} 48 h 12 v 10 h 10 v 12 h -10 v 10 h -12 v -10 h -10 v -12 h 10 Z", P["red"], sw=2.5))
    for (x, y, r) in ((0.68, 0.3, 10), (0.3, 0.55, 8), (0.7, 0.75, 12), (0.42, 0.88, 7)):
        out.append(circle(x * w, y * h, r, P["teal"], sw=2.5, opacity=0.35))
    return "".join(out)


def inner_view(w, h):
    """The camera's close-up of the stomach's inside: a monitor with a pink,
    folded wall and a lens glare."""
    out = [rect(4, 12, w - 8, h - 16, P["teal_dark"], r=60, sw=0),
           rect(4, 4, w - 8, h - 16, P["teal"], r=60, sw=6),
           rect(30, 30, w - 60, h - 68, "#ffb3c6", r=44, sw=5)]
    for i in range(7):
        y = 80 + i * (h - 150) / 6.5
        amp = 22 if i % 2 else -18
        out.append(path(f"M 40 {f(y)} C {f(w * 0.3)} {f(y + amp)} {f(w * 0.6)} {f(y - amp)} {f(w - 40)} {f(y + amp * 0.4)}",
                        "none", stroke=P["pink_dark"], sw=7, opacity=0.55))
    for (x, y, r) in ((0.2, 0.3, 16), (0.82, 0.42, 12), (0.3, 0.86, 14), (0.88, 0.9, 10), (0.55, 0.12, 10)):
        out.append(circle(x * w, y * h, r, P["white"], sw=2.5, opacity=0.4))
    out.append(path(f"M 70 70 Q {f(w * 0.25)} 44 {f(w * 0.42)} 52", "none", stroke=P["white"], sw=12, opacity=0.55))
    # REC light and corner marks of a camera view
    out.append(circle(w - 70, 62, 11, P["red"], sw=3))
    for (x, y, sx, sy) in ((50, 50, 1, 1), (w - 50, h - 62, -1, -1), (50, h - 62, 1, -1)):
        out.append(path(f"M {f(x)} {f(y + sy * 40)} L {f(x)} {f(y)} L {f(x + sx * 40)} {f(y)}", "none",
                        stroke=P["white"], sw=6, opacity=0.8))
    return "".join(out)


def spoon(w, h):
    """Bowl at (0.18, ~0.75) of the spoon, where the medicine sits; handle
    rising to the right."""
    # the medicine hangs from (0.18, 0.85): the bowl sits near the top
    bx, by = 0.18 * w, 36
    out = [path(f"M {f(bx + 40)} {f(by - 6)} C {f(w * 0.45)} {f(by + 4)} {f(w * 0.75)} {f(h * 0.62)} {f(w - 14)} {f(h * 0.7)} "
                f"C {f(w - 2)} {f(h * 0.74)} {f(w - 6)} {f(h - 8)} {f(w - 22)} {f(h - 8)} "
                f"C {f(w * 0.72)} {f(h * 0.86)} {f(w * 0.45)} {f(by + 28)} {f(bx + 40)} {f(by + 14)} Z",
                P["metal"], sw=4),
           ellipse(bx, by + 4, 54, 30, P["metal_dark"], sw=4),
           ellipse(bx, by, 48, 24, P["metal"], sw=3),
           gloss(w * 0.62, h * 0.58, 34, 5, rot=22)]
    return "".join(out)


def medicine_in_spoon(w, h):
    return "".join([ellipse(w / 2, h * 0.45, w / 2 - 3, h * 0.4, P["pink_dark"], sw=0),
                    ellipse(w / 2, h * 0.4, w / 2 - 4, h * 0.34, P["pink"], sw=2.5),
                    ellipse(w * 0.36, h * 0.3, w * 0.12, h * 0.08, P["white"], sw=0, opacity=0.7)])


def medicine_bottle(w, h):
    out = [rect(w * 0.3, 4, w * 0.4, h * 0.14, P["red"], r=8, sw=4),
           rect(w * 0.36, h * 0.16, w * 0.28, h * 0.08, "#c77a4a", sw=4),
           path(f"M {f(w * 0.36)} {f(h * 0.24)} C {f(w * 0.08)} {f(h * 0.3)} {f(w * 0.08)} {f(h * 0.36)} {f(w * 0.08)} {f(h * 0.44)} "
                f"L {f(w * 0.08)} {f(h - 12)} Q {f(w * 0.08)} {f(h - 4)} {f(w * 0.18)} {f(h - 4)} L {f(w * 0.82)} {f(h - 4)} "
                f"Q {f(w * 0.92)} {f(h - 4)} {f(w * 0.92)} {f(h - 12)} L {f(w * 0.92)} {f(h * 0.44)} "
                f"C {f(w * 0.92)} {f(h * 0.36)} {f(w * 0.92)} {f(h * 0.3)} {f(w * 0.64)} {f(h * 0.24)} Z", "#d98a4e", sw=5),
           rect(w * 0.1, h * 0.55, w * 0.8, h * 0.4 - 6, P["pink"], r=10, sw=0, opacity=0.85),
           rect(w * 0.16, h * 0.46, w * 0.68, h * 0.3, P["cream"], r=12, sw=4),
           path(f"M {f(w * 0.45)} {f(h * 0.52)} h {f(w * 0.1)} v {f(h * 0.06)} h {f(w * 0.08)} v {f(h * 0.07)} h {f(-w * 0.08)} "
                f"v {f(h * 0.06)} h {f(-w * 0.1)} v {f(-h * 0.06)} h {f(-w * 0.08)} v {f(-h * 0.07)} h {f(w * 0.08)} Z",
                P["red"], sw=2.5),
           rect(w * 0.14, h * 0.3, w * 0.08, h * 0.5, P["white"], r=6, sw=0, opacity=0.45)]
    return "".join(out)


def swirl(w, h, fill, dark):
    """A turning goo spot (the vacuum's dirt): a spiral that shows the turn."""
    c = w / 2
    out = [path(S.wobbly(c, c + 3, c - 6, c - 6, seed=3, amp=0.1), dark, sw=0),
           path(S.wobbly(c, c, c - 6, c - 6, seed=3, amp=0.1), fill, sw=4)]
    d = f"M {f(c)} {f(c)}"
    for i in range(1, 30):
        a = i * 0.45
        r = i * (c - 12) / 30
        d += f" L {f(c + r * math.cos(a))} {f(c + r * math.sin(a))}"
    out.append(path(d, "none", stroke=dark, sw=5))
    out.append(circle(c + c * 0.45, c - c * 0.4, 5, P["white"], sw=0, opacity=0.6))
    return "".join(out)


def boil(w, h):
    """The injection's spot: a sore red bump."""
    return "".join([ellipse(w / 2, h / 2 + 4, w / 2 - 4, h / 2 - 6, P["red_dark"], sw=0),
                    ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 6, "#ff7a88", sw=4),
                    ellipse(w / 2, h * 0.42, w * 0.2, h * 0.18, P["yellow"], sw=3),
                    gloss(w * 0.42, h * 0.34, w * 0.08, h * 0.05)])




# image sizes (see SIZES.md)
INJ = (80, 150)
PLUNGER = (40, 70)
LIQUID = (30, 60)
SHOWER = (200, 200)
VAC_OP = (200, 700)
DROPPER = (90, 130)
ARROW = (100, 120)
DROP = (24, 34)
SPOON = (330, 110)
DAWA = (60, 34)
BOTTLE = (150, 230)
COTTON = (120, 100)
WAND = (120, 460)
TRAY = (220, 560)
INNER = (660, 860)

# The arrow of each tool of the operation and closing (by its button's number), as where its
# tip is from the image's centre (x right, y down, pixels): the game puts every arrow's centre
# at the tool's own point and pulses it around that centre, so the tip is drawn where the
# drawn tool's working end must go for the tool to work at every screen shape.
ARROW_TIPS = {
    "011": (-31, 108),
    "021": (-178, 279),
    "031": (-54, 119),
    "041": (-93, -55),
    "051": (-24, 105),
    "061": (0, 138),
    "071": (24, 131),
}


def images():
    W, H = 728, 1024
    yield "gameplay2_bg-Stomach", svg(W, H, S.room(W, H, "#c9f0e6", "#a6e3d4", "#fdf1d8", "#ecd6b0", P["teal"]))
    yield "bg-3", svg(W, H, S.room(W, H, "#dfe4ff", "#c5ccf5", "#fbe9ef", "#ecc9d6", P["purple"]))
    yield "stomach-Stomach", svg(*STOMACH, stomach_organ(*STOMACH))

    fams = (("germ", "spiky", "green", {"mouth": "hole"}),
            ("second-germ", "blob", "purple", {}),
            ("third-germ", "capsule", "orange", {}))
    for prefix, design, col, kw in fams:
        for frame in (1, 2, 3):
            yield f"{prefix}_{frame}-Stomach", svg(GERM, GERM, G.germ(design, GERM, frame, *G.colours(col), **kw))
    yield "teeth-Stomach", svg(32, 32, G.teeth(32))
    yield "germs_pop-Stomach", svg(140, 140, G.pop_burst(140))
    yield "germs_tray-Stomach", svg(*TRAY, germ_tray(*TRAY))
    yield "line-Stomach", svg(12, 520, line(6, 6, 6, 514, stroke=P["red"], sw=6, stroke_dasharray="18 14"))

    # dirt of the operation and closing screens
    yield "dirt_1-Stomach", svg(80, 70, boil(80, 70))
    yield "dirt_2-Stomach", svg(170, 130, S.splat(85, 62, 66, 44, "#a8743f", "#7d5128", seed=2, drops=5))
    yield "dirt_3-Stomach", svg(80, 80, swirl(80, 80, "#9bbf4a", "#6b8a2a"))
    yield "dirt_4-Stomach", svg(50, 50, S.splat(25, 24, 16, 15, P["yellow"], P["yellow_dark"], seed=5, sw=3, drops=3))
    yield "dirt_5-Stomach", svg(120, 95, S.splat(60, 46, 44, 32, "#b9854f", "#8a5d32", seed=7, drops=4))
    yield "dirt_6-Stomach", svg(260, 200, S.splat(130, 98, 108, 76, "#8e3b46", "#6a2832", seed=4, drops=6))

    # tools in hand
    yield "injection_1-Stomach", svg(*INJ, S.syringe(*INJ), point("work", INJ[0] / 2, 2))
    yield "injection_back1-Stomach", svg(*PLUNGER, S.plunger(*PLUNGER))
    yield "liquid-Stomach", svg(*LIQUID, S.liquid(*LIQUID, P["green"], P["green_dark"]))
    yield "water_machine-Stomach", svg(*SHOWER, S.shower(*SHOWER), point("work", SHOWER[0] - 2, 2))
    vac_tip = (VAC_OP[0] - 4, 8)
    yield "inner_shower-Stomach", svg(*VAC_OP, S.hose_wand(*VAC_OP, vac_tip, P["purple"], P["purple_dark"]), point("work", *vac_tip))
    yield "dropper_2-Stomach", svg(*DROPPER, S.dropper(*DROPPER), point("work", 20, DROPPER[1] - 20))
    yield "dropper_3-Stomach", svg(*DROPPER, S.dropper(*DROPPER, squeezed=True))
    yield "drop-Stomach", svg(*DROP, S.drop(*DROP))
    yield "indication_arrow-Stomach", svg(*ARROW, S.hint_arrow(*ARROW))
    for button, tip in ARROW_TIPS.items():
        yield f"indication_arrow_{button}-Stomach", S.hint_arrow_at(*ARROW, tip)
    yield "cotton-Stomach", svg(*COTTON, S.cotton(*COTTON), point("work", COTTON[0] / 2, COTTON[1] / 2))
    wand_tip = (WAND[0] * 0.95, 6)
    yield "vaccum-Stomach", svg(*WAND, S.hose_wand(*WAND, wand_tip, P["green"], P["green_dark"]), point("work", *wand_tip))
    yield "lazer_camera-Stomach", svg(*WAND, S.hose_wand(*WAND, wand_tip, P["orange"], P["orange_dark"], head="camera"),
                                      point("work", *wand_tip))
    yield "spoon-Stomach", svg(*SPOON, spoon(*SPOON))
    yield "dawa-Stomach", svg(*DAWA, medicine_in_spoon(*DAWA))
    yield "medicine-Stomach", svg(*BOTTLE, medicine_bottle(*BOTTLE))

    # toolbox buttons
    yield "button_011-Stomach", S.tool_button(S.syringe, *INJ, P["blue"], P["blue_dark"], fit=0.66)
    yield "button_021-Stomach", S.tool_button(S.shower, *SHOWER, P["teal"], P["teal_dark"])
    yield "button_031-Stomach", S.tool_button(lambda w, h: S.hose_wand(w, h, (w - 4, 8), P["purple"], P["purple_dark"]),
                                            200, 300, P["yellow"], P["yellow_dark"], fit=0.7)
    yield "button_041-Stomach", S.tool_button(S.dropper, *DROPPER, P["green"], P["green_dark"], fit=0.62)
    yield "button_051-Stomach", S.tool_button(S.cotton, *COTTON, P["pink"], P["pink_dark"], fit=0.66)
    yield "button_061-Stomach", S.tool_button(lambda w, h: S.hose_wand(w, h, (w * 0.95, 6), P["green"], P["green_dark"]),
                                            150, 240, P["yellow"], P["yellow_dark"], fit=0.7)
    yield "button_071-Stomach", S.tool_button(lambda w, h: S.hose_wand(w, h, (w * 0.95, 6), P["orange"], P["orange_dark"], head="camera"),
                                            150, 240, P["blue"], P["blue_dark"], fit=0.7)

    # the germ close-up
    yield "trsnsparent_bg-Stomach", svg(W, H, rect(0, 0, W, H, "#2a1f3a", sw=0, opacity=0.6))
    yield "stomach_inner_screen-Stomach", svg(*INNER, inner_view(*INNER))
