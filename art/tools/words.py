#!/usr/bin/env python3
"""The game's words in every language: the translation tables (words/<locale>.txt), the word
images drawn per locale (words/images.txt) and the checks on them.

usage: words.py tables WORDS_DIR
           every language has exactly the English keys, none empty
       words.py manifest WORDS_DIR
           the per-locale asset names, one a line (manifest/words.txt)
       words.py build WORDS_DIR LOCALE SVG_DIR ASSET_DIR WORK_DIR RSVG_CONVERT
           draws ASSET_DIR/LOCALE/<name>.png from the English SVGs, each word fitted into its box
           in the locale's pinned face, and fails unless every word lies inside its box, in that
           face, with no missing glyph; WORK_DIR/LOCALE.json records where each word landed
       words.py ocr WORDS_DIR ASSET_DIR WORK_DIR TESSERACT
           reads the words back with Tesseract (tolerant: the nearest word of the table)

Needs Pango's Python bindings (python3-gi, gir1.2-pango-1.0) for `build`.
"""
import concurrent.futures
import copy
import json
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import png_pixels  # noqa: E402

SVG = "http://www.w3.org/2000/svg"
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"
ET.register_namespace("", SVG)
ET.register_namespace("xlink", "http://www.w3.org/1999/xlink")

MASTER = "en"
# The faces the game draws runtime text with (the promotion's feed) in the scripts DejaVu Sans
# lacks, copied into assets/fonts/ from fonts-noto-core.
RUNTIME_FONTS = ["NotoSansDevanagari-Regular.ttf", "NotoSansDevanagari-Bold.ttf",
                 "NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf"]
# Tesseract's language packs (tesseract-ocr-<pack>) by locale.
OCR_PACKS = {"en": "eng", "es": "spa", "pt-BR": "por", "fr": "fra", "de": "deu", "it": "ita", "ru": "rus",
             "tr": "tur", "ar": "ara", "hi": "hin", "ja": "jpn", "ko": "kor", "zh-Hans": "chi_sim",
             "el": "ell", "he": "heb", "th": "tha"}
# Pixels further apart than this (any channel) count as changed by the word.
INK_DELTA = 24
# How far antialiasing may reach past the measured word.
PIXEL_SLACK = 1


# --- tables -----------------------------------------------------------------------------------

def read_table(path):
    table = {}
    for n, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        key, sep, value = line.partition("=")
        if not sep:
            raise SystemExit(f"{path}:{n}: want 'key = word'")
        table[key.strip()] = value.strip()
    return table


def locales(words_dir):
    return sorted(f[:-4] for f in os.listdir(words_dir)
                  if f.endswith(".txt") and f not in ("images.txt", "faces.txt"))


def read_images(words_dir):
    """Word entries (name, key, box, size, min, lines) and the decimal images' names."""
    words, decimals = [], []
    for n, line in enumerate(open(os.path.join(words_dir, "images.txt"), encoding="utf-8"), 1):
        parts = line.split("#")[0].split()
        if not parts:
            continue
        if len(parts) == 2 and parts[1] == "decimal":
            decimals.append(parts[0])
        elif len(parts) == 9:
            name, key, *nums = parts
            x, y, w, h, size, smallest, lines = (float(v) for v in nums)
            words.append({"name": name, "key": key, "box": (x, y, w, h), "size": size,
                          "min": smallest, "lines": int(lines)})
        else:
            raise SystemExit(f"images.txt:{n}: bad line")
    return words, decimals


def read_faces(words_dir):
    faces = {}
    for line in open(os.path.join(words_dir, "faces.txt"), encoding="utf-8"):
        line = line.split("#")[0].strip()
        if not line:
            continue
        who, _, face = line.partition(":")
        family, _, path = face.partition("=")
        for locale in who.split():
            faces[locale] = (family.strip(), path.strip())
    return faces


def check_tables(words_dir):
    master = read_table(os.path.join(words_dir, MASTER + ".txt"))
    words, _ = read_images(words_dir)
    faces = read_faces(words_dir)
    problems = [f"images.txt uses '{w['key']}', which {MASTER}.txt lacks" for w in words
                if w["key"] not in master]
    for locale in locales(words_dir):
        table = read_table(os.path.join(words_dir, locale + ".txt"))
        problems += [f"{locale}: missing '{k}'" for k in master if k not in table]
        problems += [f"{locale}: '{k}' is not an English key" for k in table if k not in master]
        problems += [f"{locale}: '{k}' is empty" for k, v in table.items() if not v]
        if table.get("decimal") not in (".", ","):
            problems.append(f"{locale}: decimal must be '.' or ','")
        if locale not in faces:
            problems.append(f"{locale}: no face in faces.txt")
        if locale not in OCR_PACKS:
            problems.append(f"{locale}: no Tesseract pack named")
    for p in problems:
        print(p)
    print(f"{len(locales(words_dir))} languages, {len(master)} keys" if not problems else "tables differ")
    return 1 if problems else 0


