#!/usr/bin/env python3
"""A promotion feed server for the demo and the tests, on 127.0.0.1 only (standard library).

  /cpp.php            the feed: three made-up apps, their pictures served here
  /pictures/NAME.png  the pictures, drawn from art/promo-demo/*.svg.in at start-up
  /download.php       the click report: its query values are appended to --clicks (JSON lines)

usage: promo-feed-server.py [--port N] [--port-file FILE] [--clicks FILE] [--rsvg RSVG_CONVERT]
                            [--apps FILE]
--apps FILE: the feed's apps instead of the three above, as JSON lines of
[name, store link, promotion text, picture] (a picture of art/promo-demo), e.g. a feed in Arabic.
With --port 0 (the default) the system picks a free port; --port-file receives it once the
server listens.
"""
import argparse
import html
import json
import os
import subprocess
import sys
import tempfile
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art")
# Name, store link, promotion text, picture. The names carry "&", spaces and a non-ASCII letter,
# so that the click report shows them arriving as one value each.
APPS = [
    ("Tooth Friends", "https://store.invalid/apps/tooth-friends",
     "Brush, floss and cheer up a whole town of wobbly teeth!", "app-tooth"),
    ("Paws & Claws Vet", "https://store.invalid/apps/paws-and-claws",
     "Bandage puppies, feed kittens and send every pet home happy.", "app-paw"),
    ("Cupcake Café", "https://store.invalid/apps/cupcake-cafe",
     "Bake, ice and sprinkle the sweetest cupcakes in the street.", "app-cupcake"),
]


def draw_pictures(folder, rsvg):
    tools, parts, sources = os.path.join(ART, "tools"), os.path.join(ART, "parts"), os.path.join(ART, "promo-demo")
    for picture in sorted({app[3] for app in APPS}):
        svg = os.path.join(folder, picture + ".svg")
        subprocess.run([sys.executable, os.path.join(tools, "svggen.py"), parts,
                        os.path.join(sources, picture + ".svg.in"), svg], check=True)
        subprocess.run([rsvg, svg, "-o", os.path.join(folder, picture + ".png")], check=True)


def feed(base):
    games = "".join(
        f"<game><name>{html.escape(name)}</name><url>{html.escape(url)}</url>"
        f"<promotext>{html.escape(text)}</promotext><image>{base}/pictures/{picture}.png</image></game>"
        for name, url, text, picture in APPS)
    return f'<?xml version="1.0" encoding="UTF-8"?><xml><apps count="{len(APPS)}">{games}</apps></xml>'.encode()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--port", type=int, default=0)
    ap.add_argument("--port-file")
    ap.add_argument("--clicks")
    ap.add_argument("--rsvg", default="rsvg-convert")
    ap.add_argument("--apps")
    args = ap.parse_args()
    if args.apps:
        APPS[:] = [tuple(json.loads(line)) for line in open(args.apps, encoding="utf-8") if line.strip()]
    pictures = tempfile.mkdtemp(prefix="promo-pictures-")
    draw_pictures(pictures, args.rsvg)

    class Handler(BaseHTTPRequestHandler):
        def do_GET(self):
            url = urllib.parse.urlsplit(self.path)
            body, kind = None, "text/plain"
            if url.path == "/cpp.php":
                body, kind = feed(f"http://127.0.0.1:{self.server.server_port}"), "text/xml"
            elif url.path.startswith("/pictures/"):
                name = os.path.basename(url.path)
                path = os.path.join(pictures, name)
                if name.endswith(".png") and os.path.isfile(path):
                    body, kind = open(path, "rb").read(), "image/png"
            elif url.path == "/download.php":
                if args.clicks:
                    query = dict(urllib.parse.parse_qsl(url.query, keep_blank_values=True))
                    with open(args.clicks, "a", encoding="utf-8") as out:
                        out.write(json.dumps(query, ensure_ascii=False) + "\n")
                body = b"ok"
            if body is None:
                self.send_error(404)
                return
            self.send_response(200)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, fmt, *values):
            sys.stderr.write("promo server: " + (fmt % values) + "\n")

    server = ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    if args.port_file:
        with open(args.port_file + ".tmp", "w") as out:
            out.write(str(server.server_port))
        os.replace(args.port_file + ".tmp", args.port_file)
    print(f"promotion feed at http://127.0.0.1:{server.server_port}/cpp.php", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
