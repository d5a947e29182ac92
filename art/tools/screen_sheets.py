#!/usr/bin/env python3
"""Screenshots of every screen, taken by the headless runner, on one review sheet per patient
(review/screens-character-N.png), so the art can be seen where the game puts it. The last shot
is the promotion pop-up over the title, fed by the demo feed server (scripts/promo-feed-server.py).
usage: screen_sheets.py SURGERY_GAME OUT_DIR RSVG_CONVERT
"""
import base64
import os
import subprocess
import sys
import tempfile
import time

SCREENS = ["Splash", "SelectionScreen", "ThermometerScreen", "InsectsScreen", "OperationScreen",
           "StomachClose", "FinalScreenStomach", "ThermometerScreenKidney", "LaserScreen",
           "InsectBlood", "FinalScreen", "ThermometerScreenLungs", "LaserScreenLungs",
           "AirPumpScreenLungs", "FinalScreenLungs"]
# Not a screen of its own: the promotion pop-up over the title, the sheets' last shot.
POPUP = "ShowCrossPromo"
SHOTS = SCREENS + [POPUP]
FEED_SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "promo-feed-server.py")
W, H, COLS, LABEL = 270, 480, 5, 30


def shoot(game, screen, character, out, promo_server):
    commands = "promo-fetch\nwait 3\npromo-show\nwait 1\n" if screen == POPUP else "wait 4\n"
    with tempfile.NamedTemporaryFile("w", suffix=".script", delete=False) as script:
        script.write(f"{commands}screenshot {out}\n")
    args = [game, "--headless", "--size", "720x1280", "--script", script.name]
    if screen == POPUP:
        args += ["--promo-server", promo_server]
    elif screen != "Splash":
        args += ["--start", screen, "--character", str(character)]
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.unlink(script.name)


def start_feed_server(rsvg, folder):
    port_file = os.path.join(folder, "promo-port")
    server = subprocess.Popen([sys.executable, FEED_SERVER, "--port-file", port_file, "--rsvg", rsvg],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.exists(port_file):
            return server, "http://127.0.0.1:" + open(port_file).read().strip()
        time.sleep(0.1)
    server.kill()
    sys.exit("the promotion feed server did not start")


def main():
    game, out_dir, rsvg = sys.argv[1:4]
    os.makedirs(out_dir, exist_ok=True)
    server, promo_server = start_feed_server(rsvg, out_dir)
    try:
        sheets(game, out_dir, rsvg, promo_server)
    finally:
        server.kill()
        server.wait()
        os.unlink(os.path.join(out_dir, "promo-port"))
    print(f"screen sheets in {out_dir}")


def sheets(game, out_dir, rsvg, promo_server):
    for character in (1, 2):
        cells = []
        for i, screen in enumerate(SHOTS):
            png = os.path.join(out_dir, f"screen-{screen}-{character}.png")
            shoot(game, screen, character, png, promo_server)
            x, y = (i % COLS) * (W + 10), (i // COLS) * (H + LABEL)
            cells.append(f'<image x="{x}" y="{y}" width="{W}" height="{H}" preserveAspectRatio="none" '
                         f'xlink:href="{embedded_png(png)}"/>'
                         f'<text x="{x + 4}" y="{y + H + 20}" font-family="DejaVu Sans" font-size="16" '
                         f'fill="#fff">{screen}</text>')
        rows = (len(SHOTS) + COLS - 1) // COLS
        write_sheet(cells, COLS * (W + 10), rows * (H + LABEL), os.path.join(out_dir, f"screens-character-{character}.png"),
                    rsvg)


def embedded_png(path):
    """A PNG file as an SVG image reference."""
    return "data:image/png;base64," + base64.b64encode(open(path, "rb").read()).decode()


def write_sheet(cells, width, height, png, rsvg):
    """The SVG cells on a dark sheet of width x height, rasterised into png."""
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           f'width="{width}" height="{height}"><rect width="100%" height="100%" '
           f'fill="#333"/>{"".join(cells)}</svg>')
    svg_path = png[:-4] + ".svg"
    open(svg_path, "w").write(svg)
    subprocess.run([rsvg, svg_path, "-o", png], check=True)
    os.unlink(svg_path)


if __name__ == "__main__":
    main()
