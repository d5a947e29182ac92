#!/usr/bin/env python3
"""The phone's SDL loop on SDL's GLES2 renderer survives a lost GL context: gles2_reset_probe
runs the loop (Mesa through SDL's offscreen video driver and EGL), loses the context as a phone
does (SDL makes a new one for the window and sends SDL_RENDER_DEVICE_RESET), and saves the
frames the loop shows before and after, each beside the software renderer's picture of the same
moment. Every pair must match as gles2-matches-software.py measures it: a renderer left on its
dead context draws nothing, and the last picture it showed stays on the screen.

usage: gles2-survives-device-reset.py GLES2_RESET_PROBE ASSET_FOLDER WORK_DIR
"""
import os
import runpy
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
# The comparison of gles2-matches-software.py, and its limits.
compare = runpy.run_path(os.path.join(here, "gles2-matches-software.py"))
block_differences, pixels = compare["block_differences"], compare["pixels"]
MAX_BLOCK, MEAN_BLOCK = compare["MAX_BLOCK"], compare["MEAN_BLOCK"]

MOMENTS = ("title-before-reset", "selection-after-reset", "title-after-reset")


def main():
    probe, assets, work = sys.argv[1:4]
    os.makedirs(work, exist_ok=True)
    for moment in MOMENTS:
        for renderer in ("gles2", "software"):
            path = os.path.join(work, f"{moment}-{renderer}.png")
            if os.path.exists(path):
                os.remove(path)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_RENDER_DRIVER="opengles2", SDL_AUDIODRIVER="dummy")
    run = subprocess.run([probe, assets, work], env=env, capture_output=True, text=True, timeout=300)
    sys.stdout.write(run.stdout + run.stderr)
    failures = [] if run.returncode == 0 else [f"the probe failed ({run.returncode})"]
    for moment in MOMENTS:
        soft, gles = (os.path.join(work, f"{moment}-{r}.png") for r in ("software", "gles2"))
        if not (os.path.exists(soft) and os.path.exists(gles)):
            failures.append(f"{moment}: no frame")
            continue
        diff = block_differences(pixels(soft), pixels(gles))
        line = f"{moment}: largest block difference {diff.max():.1f}, mean {diff.mean():.2f}"
        print(line)
        if diff.max() > MAX_BLOCK or diff.mean() > MEAN_BLOCK:
            failures.append(line)
    if failures:
        print("FAIL: after a lost GL context the loop does not draw as before:\n  " + "\n  ".join(failures))
        return 1
    print("the loop draws as the software renderer before and after a lost GL context")
    return 0


if __name__ == "__main__":
    sys.exit(main())
