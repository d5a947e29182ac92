"""Laser screens (kidney "LaserScreen" and lungs "LaserScreenLungs"): the
floor, bed, opened chest with its organs, the laser and the treatment tools.
The lungs screen loads the same objects with "-Lungs" names; they share one
drawing (and one size) with their own colours."""
import math

import germs as G
import shapes as S
from lib import INK, P, circle, ellipse, f, g, gloss, line, mix, path, pill_button, place, point, rect, star_points, svg
from sizes import BODY_LASER, BTN, GP2, LASER, RING

GROUP = "laser"

# The held dropper and the dropper item are one image. An infection's contact
# box starts at its centre and reaches 44 px up and right, so the dropper stays
# short and ends at its tip on the left: with the tip on one infection its box
# misses the other three at every window size (SIZES.md in ../laser).
DROPPER = (82, 34)
DROPPER_TIP = (1.5, 25)       # the glass point, 9 px above the lower left corner
DROPPER_NECK = (62.5, 15)     # glass to collar, 9 degrees up; the bulb goes on to x ~80
DROPPER_GLASS = 12
# The game puts a drop's centre at the item's lower left + (20, 10) ref px,
# 18.5 px right of the tip; the droplet is drawn down and left in its image so
# that it hangs from the tip and falls onto the infection under it.
DROP = (24, 34)
DROP_CANVAS = (61, 70)


def floor(w, h, base, grout, accent):
    out = [S.tiles(w, h, base, grout, 104)]
    for (x, y) in ((0.12, 0.1), (0.88, 0.92), (0.9, 0.2), (0.08, 0.85)):
        out.append(circle(x * w, y * h, 26, accent, sw=0, opacity=0.35))
    return "".join(out)


def bed(w, h, sheet, frame):
    """An operating table seen from above, with a pillow at the head end."""
    out = [rect(10, 18, w - 20, h - 26, P["metal_dark"], r=50, sw=0),
           rect(10, 10, w - 20, h - 26, P["metal"], r=50, sw=6),
           rect(34, 34, w - 68, h - 74, sheet, r=36, sw=4),
           rect(w * 0.22, 52, w * 0.56, 150, P["white"], r=60, sw=4),
           path(f"M {f(w * 0.3)} 128 Q {f(w * 0.5)} 150 {f(w * 0.7)} 128", "none", stroke=P["metal_dark"], sw=4)]
    for i in range(1, 6):
        y = 240 + i * (h - 320) / 6
        out.append(line(44, y, w - 44, y, stroke=frame, sw=4, opacity=0.45))
    return "".join(out)


def shadow(w, h):
    """A soft, blurred shadow of the lying patient, a little to the lower right."""
    blur = min(w, h) * 0.03
    return "".join([
        f'<defs><filter id="soft" x="-20%" y="-20%" width="140%" height="140%">'
        f'<feGaussianBlur stdDeviation="{f(blur)}"/></filter></defs>',
        '<g filter="url(#soft)" opacity="0.14">',
        ellipse(w * 0.52, h * 0.2, w * 0.26, h * 0.14, INK, sw=0),
        rect(w * 0.14, h * 0.32, w * 0.76, h * 0.6, INK, r=w * 0.18, sw=0),
        "</g>"])


def cut(w, h):
    """The incision, drawn top to bottom (the game uncovers it from the top)."""
    return "".join([rect(w * 0.18, 2, w * 0.64, h - 4, P["red_dark"], r=w * 0.3, sw=0),
                    rect(w * 0.32, 6, w * 0.36, h - 12, P["red"], r=w * 0.18, sw=0),
                    rect(w * 0.42, 14, w * 0.12, h - 28, "#ffb3b8", r=w * 0.06, sw=0)])