def locale_outputs(words_dir, locale):
    words, decimals = read_images(words_dir)
    names = sorted({w["name"] for w in words})
    if read_table(os.path.join(words_dir, locale + ".txt")).get("decimal", ".") != ".":
        names += decimals
    return names


def print_manifest(words_dir):
    print("# The word images and thermometer readings per language, written by")
    print("# `python3 tools/words.py manifest words` (English stays at the folder's root).")
    for locale in locales(words_dir):
        if locale != MASTER:
            for name in locale_outputs(words_dir, locale):
                print(f"{locale}/{name}")
    print("# The faces for runtime text in Devanagari and Thai.")
    for font in RUNTIME_FONTS:
        print(f"fonts/{font}")
    return 0


# --- drawing ----------------------------------------------------------------------------------

def private_fontconfig(work_dir, files):
    """A fontconfig that knows only `files`, so nothing can fall back to another installed face."""
    font_dir = os.path.join(work_dir, "faces")
    os.makedirs(font_dir, exist_ok=True)
    for f in os.listdir(font_dir):
        os.unlink(os.path.join(font_dir, f))
    for path in files:
        if not os.path.isfile(path):
            raise SystemExit(f"font {path} not found: install its Debian package (scripts/dev.sh PACKAGES)")
        os.symlink(path, os.path.join(font_dir, os.path.basename(path)))
    conf = os.path.join(work_dir, "fonts.conf")
    with open(conf, "w") as f:
        f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n<fontconfig>\n'
                f'  <dir>{font_dir}</dir>\n  <cachedir>{os.path.join(work_dir, "cache")}</cachedir>\n'
                '</fontconfig>\n')
    return conf


class Measure:
    """Pango's view of a line of text: the same shaping and font choice librsvg makes."""

    def __init__(self, lang):
        import gi
        gi.require_version("Pango", "1.0")
        gi.require_version("PangoCairo", "1.0")
        from gi.repository import Pango, PangoCairo
        self.Pango = Pango
        self.context = PangoCairo.FontMap.new().create_context()
        self.context.set_language(Pango.Language.from_string(lang))

    def line(self, text, family, size):
        P = self.Pango
        layout = P.Layout.new(self.context)
        desc = P.FontDescription()
        desc.set_family(family)
        desc.set_weight(P.Weight.BOLD)
        desc.set_absolute_size(size * P.SCALE)
        layout.set_font_description(desc)
        layout.set_text(text, -1)
        ink, logical = layout.get_pixel_extents()
        used, it = set(), layout.get_iter()
        while True:
            run = it.get_run_readonly()
            if run is not None:
                used.add(run.item.analysis.font.describe().get_family())
            if not it.next_run():
                break
        baseline = layout.get_baseline() / P.SCALE
        return {"width": logical.width, "ink_left": ink.x, "ink_width": ink.width,
                "ascent": baseline - ink.y, "descent": ink.y + ink.height - baseline,
                "faces": used, "missing": layout.get_unknown_glyphs_count()}


def splits(word, lines):
    """The ways to write a word: on one line, then (where the box allows two) split at a space, at
    a "|" the translator put where a long word may break with a hyphen, or at a "^" where it may
    break without one (Thai writes no hyphen)."""
    yield [plain(word)]
    if lines >= 2:
        breaks = [i for i, c in enumerate(word) if c in " |^"]
        # The most even split first.
        for i in sorted(breaks, key=lambda i: abs(len(word) - 2 * i)):
            head = word[:i] + ("-" if word[i] == "|" else "")
            yield [plain(head), plain(word[i + 1:])]


def plain(word):
    """The word as drawn on one line, without its break marks."""
    return word.replace("|", "").replace("^", "")


# Two lines are chosen over one only when they let the word be this much bigger.
TWO_LINES_GAIN = 1.25


