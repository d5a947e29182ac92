#!/usr/bin/env bash
# The runner's promo-fetch and promo-show against the demo feed server on 127.0.0.1: the feed is
# stored, an app picked with its picture, the pop-up shows and takes the taps meant for the title
# under it, OK sends "openCrossPromoteApp" with the app's link, and the click report reaches the
# server with every value intact.
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

python3 "$here/../../scripts/promo-feed-server.py" --port-file "$work/port" --clicks "$work/clicks.jsonl" 2> "$work/server.log" &
server=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || fail "the feed server did not start: $(cat "$work/server.log")"
base="http://127.0.0.1:$(cat "$work/port")"

(cd "$work" && "$game" --headless --promo-server "$base" --script "$here/promo-runner.script" --trace "$work/trace.jsonl") \
  2> "$work/runner.err" || fail "the runner failed: $(cat "$work/runner.err")"
[ -s "$work/promo-popup.png" ] || fail "no screenshot of the pop-up"

python3 - "$work/trace.jsonl" "$work/clicks.jsonl" "$base" <<'PY' || exit 1
import json, sys
trace = [json.loads(line) for line in open(sys.argv[1])]
clicks = [json.loads(line) for line in open(sys.argv[2])] if open(sys.argv[2]).read() else []
base = sys.argv[3]
def fail(why):
    print("FAIL:", why); sys.exit(1)
settings = {}
for e in trace:
    if e["ev"] == "setting":
        settings[e["key"]] = e["value"]
    if e["ev"] == "missing":
        fail("missing file " + e["file"])
done = [e for e in trace if e["ev"] == "http" and "status" in e]
if not any(e["tag"] == "GET test1" and e["status"] == 200 and e["url"].startswith(base + "/cpp.php?") for e in done):
    fail("no feed completed: %s" % done)
if settings.get("cp_app_name") != "Tooth Friends$Paws & Claws Vet$Cupcake Café":
    fail("feed not stored: %r" % settings.get("cp_app_name"))
pictures = [e for e in done if e["tag"].startswith("img") and e["status"] == 200]
if len(pictures) < 2:
    fail("pictures not downloaded (the fetch's and the pop-up's next draw): %s" % done)
if any(e["ev"] == "bridge" and e["name"] == "calPrivatePolicy" for e in trace):
    fail("a tap went through the pop-up to the title's Privacy button")
opened = [e for e in trace if e["ev"] == "bridge" and e["name"] == "openCrossPromoteApp"]
# The pop-up showed the app picked by the fetch; its own draw came after.
names = [e["value"] for e in trace if e["ev"] == "setting" and e["key"] == "APPP_TO_SHOW_NAME"]
links = [e["value"] for e in trace if e["ev"] == "setting" and e["key"] == "APPP_TO_SHOW_URL"]
if len(opened) != 1 or opened[0]["params"] != {"appURL": links[0]}:
    fail("openCrossPromoteApp: %s, picked links %s" % (opened, links))
if len(clicks) != 1:
    fail("click reports: %s" % clicks)
want = {"user_id": settings["UUID"], "device_name": settings["DEVICE_NAME"], "os_version": settings["VERSION_NAME"],
        "downloaded": names[0], "current_date": settings["CURRENT_DATE"], "bundle_id": settings["PACKAGE_NAME"],
        "platform": "IOS", "brand_id": "surgery-studio"}
if clicks[0] != want:
    fail("click report %s, wanted %s" % (clicks[0], want))
if not any(e["url"].startswith(base + "/download.php?") and e["status"] == 200 for e in done):
    fail("the click report did not complete")
PY
echo "promotion in the runner ok"
