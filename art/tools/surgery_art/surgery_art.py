#!/usr/bin/env python3
"""Writes the SVG sources of the surgery screens' art (stomach, laser, kidney,
air pump) and of the promotion pop-up into art/images/<group>/, and their list
into art/manifest/surgeries.txt.

The SVGs are the sources the art build renders; this script is how they are
made, so edit it and run it again (python3 art/tools/surgery_art/surgery_art.py)
rather than editing the SVGs by hand. Sizes and why they are so: SIZES.md in
each group.

    surgery_art.py          write the SVGs and the manifest
    surgery_art.py --check  write nothing; list every file that differs from
                            what would be written and exit 1 if there is one"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import stomach  # noqa: E402
import laser  # noqa: E402
import kidney  # noqa: E402
import airpump  # noqa: E402
import promo  # noqa: E402

ART = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
IMAGES = os.path.join(ART, "images")
MANIFEST = os.path.join(ART, "manifest", "surgeries.txt")
GROUPS = (stomach, laser, kidney, airpump, promo)


def drawn():
    """Every file this generator owns: {path: text}; None for a stale SVG to drop."""
    files, written = {}, {}
    for module in GROUPS:
        group = module.GROUP
        folder = os.path.join(IMAGES, group)
        names = set()
        for name, text in module.images():
            if name in written:
                sys.exit(f"{name} drawn twice ({written[name]} and {group})")
            written[name] = group
            names.add(name)
            files[os.path.join(folder, name + ".svg")] = text
        # sources of images this group no longer draws
        if os.path.isdir(folder):
            for old in os.listdir(folder):
                if old.endswith(".svg") and old[:-4] not in names:
                    files[os.path.join(folder, old)] = None
    lines = ["# Surgery screens (stomach, laser, kidney, air pump) and the promotion\n"
             "# pop-up: every image the second artist draws. Written by\n"
             "# tools/surgery_art/surgery_art.py; one asset file name per line.\n"]
    for group in (m.GROUP for m in GROUPS):
        lines.append(f"# {group}\n")
        lines.extend(name + ".png\n" for name in sorted(n for n, grp in written.items() if grp == group))
    files[MANIFEST] = "".join(lines)
    return files, len(written)


def committed(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except FileNotFoundError:
        return None


def check(files):
    stale = sorted(os.path.relpath(p, ART) for p, text in files.items() if committed(p) != text)
    for path in stale:
        print(f"differs from the generator: {path}")
    if stale:
        print("run python3 art/tools/surgery_art/surgery_art.py and commit what it writes")
    return 1 if stale else 0


def write(files):
    for path, text in files.items():
        if text is None:
            os.remove(path)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def main():
    files, count = drawn()
    if sys.argv[1:] == ["--check"]:
        sys.exit(check(files))
    if sys.argv[1:]:
        sys.exit(__doc__)
    write(files)
    print(f"{count} images written")


if __name__ == "__main__":
    main()
