#!/usr/bin/env python3
"""Every screen of both patients (the review sheets' set) drawn by SDL's GLES2 renderer, the one
a phone uses (Mesa, through SDL's offscreen video driver and EGL), matches what the software
renderer draws.

The two renderers round sub-pixel places and filter scaled and rotated images differently (and
the software renderer's filtering may get smoother), so pixels are not compared one by one:
each pixel's difference is the smallest to any GLES2 pixel up to SHIFT pixels away (edges that
land a pixel or two apart match), and those differences are averaged over blocks of 8 x 8
pixels (filtering evens out); the outermost SHIFT pixels of the window, where an edge may fall
off the picture in one and not the other, are left out. Every block must match within MAX_BLOCK: a sprite missing, out of
place by more than a couple of pixels, in another colour or blended wrongly changes whole blocks
far more. On the whole the blocks must match within MEAN_BLOCK.

usage: gles2-matches-software.py SURGERY_GAME WORK_DIR
"""
import os
import subprocess
import sys

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art", "tools"))
from screen_sheets import SCREENS  # noqa: E402  (the review sheets' screens)

BLOCK = 8
SHIFT = 2
MAX_BLOCK = 16.0    # the largest colour difference (0..255) of one block
MEAN_BLOCK = 1.0    # the mean over all blocks


def shoot(game, screen, character, out, renderer):
    script = out + ".script"
    with open(script, "w") as f:
        f.write(f"wait 4\nscreenshot {out}\n")
    args = [game, "--headless", "--size", "720x1280", "--seed", "1", "--script", script]
    if screen != "Splash":
        args += ["--start", screen, "--character", str(character)]
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    if renderer == "software":
        env["SDL_VIDEODRIVER"] = "dummy"
        env.pop("SURGERY_GAME_SCREENSHOT_RENDERER", None)
    else:
        env.update(SDL_VIDEODRIVER="offscreen", SURGERY_GAME_SCREENSHOT_RENDERER=renderer)
    run = subprocess.run(args, env=env, capture_output=True, text=True)
    if run.returncode != 0 or not os.path.exists(out):
        raise SystemExit(f"{screen} ({character}) with {renderer}: no screenshot\n{run.stdout}{run.stderr}")


def pixels(png):
    return np.asarray(Image.open(png).convert("RGB"), dtype=np.int16)


def block_differences(soft, gles):
    """Each 8 x 8 block's mean of the pixels' smallest differences within SHIFT pixels."""
    h, w = soft.shape[:2]
    padded = np.pad(gles, ((SHIFT, SHIFT), (SHIFT, SHIFT), (0, 0)), mode="edge")
    nearest = np.full((h, w), 255, dtype=np.int16)
    for dy in range(2 * SHIFT + 1):
        for dx in range(2 * SHIFT + 1):
            moved = padded[dy:dy + h, dx:dx + w]
            nearest = np.minimum(nearest, np.abs(soft - moved).max(axis=2))
    nearest = nearest[SHIFT:h - SHIFT, SHIFT:w - SHIFT]
    h, w = nearest.shape[0] // BLOCK * BLOCK, nearest.shape[1] // BLOCK * BLOCK
    return nearest[:h, :w].reshape(h // BLOCK, BLOCK, w // BLOCK, BLOCK).mean(axis=(1, 3))


def main():
    game, work = sys.argv[1:3]
    os.makedirs(work, exist_ok=True)
    failures = []
    for character in (1, 2):
        for screen in SCREENS:
            name = f"{screen}-{character}"
            soft, gles = os.path.join(work, name + "-software.png"), os.path.join(work, name + "-gles2.png")
            shoot(game, screen, character, soft, "software")
            shoot(game, screen, character, gles, "opengles2")
            diff = block_differences(pixels(soft), pixels(gles))
            worst, mean = diff.max(), diff.mean()
            y, x = np.unravel_index(diff.argmax(), diff.shape)
            line = f"{name}: largest block difference {worst:.1f} at ({x * BLOCK + SHIFT}, {y * BLOCK + SHIFT}), mean {mean:.2f}"
            print(line)
            if worst > MAX_BLOCK or mean > MEAN_BLOCK:
                failures.append(line)
    if failures:
        print("FAIL: GLES2 draws otherwise than the software renderer:\n  " + "\n  ".join(failures))
        return 1
    print(f"GLES2 matches the software renderer on {2 * len(SCREENS)} screens")
    return 0


if __name__ == "__main__":
    sys.exit(main())
