#!/usr/bin/env bash
# Killing the game with -9 while it saves a downloaded picture: the picture file is the old one
# or the new one, whole, and the temporary file the kill leaves is gone after the next start.
# A feed server of one app with a large picture of noise, so that a save takes long enough
# for kills to land in it.
set -u
game=$1
work=$(mktemp -d) server=
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

python3 - "$work/port" <<'PY' 2> "$work/server.log" &
import os, struct, sys, zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
side = 1400  # under the picture cap of 8 MB, with noise that does not compress
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
rows = b"".join(b"\0" + os.urandom(side * 3) for _ in range(side))
picture = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(rows, 1)) + chunk(b"IEND", b""))
class Handler(BaseHTTPRequestHandler):
    def do_GET(self):
        if self.path.startswith("/cpp.php"):
            base = "http://127.0.0.1:%d" % self.server.server_port
            body = ('<?xml version="1.0"?><xml><apps count="1"><game><name>Noise</name><url>https://store.invalid/noise</url>'
                    '<promotext>Noise!</promotext><image>%s/noise.png</image></game></apps></xml>' % base).encode()
        else:
            body = picture
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
open(sys.argv[1] + ".tmp", "w").write(str(server.server_port))
os.rename(sys.argv[1] + ".tmp", sys.argv[1])
server.serve_forever()
PY
server=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || fail "the feed server did not start: $(cat "$work/server.log")"
printf 'promo-fetch\n' > "$work/fetch.script"
data=$work/data
run() { (cd "$work" && SDL_VIDEODRIVER=dummy exec "$game" --headless --data "$data" --promo-server "http://127.0.0.1:$(cat "$work/port")" "$@"); }
temporaries() { find "$data" -maxdepth 1 -name 'img*.png.tmp*' | wc -l; }
whole() {  # every picture ends with its IEND chunk
  local f
  for f in "$data"/img*.png; do
    [ -e "$f" ] || continue
    [ "$(tail -c 8 "$f" | od -An -c | tr -d ' ')" = 'IEND256B`202' ] || return 1
  done
}
# How long a fetch with its save takes here; kills land anywhere within it.
start=$(date +%s%N)
run --script "$work/fetch.script" > /dev/null 2> "$work/err" || fail "the fetch failed: $(cat "$work/err")"
took=$((($(date +%s%N) - start) / 1000000))
[ "$(ls "$data"/img*.png | wc -l)" = 1 ] || fail "no picture saved: $(ls "$data")"
kills=36 landed=0
for i in $(seq 1 $kills); do
  # exec: the process killed is the game itself
  (cd "$work" && SDL_VIDEODRIVER=dummy exec "$game" --headless --data "$data" \
    --promo-server "http://127.0.0.1:$(cat "$work/port")" --script "$work/fetch.script" > /dev/null 2>&1) &
  pid=$!
  sleep "$(awk -v r=$RANDOM -v t=$took 'BEGIN { printf "%.3f", r / 32768 * t / 1000 }')"
  kill -9 "$pid" 2> /dev/null
  wait "$pid" 2> /dev/null
  [ "$(temporaries)" -gt 0 ] && landed=$((landed + 1))
  whole || fail "after kill $i a picture is not whole"
  run --frames 1 > /dev/null 2>&1 || fail "the game did not start after kill $i"
  [ "$(temporaries)" = 0 ] || fail "after kill $i and a start, temporary files stay: $(ls "$data")"
done
echo "$kills kills in fetches of ${took} ms, $landed left a temporary picture; none stayed after the next start"