def cavity(w, h, drape, drape_dark, flesh, flesh_dark):
    """An opened chest: a surgical drape around a rosy inside (no skin, so it
    suits both patients)."""
    m = w * 0.1
    out = [rect(2, 6, w - 4, h - 8, drape_dark, r=w * 0.22, sw=0),
           rect(2, 2, w - 4, h - 8, drape, r=w * 0.22, sw=4),
           rect(m, m, w - 2 * m, h - 2 * m - 4, flesh_dark, r=w * 0.2, sw=4),
           rect(m + 6, m + 8, w - 2 * m - 12, h - 2 * m - 20, flesh, r=w * 0.17, sw=0)]
    for i in range(4):
        y = h * (0.2 + 0.2 * i)
        out.append(path(f"M {f(m + 14)} {f(y)} q {f(w * 0.3)} 14 {f(w - 2 * m - 28)} 0", "none",
                        stroke=flesh_dark, sw=3, opacity=0.45))
    out.append(path(f"M 8 {f(h * 0.3)} l 0 {f(h * 0.4)} M {f(w - 8)} {f(h * 0.25)} l 0 {f(h * 0.45)}", "none",
                    stroke=P["white"], sw=3, opacity=0.4))
    return "".join(out)


def lungs_pair(w, h, fill, dark, spots=None):
    lw = w * 0.5
    return (g(S.lung(lw, h, -1, fill, dark, spots=spots), transform="translate(0 0)")
            + g(S.lung(lw, h, 1, fill, dark, spots=spots), transform=f"translate({f(w - lw)} 0)"))


def veins(w, h):
    """The big vessels at the top of the chest: a red and a blue pair."""
    out = []
    for (x0, col, dark) in ((0.38, P["red"], P["red_dark"]), (0.62, P["blue"], P["blue_dark"])):
        d = f"M {f(x0 * w)} {f(h - 4)} C {f(x0 * w)} {f(h * 0.5)} {f((x0 + (x0 - 0.5) * 0.8) * w)} {f(h * 0.35)} {f((x0 + (x0 - 0.5) * 1.2) * w)} 6"
        out.append(path(d, "none", stroke=INK, sw=w * 0.16 + 7))
        out.append(path(d, "none", stroke=dark, sw=w * 0.16))
        out.append(path(d, "none", stroke=col, sw=w * 0.09))
    return "".join(out)


def infection(w, h, color, dark):
    """A sore green spot with little bubbles: the dropper's target."""
    return "".join([path(S.wobbly(w / 2, h / 2 + 2, w * 0.4, h * 0.38, seed=9, amp=0.12), dark, sw=0),
                    path(S.wobbly(w / 2, h / 2, w * 0.4, h * 0.38, seed=9, amp=0.12), color, sw=3),
                    circle(w * 0.38, h * 0.42, w * 0.1, P["yellow"], sw=2),
                    circle(w * 0.62, h * 0.6, w * 0.07, P["yellow"], sw=2),
                    gloss(w * 0.6, h * 0.3, w * 0.08, h * 0.05)])


def pimple(w, h, color, dark):
    return "".join([ellipse(w / 2, h * 0.56, w / 2 - 3, h * 0.4, dark, sw=0),
                    ellipse(w / 2, h * 0.52, w / 2 - 3, h * 0.4, color, sw=3),
                    circle(w / 2, h * 0.42, w * 0.17, P["cream"], sw=2),
                    gloss(w * 0.4, h * 0.32, w * 0.08, h * 0.05)])