def fit(measure, word, family, entry, margin):
    """Lines, size and baselines for the word in its box, or None when it cannot fit: one line
    as big as fits, unless two lines fit a good deal bigger."""
    best = None
    for lines in splits(word, entry["lines"]):
        got = fit_lines(measure, lines, family, entry, margin)
        if got and (best is None or got["size"] > best["size"] * (TWO_LINES_GAIN if len(best["lines"]) == 1 else 1)):
            best = got
    return best


def fit_lines(measure, lines, family, entry, margin):
    """The biggest size at which these lines fit the box, with their baselines; None if none."""
    x, y, w, h = entry["box"]
    cx = x + w / 2
    size = entry["size"]
    while size >= entry["min"] - 1e-6:
        ms = [measure.line(t, family, size) for t in lines]
        pitch = size * 1.1
        height = pitch * (len(lines) - 1) + ms[0]["ascent"] + ms[-1]["descent"]
        lefts = [cx - m["width"] / 2 + m["ink_left"] for m in ms]
        rights = [left + m["ink_width"] for left, m in zip(lefts, ms)]
        if min(lefts) >= x + margin and max(rights) <= x + w - margin and height <= h - 2 * margin:
            first = y + (h - height) / 2 + ms[0]["ascent"]
            return {"lines": lines, "size": size, "cx": cx,
                    "baselines": [first + i * pitch for i in range(len(lines))], "measures": ms}
        size = round(size - 1, 2)
    return None


def inherited(elem, parents, attr, default):
    while elem is not None:
        if elem.get(attr) is not None:
            return elem.get(attr)
        elem = parents.get(elem)
    return default


def offset_of(elem, parents):
    """The translation the element's ancestors put on it (only translations are expected)."""
    dx = dy = 0.0
    node = parents.get(elem)
    while node is not None:
        t = node.get("transform")
        if t:
            m = re.fullmatch(r"\s*translate\(\s*([-\d.]+)[\s,]+([-\d.]+)\s*\)\s*", t)
            if not m:
                raise SystemExit(f"unexpected transform around a word: {t}")
            dx, dy = dx + float(m.group(1)), dy + float(m.group(2))
        node = parents.get(node)
    return dx, dy


def text_of(elem):
    return "".join(elem.itertext()).strip()


def render(rsvg, svg_tree, png, env):
    with tempfile.NamedTemporaryFile("wb", suffix=".svg", delete=False) as f:
        svg_tree.write(f, encoding="utf-8", xml_declaration=True)
    try:
        subprocess.run([rsvg, "-o", png, f.name], check=True, env=env)
    finally:
        os.unlink(f.name)


def changed_box(a_png, b_png):
    """The bounding box (x0, y0, x1, y1) of the pixels that differ between two drawings."""
    w, h, ch, a = png_pixels.read(a_png)
    _, _, _, b = png_pixels.read(b_png)
    xs, ys = [], []
    for yy in range(h):
        ra, rb = a[yy], b[yy]
        if ra == rb:
            continue
        for xx in range(w):
            i = xx * ch
            if any(abs(ra[i + c] - rb[i + c]) > INK_DELTA for c in range(ch)):
                xs.append(xx)
                ys.append(yy)
    return (min(xs), min(ys), max(xs) + 1, max(ys) + 1) if xs else None


