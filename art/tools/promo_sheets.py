#!/usr/bin/env python3
"""The promotion pop-up with a short and a long text and a large and a small picture, at four
window sizes, on one review sheet (review/promo-popup.png), so the fitting of the picture and
the texts to the panel can be seen. Each shot feeds the headless runner one app from a small
feed server of its own on 127.0.0.1.
usage: promo_sheets.py SURGERY_GAME OUT_DIR RSVG_CONVERT
"""
import base64
import html
import os
import subprocess
import sys
import tempfile
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

ART = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SIZES = [(540, 960), (720, 1280), (1080, 1920), (768, 1024)]
SHORT = ("Tooth Friends", "Brush, floss and cheer up a whole town of wobbly teeth!")
LONG_TEXT = " ".join(
    ["Bandage puppies, feed kittens, brush a pony's mane and send every pet home happy."] +
    ["Visit the farm, the pond and the forest, find the little animals that need a doctor, "
     "listen to their hearts, warm them with blankets and cheer them up with treats."] * 30)
LONG = ("Paws & Claws Vet: the Big Animal Hospital for Little Doctors and their Friends", LONG_TEXT[:4000])
# Picture: (label, source in promo-demo, pixel width, height).
PICTURES = [("large picture 1024 x 768", "app-paw", 1024, 768), ("small picture 48 x 48", "app-tooth", 48, 48)]
CASES = [(texts, picture) for texts in (SHORT, LONG) for picture in PICTURES]
CELL_W, LABEL = 270, 44


def draw_picture(source, w, h, folder, rsvg):
    svg = os.path.join(folder, source + ".svg")
    subprocess.run([sys.executable, os.path.join(ART, "tools", "svggen.py"), os.path.join(ART, "parts"),
                    os.path.join(ART, "promo-demo", source + ".svg.in"), svg], check=True)
    png = os.path.join(folder, f"{source}-{w}x{h}.png")
    # Not square: the picture is stretched on purpose, to show that its aspect is kept.
    subprocess.run([rsvg, "--keep-aspect-ratio", "-w", str(w), "-h", str(h), "-b", "#ffd9e6", svg, "-o", png],
                   check=True)
    return open(png, "rb").read()


def serve(app):
    """A feed of one app, with its picture; returns the server and its base address."""
    name, text, picture = app

    class Handler(BaseHTTPRequestHandler):
        def do_GET(self):
            base = f"http://127.0.0.1:{self.server.server_port}"
            if self.path.startswith("/cpp.php"):
                body, kind = (f'<?xml version="1.0" encoding="UTF-8"?><xml><apps count="1"><game><name>'
                              f"{html.escape(name)}</name><url>https://store.invalid/app</url><promotext>"
                              f"{html.escape(text)}</promotext><image>{base}/picture.png</image></game>"
                              "</apps></xml>").encode(), "text/xml"
            elif self.path == "/picture.png":
                body, kind = picture, "image/png"
            else:
                self.send_error(404)
                return
            self.send_response(200)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, fmt, *values):
            pass

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_port}"


def shoot(game, size, app, out):
    server, base = serve(app)
    try:
        with tempfile.NamedTemporaryFile("w", suffix=".script", delete=False) as script:
            script.write(f"promo-fetch\npromo-show\nwait 1\nscreenshot {out}\n")
        subprocess.run([game, "--headless", "--size", f"{size[0]}x{size[1]}", "--promo-server", base,
                        "--script", script.name], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.unlink(script.name)
    finally:
        server.shutdown()
        server.server_close()


def main():
    game, out_dir, rsvg = sys.argv[1:4]
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        pictures = {label: draw_picture(source, w, h, folder, rsvg) for label, source, w, h in PICTURES}
    cells, x = [], 0
    row_h = max(CELL_W * h // w for w, h in SIZES) + LABEL
    for size in SIZES:
        cell_h = CELL_W * size[1] // size[0]
        for row, ((name, text), (label, _, _, _)) in enumerate(CASES):
            png = os.path.join(out_dir, f"promo-{size[0]}x{size[1]}-{row}.png")
            shoot(game, size, (name, text, pictures[label]), png)
            data = base64.b64encode(open(png, "rb").read()).decode()
            y = row * row_h
            words = "long" if text is LONG[1] else "short"
            cells.append(f'<image x="{x}" y="{y}" width="{CELL_W}" height="{cell_h}" preserveAspectRatio="none" '
                         f'xlink:href="data:image/png;base64,{data}"/>'
                         f'<text x="{x + 4}" y="{y + cell_h + 16}" font-family="DejaVu Sans" font-size="13" '
                         f'fill="#fff">{size[0]} x {size[1]}, {words} texts</text>'
                         f'<text x="{x + 4}" y="{y + cell_h + 34}" font-family="DejaVu Sans" font-size="13" '
                         f'fill="#fff">{label}</text>')
        x += CELL_W + 10
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           f'width="{x}" height="{len(CASES) * row_h}"><rect width="100%" height="100%" fill="#333"/>'
           f'{"".join(cells)}</svg>')
    svg_path = os.path.join(out_dir, "promo-popup.svg")
    open(svg_path, "w").write(svg)
    subprocess.run([rsvg, svg_path, "-o", svg_path[:-4] + ".png"], check=True)
    os.unlink(svg_path)
    print(f"promotion sheet in {out_dir}/promo-popup.png")


if __name__ == "__main__":
    main()