def laser_pen(w, h, body, dark):
    """A chunky laser pen with its emitter at the top right (the tip marker
    is at (0.95, 0.99)); its cable trails to the lower left."""
    tx, ty = w - 6, 6
    bx, by = w * 0.28, h * 0.62
    ang = math.degrees(math.atan2(ty - by, tx - bx))
    L = math.hypot(tx - bx, ty - by)
    bw = w * 0.3
    cable = f"M {f(bx)} {f(by)} C {f(bx - w * 0.3)} {f(by + h * 0.15)} {f(w * 0.4)} {f(h * 0.85)} {f(w * 0.1)} {f(h + 10)}"
    inner = [rect(0, -bw / 2, L * 0.8, bw, dark, r=bw * 0.4, sw=0, transform="translate(0 5)"),
             rect(0, -bw / 2, L * 0.8, bw, body, r=bw * 0.4, sw=5),
             rect(L * 0.1, -bw * 0.3, L * 0.5, bw * 0.16, P["white"], r=bw * 0.08, sw=0, opacity=0.45),
             circle(L * 0.5, bw * 0.12, bw * 0.16, P["red"], sw=3),
             path(f"M {f(L * 0.78)} {f(-bw * 0.42)} L {f(L)} {f(-bw * 0.14)} L {f(L)} {f(bw * 0.14)} L {f(L * 0.78)} {f(bw * 0.42)} Z",
                  P["metal"], sw=4),
             circle(L - 3, 0, bw * 0.12, P["red"], sw=2.5)]
    return "".join([path(cable, "none", stroke=INK, sw=15), path(cable, "none", stroke=P["metal_dark"], sw=9),
                    g(*inner, transform=f"translate({f(bx)} {f(by)}) rotate({f(ang)})")])


def beam(w, h):
    """The laser's hot spot, centred on the emitter while it cuts."""
    c = w / 2
    return "".join([circle(c, c, c - 2, P["red"], sw=0, opacity=0.35),
                    path(star_points(c, c, c - 4, c * 0.35, 8, rot=10), P["red"], sw=0, opacity=0.8),
                    path(star_points(c, c, c * 0.62, c * 0.22, 8, rot=-12), P["yellow"], sw=0),
                    circle(c, c, c * 0.2, P["white"], sw=0)])


def tap_hint(w, h):
    """Tap here, three times: a pointing hand over three ripple rings."""
    c = w / 2
    out = []
    for i, r in enumerate((0.22, 0.34, 0.46)):
        out.append(circle(c * 0.86, h * 0.36, r * w, "none", stroke=P["white"], sw=7, opacity=0.9 - 0.25 * i))
        out.append(circle(c * 0.86, h * 0.36, r * w, "none", stroke=P["yellow"], sw=3.5, opacity=0.9 - 0.25 * i))
    out.append(S.hand(w * 0.62, h * 0.62, pointing="up", x=w * 0.34, y=h * 0.34))
    for i in range(3):
        out.append(circle(w * 0.62 + i * 22, h * 0.9, 8, P["orange"], sw=3))
    return "".join(out)


def tweezers(w, h, germ_svg=None):
    """Tweezers pointing right; the tips meet at (0.99, 0.2) of the image."""
    tx, ty = w - 3, h * 0.8
    out = [path(f"M 10 {f(h * 0.3)} Q {f(w * 0.5)} {f(h * 0.28)} {f(tx)} {f(ty - 3)} L {f(tx - 6)} {f(ty + 4)} "
                f"Q {f(w * 0.5)} {f(h * 0.52)} 10 {f(h * 0.52)} Z", P["metal"], sw=4),
           path(f"M 10 {f(h * 0.56)} Q {f(w * 0.5)} {f(h * 0.78)} {f(tx)} {f(ty + 3)} L {f(tx - 8)} {f(ty - 2)} "
                f"Q {f(w * 0.5)} {f(h * 0.6)} 10 {f(h * 0.74)} Z", P["metal_dark"], sw=4),
           rect(4, h * 0.26, 24, h * 0.52, P["teal"], r=8, sw=4),
           gloss(w * 0.4, h * 0.35, w * 0.16, h * 0.03, rot=4)]
    if germ_svg:
        out.append(germ_svg)
    return "".join(out)