def build_locale(words_dir, locale, svg_dir, asset_dir, work_dir, rsvg):
    table = read_table(os.path.join(words_dir, locale + ".txt"))
    master = read_table(os.path.join(words_dir, MASTER + ".txt"))
    faces = read_faces(words_dir)
    family, face_file = faces[locale]
    number_family, number_file = faces["numbers"]
    decimal = table["decimal"]
    work = os.path.join(work_dir, locale)
    os.makedirs(work, exist_ok=True)
    os.makedirs(os.path.join(asset_dir, locale), exist_ok=True)
    env = dict(os.environ, FONTCONFIG_FILE=private_fontconfig(work, [face_file, number_file]))
    os.environ["FONTCONFIG_FILE"] = env["FONTCONFIG_FILE"]
    measure = Measure(locale)

    words, decimals = read_images(words_dir)
    by_name = {}
    for entry in words:
        by_name.setdefault(entry["name"], []).append(entry)
    jobs, problems, report = [], [], {}
    for name, entries in by_name.items():
        tree = ET.parse(os.path.join(svg_dir, name[:-4] + ".svg"))
        parents = {c: p for p in tree.iter() for c in p}
        background = copy.deepcopy(tree)
        bg_parents = {c: p for p in background.iter() for c in p}
        placed = []
        for entry in entries:
            english = master[entry["key"]]
            found = [e for e in tree.iter(f"{{{SVG}}}text") if text_of(e) == english]
            if len(found) != 1:
                raise SystemExit(f"{name}: want one <text> reading '{english}', found {len(found)}")
            elem = found[0]
            stroke = float(inherited(elem, parents, "stroke-width", "0"))
            got = fit(measure, table[entry["key"]], family, entry, margin=stroke / 2 + 1)
            if got is None:
                problems.append(f"{name}: '{table[entry['key']]}' does not fit its box at size {entry['min']}")
                continue
            for m in got["measures"]:
                if m["missing"]:
                    problems.append(f"{name}: '{table[entry['key']]}' has {m['missing']} missing glyph(s)")
                if m["faces"] != {family}:
                    problems.append(f"{name}: '{table[entry['key']]}' drawn in {sorted(m['faces'])}, not {family}")
            for child in list(elem):
                elem.remove(child)
            elem.text = None
            elem.attrib.update({"font-family": family, "font-weight": "bold", "font-size": f"{got['size']:g}",
                                "text-anchor": "middle", "paint-order": "stroke", XML_LANG: locale})
            elem.attrib.pop("x", None)
            elem.attrib.pop("y", None)
            for text, baseline in zip(got["lines"], got["baselines"]):
                span = ET.SubElement(elem, f"{{{SVG}}}tspan", {"x": f"{got['cx']:g}", "y": f"{baseline:g}"})
                span.text = text
            dx, dy = offset_of(elem, parents)
            x, y, w, h = entry["box"]
            placed.append({"key": entry["key"], "box": [x + dx, y + dy, x + w + dx, y + h + dy],
                           "fill": inherited(elem, parents, "fill", "#000000"), "lines": got["lines"],
                           "size": got["size"]})
        for e in [e for e in background.iter(f"{{{SVG}}}text")
                  if text_of(e) in {master[x["key"]] for x in entries}]:
            bg_parents[e].remove(e)
        jobs.append((name, tree, background, placed))

    if decimal != ".":
        for name in decimals:
            tree = ET.parse(os.path.join(svg_dir, name[:-4] + ".svg"))
            readings = [e for e in tree.iter(f"{{{SVG}}}text") if re.fullmatch(r"\d+\.\d°", text_of(e))]
            if len(readings) != 1:
                raise SystemExit(f"{name}: want one reading such as 36.6°")
            reading = readings[0]
            reading.text = text_of(reading).replace(".", decimal)
            reading.set(XML_LANG, locale)
            m = measure.line(reading.text, number_family, float(reading.get("font-size", "30")))
            if m["missing"] or m["faces"] != {number_family}:
                problems.append(f"{name}: the reading is not drawn in {number_family}")
            jobs.append((name, tree, None, []))

    def draw(job):
        name, tree, background, placed = job
        out = os.path.join(asset_dir, locale, name)
        render(rsvg, tree, out, env)
        if background is None or not placed:
            return []
        bg = os.path.join(work, name[:-4] + "-bare.png")
        render(rsvg, background, bg, env)
        ink = changed_box(bg, out)
        errors = []
        if ink is None:
            errors.append(f"{name}: no word drawn")
        else:
            # Every word must lie inside the union of its boxes (the logo's two lines share one picture).
            x0 = min(p["box"][0] for p in placed) - PIXEL_SLACK
            y0 = min(p["box"][1] for p in placed) - PIXEL_SLACK
            x1 = max(p["box"][2] for p in placed) + PIXEL_SLACK
            y1 = max(p["box"][3] for p in placed) + PIXEL_SLACK
            if ink[0] < x0 or ink[1] < y0 or ink[2] > x1 or ink[3] > y1:
                errors.append(f"{name}: the word's pixels {ink} leave its box {(x0, y0, x1, y1)}")
        for p in placed:
            p["ink"] = ink
        return errors

    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        for errors in pool.map(draw, jobs):
            problems += errors
    for name, _, _, placed in jobs:
        if placed:
            report[name] = placed
    with open(os.path.join(work_dir, locale + ".json"), "w", encoding="utf-8") as f:
        json.dump(report, f, ensure_ascii=False, indent=1)
    for p in problems:
        print(f"words.py {locale}: {p}", file=sys.stderr)
    return 1 if problems else 0


# --- reading back -----------------------------------------------------------------------------

