#!/usr/bin/env python3
"""Screenshots of every screen, taken by the headless runner, on one review sheet per patient
(review/screens-character-N.png), so the art can be seen where the game puts it.
usage: screen_sheets.py SURGERY_GAME OUT_DIR RSVG_CONVERT
"""
import base64
import os
import subprocess
import sys
import tempfile

SCREENS = ["Splash", "SelectionScreen", "ThermometerScreen", "InsectsScreen", "OperationScreen",
           "StomachClose", "FinalScreenStomach", "ThermometerScreenKidney", "LaserScreen",
           "InsectBlood", "FinalScreen", "ThermometerScreenLungs", "LaserScreenLungs",
           "AirPumpScreenLungs", "FinalScreenLungs"]
W, H, COLS, LABEL = 270, 480, 5, 30


def shoot(game, screen, character, out):
    with tempfile.NamedTemporaryFile("w", suffix=".script", delete=False) as script:
        script.write(f"wait 4\nscreenshot {out}\n")
    args = [game, "--headless", "--size", "720x1280", "--script", script.name]
    if screen != "Splash":
        args += ["--start", screen, "--character", str(character)]
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.unlink(script.name)


def main():
    game, out_dir, rsvg = sys.argv[1:4]
    os.makedirs(out_dir, exist_ok=True)
    for character in (1, 2):
        cells = []
        for i, screen in enumerate(SCREENS):
            png = os.path.join(out_dir, f"screen-{screen}-{character}.png")
            shoot(game, screen, character, png)
            data = base64.b64encode(open(png, "rb").read()).decode()
            x, y = (i % COLS) * (W + 10), (i // COLS) * (H + LABEL)
            cells.append(f'<image x="{x}" y="{y}" width="{W}" height="{H}" preserveAspectRatio="none" '
                         f'xlink:href="data:image/png;base64,{data}"/>'
                         f'<text x="{x + 4}" y="{y + H + 20}" font-family="DejaVu Sans" font-size="16" '
                         f'fill="#fff">{screen}</text>')
        rows = (len(SCREENS) + COLS - 1) // COLS
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
               f'width="{COLS * (W + 10)}" height="{rows * (H + LABEL)}"><rect width="100%" height="100%" '
               f'fill="#333"/>{"".join(cells)}</svg>')
        svg_path = os.path.join(out_dir, f"screens-character-{character}.svg")
        open(svg_path, "w").write(svg)
        subprocess.run([rsvg, svg_path, "-o", svg_path[:-4] + ".png"], check=True)
        os.unlink(svg_path)
    print(f"screen sheets in {out_dir}")


if __name__ == "__main__":
    main()
