#!/usr/bin/env python3
"""Writes the SVG sources of the surgery screens' art (stomach, laser, kidney,
air pump) and of the promotion pop-up into art/images/<group>/.

The SVGs are the sources the art build renders; this script is how they are
made, so edit it and run it again (python3 surgery_art.py) rather than editing
the SVGs by hand. Sizes and why they are so: SIZES.md in each group."""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import stomach  # noqa: E402
import laser  # noqa: E402
import kidney  # noqa: E402
import airpump  # noqa: E402
import promo  # noqa: E402

IMAGES = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def main():
    written = {}
    for module in (stomach, laser, kidney, airpump, promo):
        group = module.GROUP
        folder = os.path.join(IMAGES, group)
        os.makedirs(folder, exist_ok=True)
        names = set()
        for name, text in module.images():
            if name in written:
                sys.exit(f"{name} drawn twice ({written[name]} and {group})")
            written[name] = group
            names.add(name)
            with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as f:
                f.write(text)
        # drop sources of images this group no longer draws
        for old in os.listdir(folder):
            if old.endswith(".svg") and old[:-4] not in names:
                os.remove(os.path.join(folder, old))
    manifest = os.path.join(IMAGES, "..", "manifest", "surgeries.txt")
    with open(manifest, "w", encoding="utf-8") as f:
        f.write("# Surgery screens (stomach, laser, kidney, air pump) and the promotion\n"
                "# pop-up: every image the second artist draws. Written by\n"
                "# images/stomach/_gen/surgery_art.py; one asset file name per line.\n")
        for group in (m.GROUP for m in (stomach, laser, kidney, airpump, promo)):
            f.write(f"# {group}\n")
            for name in sorted(n for n, grp in written.items() if grp == group):
                f.write(name + ".png\n")
    print(f"{len(written)} images written")


if __name__ == "__main__":
    main()