def distance(a, b):
    row = list(range(len(b) + 1))
    for i, ca in enumerate(a, 1):
        prev, row[0] = row[0], i
        for j, cb in enumerate(b, 1):
            prev, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, prev + (ca != cb))
    return row[-1]


def hex_colour(fill):
    fill = fill.lstrip("#")
    return tuple(int(fill[i:i + 2], 16) for i in (0, 2, 4)) if len(fill) == 6 else (255, 255, 255)


def word_image(png, box, fill, out_pgm, scale=3):
    """The word's fill as black ink on white, cropped to its box and enlarged for Tesseract."""
    w, h, ch, rows = png_pixels.read(png)
    x0, y0 = max(0, int(box[0])), max(0, int(box[1]))
    x1, y1 = min(w, int(box[2] + 0.999)), min(h, int(box[3] + 0.999))
    pad = 8 * scale
    out_w, out_h = (x1 - x0) * scale + 2 * pad, (y1 - y0) * scale + 2 * pad
    data = bytearray([255]) * (out_w * out_h)
    for yy in range(y0, y1):
        row = rows[yy]
        for xx in range(x0, x1):
            i = xx * ch
            alpha = row[i + 3] if ch == 4 else 255
            if alpha > 200 and all(abs(row[i + c] - fill[c]) < 40 for c in range(3)):
                for sy in range(scale):
                    start = (pad + (yy - y0) * scale + sy) * out_w + pad + (xx - x0) * scale
                    data[start:start + scale] = b"\x00" * scale
    with open(out_pgm, "wb") as f:
        f.write(f"P5 {out_w} {out_h} 255\n".encode() + bytes(data))


def installed_packs(tesseract):
    out = subprocess.run([tesseract, "--list-langs"], capture_output=True, text=True).stdout
    return set(out.split()[1:]) if out else set()


def ocr(words_dir, asset_dir, work_dir, tesseract):
    packs = installed_packs(tesseract)
    failed, total_read, total = [], 0, 0
    for locale in locales(words_dir):
        if locale == MASTER:
            continue
        pack = OCR_PACKS[locale]
        if pack not in packs:
            print(f"{locale}: skipped (no tesseract-ocr-{pack.replace('_', '-')})")
            continue
        table = read_table(os.path.join(words_dir, locale + ".txt"))
        report = json.load(open(os.path.join(work_dir, locale + ".json"), encoding="utf-8"))
        candidates = {k: v for k, v in table.items() if k != "decimal"}
        words = [(name, p) for name, placed in sorted(report.items()) for p in placed]

        def read_back(word):
            name, p = word
            pgm = os.path.join(work_dir, locale, f"{name[:-4]}-{p['key']}.pgm")
            word_image(os.path.join(asset_dir, locale, name), p["box"], hex_colour(p["fill"]), pgm)
            psm = "6" if len(p["lines"]) > 1 else "7"
            # One thread each: four readers side by side are quicker than one spreading itself.
            out = subprocess.run([tesseract, pgm, "stdout", "-l", pack, "--psm", psm], capture_output=True,
                                 text=True, env=dict(os.environ, OMP_THREAD_LIMIT="1")).stdout
            return " ".join(out.split())

        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            readings = list(pool.map(read_back, words))
        right, count, lines = 0, 0, []
        squash = lambda s: s.replace(" ", "").lower()
        for (name, p), read in zip(words, readings):
            nearest = min(candidates, key=lambda k: distance(squash(read), squash(plain(candidates[k]))))
            ok = nearest == p["key"]
            right, count = right + ok, count + 1
            lines.append(f"  {'ok ' if ok else 'BAD'} {name} {p['key']}: read '{read}'")
        total_read, total = total_read + right, total + count
        # Tolerant: Tesseract misreads a short word now and then; a wrong or broken word set
        # (reversed Arabic, a clipped word) misses far more.
        verdict = right * 4 >= count * 3
        print(f"{locale}: {right} of {count} read back{'' if verdict else '  <- too few'}")
        print("\n".join(lines))
        if not verdict:
            failed.append(locale)
    print(f"all: {total_read} of {total}")
    return 1 if failed else 0


def main(argv):
    if len(argv) >= 2 and argv[0] == "tables":
        return check_tables(argv[1])
    if len(argv) >= 2 and argv[0] == "manifest":
        return print_manifest(argv[1])
    if len(argv) == 7 and argv[0] == "build":
        return build_locale(*argv[1:])
    if len(argv) == 5 and argv[0] == "ocr":
        return ocr(*argv[1:])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
