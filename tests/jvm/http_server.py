#!/usr/bin/env python3
"""A loopback HTTP server for the Java fetcher's test. Prints its port, then answers:
/ok 200 "hello fetcher", /missing 404 "no such page", /hop 302 to /ok, /loop 302 to itself,
/to-file 302 to file:///etc/hostname, /big 200 with 5000 bytes, /big-unsized the same with no
length, /slow an answer after 5 s."""
import http.server
import sys
import time


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def answer(self, status, body=b"", headers=(), sized=True):
        self.send_response(status)
        for k, v in headers:
            self.send_header(k, v)
        if sized:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        redirects = {"/hop": "/ok", "/loop": "/loop", "/to-file": "file:///etc/hostname"}
        if self.path == "/ok":
            self.answer(200, b"hello fetcher")
        elif self.path == "/missing":
            self.answer(404, b"no such page")
        elif self.path in redirects:
            self.answer(302, headers=[("Location", redirects[self.path])])
        elif self.path == "/big":
            self.answer(200, b"x" * 5000)
        elif self.path == "/big-unsized":
            self.answer(200, b"x" * 5000, sized=False)
        elif self.path == "/slow":
            time.sleep(5)
            self.answer(200, b"late")
        else:
            self.answer(400)

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