def tray(w, h):
    """The germ tray of the kidney laser screen, a steel dish."""
    return "".join([rect(6, 18, w - 12, h - 26, P["metal_dark"], r=50, sw=0),
                    rect(6, 8, w - 12, h - 26, P["metal"], r=50, sw=6),
                    rect(30, 30, w - 60, h - 74, "#f4f8fb", r=34, sw=4),
                    circle(0.35 * w, 0.5 * h, 44, P["teal"], sw=3, opacity=0.25),
                    rect(48, 40, w * 0.5, 16, P["white"], r=8, sw=0, opacity=0.8)])


KG = 56  # kidney-screen germs on the opened chest


def images():
    cw, ch = GP2
    bw, bh = BODY_LASER
    for sfx, tint in (("", "blue"), ("-Lungs", "pink")):
        base = {"blue": ("#d7ecff", "#b9d7f2", P["blue"]), "pink": ("#ffe3d6", "#f2c6b3", P["orange"])}[tint]
        yield f"gameplay-two-floor{sfx}", svg(728, 1024, floor(728, 1024, *base))
        sheet = "#bfe8f0" if sfx == "" else "#cdeec4"
        yield f"gameplay-two-bed{sfx}", svg(660, 1000, bed(660, 1000, sheet, P["teal"]))
        yield f"gameplay-2-shadow{sfx}", svg(cw + 40, ch + 30, shadow(cw + 40, ch + 30))
        yield f"lazer-cut{sfx}", svg(28, 420, cut(28, 420))
        yield f"indication-ring{sfx}", svg(RING, RING, S.ring(RING), point("mark", RING / 2, RING / 2))
        drape = (P["teal"], P["teal_dark"]) if sfx == "" else (P["green"], P["green_dark"])
        yield f"bpdy{sfx}", svg(bw, bh, cavity(bw, bh, *drape, "#f08a95", "#c9566a"))
        lung_fill = (P["pink"], P["pink_dark"]) if sfx == "" else ("#c9a3b4", "#9a7486")
        yield f"lungs{sfx}", svg(190, 170, lungs_pair(190, 170, *lung_fill))
        yield f"heart2{sfx}", svg(70, 64, S.heart(70, 64))
        yield f"vains{sfx}", svg(120, 80, veins(120, 80))
        yield f"dirt-1{sfx}", svg(180, 200, S.splat(90, 98, 70, 78, "#a8743f", "#7d5128", seed=6, drops=5, op=0.95),
                                  point("mark", 90, 98))
        yield f"eye-droper-infections-2{sfx}", svg(44, 44, infection(44, 44, P["green"], P["green_dark"]), point("mark", 22, 22))
        yield f"injection-pimple-1{sfx}", svg(40, 40, pimple(40, 40, "#ff7a88", P["red_dark"]), point("mark", 20, 20))
        yield f"droper{sfx}", svg(*DROPPER, S.dropper(*DROPPER, tip=DROPPER_TIP, neck=DROPPER_NECK, glass=DROPPER_GLASS),
                                 point("work", *DROPPER_TIP))
        yield f"droper-2{sfx}", svg(*DROPPER, S.dropper(*DROPPER, squeezed=True, tip=DROPPER_TIP, neck=DROPPER_NECK,
                                                        glass=DROPPER_GLASS))
        yield f"water-mechine{sfx}", svg(180, 200, S.spray_gun(180, 200), point("work", 0.4 * 180, 0.08 * 200))
        yield f"drop{sfx}", svg(*DROP_CANVAS, g(S.drop(*DROP), transform=f"translate(0 {DROP_CANVAS[1] - DROP[1]})"))
        lc = (P["purple"], P["purple_dark"]) if sfx == "" else (P["orange"], P["orange_dark"])
        yield f"lazer{sfx}", svg(*LASER, laser_pen(*LASER, *lc), point("work", LASER[0] - 6, 6))
        yield f"beam{sfx}", svg(90, 90, beam(90, 90))
    yield "lungs_hint", svg(200, 200, tap_hint(200, 200))

    # tool buttons: kidney 05 laser, 06 tweezers, 07 water, 08 dropper;
    # lungs 05 laser, 06 water, 07 dropper, 08 injection
    laser_icon = lambda w, h: laser_pen(w, h, P["purple"], P["purple_dark"])
    yield "button_05", S.tool_button(laser_icon, *LASER, P["yellow"], P["yellow_dark"], fit=0.7)
    yield "button_06", S.tool_button(tweezers, 200, 100, P["pink"], P["pink_dark"], fit=0.7)
    yield "button_07", S.tool_button(S.spray_gun, 180, 200, P["teal"], P["teal_dark"])
    yield "button_08", S.tool_button(lambda w, h: S.dropper(w, h, tip=(20, 190)), 130, 200, P["green"], P["green_dark"])
    yield "button_05-Lungs", S.tool_button(lambda w, h: laser_pen(w, h, P["orange"], P["orange_dark"]), *LASER, P["yellow"], P["yellow_dark"], fit=0.7)
    yield "button_06-Lungs", S.tool_button(S.spray_gun, 180, 200, P["teal"], P["teal_dark"])
    yield "button_07-Lungs", S.tool_button(lambda w, h: S.dropper(w, h, tip=(20, 190)), 130, 200, P["green"], P["green_dark"])
    yield "button_08-Lungs", S.tool_button(S.syringe, 90, 210, P["blue"], P["blue_dark"], fit=0.66)

    # kidney: six germs on the chest, the tweezers and their tray
    for prefix, design, col in (("fgerm", "spiky", "teal"), ("sgerm", "blob", "red"), ("tgerm", "capsule", "yellow")):
        for frame in (1, 2, 3):
            kw = {"mouth": "grin"} if design == "spiky" else {}
            yield f"{prefix}_{frame}", svg(KG, KG, G.germ(design, KG, frame, *G.colours(col), **kw))
    TW = (200, 100)
    yield "teewzer", svg(*TW, tweezers(*TW), point("work", TW[0] - 3, TW[1] * 0.8))
    for i, (design, col) in enumerate((("spiky", "teal"), ("blob", "red"), ("capsule", "yellow")), start=1):
        kw = {"mouth": "grin"} if design == "spiky" else {}
        held = place(G.germ(design, KG, 1, *G.colours(col), **kw), TW[0] - 40, TW[1] * 0.8 - 36, 0.72)
        yield f"teewzer-{i}", svg(*TW, tweezers(*TW, held))
    yield "gre", svg(360, 240, tray(360, 240))
    yield "indication_arrow", svg(60, 90, S.hint_arrow(60, 90), point("mark", *S.hint_arrow_tip(60, 90)))
    # The lungs injection's two arrows, one for each pimple, have their own image: the one of the
    # kidney treatment and the air pump (below) points elsewhere.
    yield "indication_arrow_pimples-Lungs", svg(70, 100, S.hint_arrow(70, 100), point("mark", *S.hint_arrow_tip(70, 100)))
    # One arrow for the closed chest of the kidney treatment and the air pump and for the two
    # arrows over the lungs surgery's open chest. The closing arrow stands mirrored at (0.4, 0.6)
    # of the patient (640 x 940), so its tip is drawn where that puts it on the top pin, at
    # (0.51, 0.54). The game turns the chest arrows (the left one mirrored too) until this tip
    # reaches the part of each lung where the syringe's and the blood needle's tips work.
    closing_tip = (-(0.51 - 0.4) * 640, (0.6 - 0.54) * 940)
    yield "indication_arrow-Lungs", S.hint_arrow_at(70, 100, closing_tip, towards_centre=True)

    # lungs: the injection for the two pimples
    yield "injection_1-Lungs", svg(90, 210, S.syringe(90, 210), point("work", 45, 2))
    yield "injection_back1-Lungs", svg(44, 90, S.plunger(44, 90))
    yield "liquid-Lungs", svg(34, 80, S.liquid(34, 80, P["yellow"], P["yellow_dark"]))

