"""The promotion pop-up: backdrop, panel and its two buttons."""
from lib import INK, P, circle, g, path, pill_button, rect, svg, f

GROUP = "promo"

PANEL = (600, 420)
BUTTON = (220, 84)


# Where the pop-up puts things on the panel, as fractions of it (x from the left, y from the
# bottom): the picture's centre and the box it is fitted into, the title's and the text's
# boxes (top-left corner and size) and the buttons' centres. The card is drawn around them.
PICTURE = (0.1, 0.82, 0.15, 90 / 420)
TITLE = (0.22, 0.91, 0.6, 0.3)
TEXT = (0.2, 0.63, 0.7, 0.2)
BUTTONS_Y = 0.2


def panel(w, h):
    """A cream card with a white inner card that holds the picture's well, the red title and
    the text, down to below the text's box; the buttons sit on the cream below it."""
    px, py, pw, ph = PICTURE
    well_x, well_y = w * (px - pw / 2), h * (1 - py - ph / 2)
    text_bottom = h * (1 - TEXT[1] + TEXT[3])
    card_top, card_bottom = 10, text_bottom + 10
    return "".join([rect(6, 16, w - 12, h - 22, P["purple_dark"], r=40, sw=0),
                    rect(6, 6, w - 12, h - 22, P["cream"], r=40, sw=6),
                    rect(10, card_top, w - 20, card_bottom - card_top, P["white"], r=30, sw=0),
                    rect(well_x, well_y, w * pw, h * ph, "#f3ecff", r=14, sw=0),
                    circle(w - 46, 40, 14, P["yellow"], sw=3), circle(w - 84, 32, 8, P["pink"], sw=3)])


def button(w, h, label, color, dark, icon, pressed=False):
    body = pill_button(w, h, color, dark)
    if pressed:  # pressed: sunk onto its lip and a shade darker
        body = g(pill_button(w, h, dark, dark), transform="translate(0 6)")
    dy = 6 if pressed else 0
    text = (f'<text x="{f(w * 0.58)}" y="{f(h * 0.6 + dy)}" font-family="DejaVu Sans" font-weight="bold" '
            f'font-size="{f(h * 0.3)}" fill="#ffffff" stroke="{INK}" stroke-width="1.5" text-anchor="middle">{label}</text>')
    return body + g(icon, transform=f"translate({f(h * 0.42)} {f(h * 0.42 + dy)})") + text


def tick():
    return path("M -14 0 L -4 10 L 14 -10", "none", stroke=P["white"], sw=8)


def cross():
    return path("M -10 -10 L 10 10 M 10 -10 L -10 10", "none", stroke=P["white"], sw=7)


def images():
    yield "cp_transparent_bg", svg(728, 1024, rect(0, 0, 728, 1024, "#2a1f3a", sw=0, opacity=0.55))
    yield "cp_popup_bg", svg(*PANEL, panel(*PANEL))
    yield "cp_ok_button", svg(*BUTTON, button(*BUTTON, "OK", P["green"], P["green_dark"], tick()))
    yield "cp_ok_button_hover", svg(*BUTTON, button(*BUTTON, "OK", P["green"], P["green_dark"], tick(), pressed=True))
    yield "cp_notnow_button", svg(*BUTTON, button(*BUTTON, "Not now", P["orange"], P["orange_dark"], cross()))
    yield "cp_notnow_button_hover", svg(*BUTTON, button(*BUTTON, "Not now", P["orange"], P["orange_dark"], cross(), pressed=True))
