#!/usr/bin/env python3
"""Expands an SVG template into a plain SVG that rsvg-convert can render.

A template (NAME.svg.in) is an SVG with two extras:
  ${key}                      replaced by a value; nests: ${skin${char}}
  <?part NAME key=val ...?>   replaced by art/parts/NAME.svg.in, expanded with
                              the current values plus the given ones
  [[expr]]                    replaced by the value of a small arithmetic
                              expression over numbers and math functions
                              (after ${} substitution): [[${w} / 2 + 4]]
Values given on a part line may refer to the current values (${char}), and
so may the part name itself (<?part head-${char}?>). A part may start with
<?defaults key=val ...?> for values the caller need not give.
Every template starts with the values of art/parts/palette.txt (key=value
lines, whole-line # comments), the shared colours of our look.
Plain .svg sources are copied unchanged.
"""
import math
import os
import re
import shlex
import sys

PART = re.compile(r"<\?part\s+(.*?)\?>", re.S)
DEFAULTS = re.compile(r"<\?defaults\s+(.*?)\?>", re.S)
EXPR = re.compile(r"\[\[(.*?)\]\]", re.S)
MATH = {k: getattr(math, k) for k in ("sin", "cos", "tan", "pi", "sqrt", "radians", "atan2", "hypot")}
MATH.update(min=min, max=max, abs=abs, round=round)


def number(text):
    value = eval(text, {"__builtins__": {}}, MATH)  # arithmetic on our own sources only
    if isinstance(value, float):
        return f"{value:.3f}".rstrip("0").rstrip(".")
    return str(value)


VAR = re.compile(r"\$\{([A-Za-z_][A-Za-z0-9_]*)\}")


def substitute(text, values):
    """Replaces ${key}, innermost first, so ${skin${char}} reads skin1 or skin2."""
    while True:
        new = VAR.sub(lambda m: str(values[m.group(1)]), text)
        if new == text:
            return new
        text = new


def parse_args(text, values):
    # Values are computed before they are passed on, so parts never see
    # nested [[...]] and expressions may contain spaces.
    words = shlex.split(EXPR.sub(lambda m: number(m.group(1)), substitute(text, values)))
    name, pairs = words[0], words[1:]
    given = {}
    for pair in pairs:
        key, sep, val = pair.partition("=")
        if not sep:
            raise ValueError(f"part argument without '=': {pair}")
        given[key] = val
    return name, given


def expand(text, values, parts_dir, depth=0):
    if depth > 20:
        raise RecursionError("parts nest too deep (a part includes itself?)")

    def include(match):
        name, given = parse_args(match.group(1), values)
        path = os.path.join(parts_dir, name + ".svg.in")
        with open(path, encoding="utf-8") as f:
            body = f.read()
        local = {}
        d = DEFAULTS.search(body)
        if d:
            _, local = parse_args("x " + d.group(1), {**values, **given})
            body = body[: d.start()] + body[d.end():]
        local.update(values)
        local.update(given)
        return expand(body, local, parts_dir, depth + 1)

    text = PART.sub(include, text)
    text = substitute(text, values)
    return EXPR.sub(lambda m: number(m.group(1)), text)


def load_palette(parts_dir):
    values = {}
    path = os.path.join(parts_dir, "palette.txt")
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.strip()
                if line and not line.startswith("#"):
                    key, _, val = line.partition("=")
                    values[key.strip()] = val.strip()
    return values


def main():
    if len(sys.argv) == 5 and sys.argv[2] == "--part":
        # One line of a .variants file: a part (with its values) that draws a
        # whole image.
        parts_dir, _, line, out = sys.argv[1:]
        src, text = "variant.in", f"<?part {line}?>"
    elif len(sys.argv) == 4:
        parts_dir, src, out = sys.argv[1:]
        with open(src, encoding="utf-8") as f:
            text = f.read()
    else:
        sys.exit("usage: svggen.py PARTS_DIR SOURCE OUTPUT | svggen.py PARTS_DIR --part 'NAME k=v ...' OUTPUT")
    if src.endswith(".in"):
        text = expand(text, load_palette(parts_dir), parts_dir)
    tmp = out + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, out)


if __name__ == "__main__":
    main()
