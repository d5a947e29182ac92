#!/usr/bin/env bash
# The window's sound reaches a real sound server: a private PulseAudio with a null sink (run as
# this user, root included), its monitor recorded with parec while the game plays under Xvfb.
# The music sounds from the launch on, stops while muted (M) and while the window is minimised
# (the game in the background), and comes back after each. With the game's "sound" setting off
# there is no music, and the tap of Play still sounds when Play is clicked.
set -u
game=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/own-display.sh"
for tool in Xvfb xdotool openbox pulseaudio parec; do command -v $tool >/dev/null || { echo "$tool is needed"; exit 1; }; done
work=$(mktemp -d) xvfb_pid= wm_pid= pulse_pid= keep_pid= rec_pid= game_pid=
trap 'kill $game_pid $rec_pid $keep_pid $pulse_pid $wm_pid $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -f "$work/out.txt" ] && tail -5 "$work/out.txt"; [ -n "${KEEP:-}" ] && cp -r "$work" "$KEEP"; exit 1; }
size=360x640

# Where is Play? Ask the runner at the same size.
printf 'wait 4\ndump %s\n' "$work/title.json" > "$work/find.script"
"$game" --headless --size $size --seed 2 --script "$work/find.script" >/dev/null 2>&1 || fail "headless dump failed"
read -r px py < <(python3 "$here/dump-centre.py" "$work/title.json" play-splash-ozm.png 640) || fail "no Play button"

mkdir -p "$work/pulse" "$work/config"
export PULSE_RUNTIME_PATH=$work/pulse PULSE_SERVER=unix:$work/pulse/native XDG_CONFIG_HOME=$work/config HOME=$work
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --disable-shm=yes \
  -L "module-null-sink sink_name=game rate=44100" \
  -L "module-native-protocol-unix socket=$work/pulse/native auth-anonymous=1" > "$work/pulse.txt" 2>&1 & pulse_pid=$!
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || { cat "$work/pulse.txt"; fail "the sound server did not start"; }

own_display 800x800
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=pulseaudio PULSE_SINK=game
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
XDG_CONFIG_HOME=$work openbox --sm-disable >/dev/null 2>&1 & wm_pid=$!
sleep 1

# Records the sink until stop_recording. A stream of silence keeps the sink running.
pacat -d game --format=s16le --rate=44100 --channels=2 < /dev/zero 2>/dev/null & keep_pid=$!
record() {
  parec -d game.monitor --format=s16le --rate=44100 --channels=2 --latency-msec=20 > "$work/$1.raw" 2>/dev/null & rec_pid=$!
  sleep 1
}
stop_recording() { kill $rec_pid; wait $rec_pid 2>/dev/null; }
launch() {
  "$game" --size $size --seed 2 --data "$work/data" > "$work/out.txt" 2>&1 & game_pid=$!
  wid=$(game_window 20) || fail "no window"
}
# The recording as runs of sound and silence, in tenths of a second (the sound server's clock,
# not the test's), must follow a pattern: "KIND MIN MAX" seconds for each run, in order; a
# leading silence (before the game's sound starts) and a trailing one are allowed.
expect_runs() {  # RAW PATTERN...
  python3 - "$work/$1.raw" "${@:2}" <<'PY' || fail "the sound of $1 did not go as wanted"
import array, math, sys
samples = array.array("h", open(sys.argv[1], "rb").read())
piece = 44100 * 2 // 10
runs = []
for i in range(0, len(samples) - piece + 1, piece):
    kind = "sound" if math.sqrt(sum(s * s for s in samples[i:i + piece]) / piece) >= 30 else "silence"
    if runs and runs[-1][0] == kind:
        runs[-1][1] += 0.1
    else:
        runs.append([kind, 0.1])
print("recorded:", " ".join(f"{k} {t:.1f}" for k, t in runs))
# A tenth of a second of silence inside the sound is a gap between the tune's notes or a busy
# machine's hiccup, not the music stopping: the silences wanted last seconds.
merged = []
for kind, t in runs:
    if merged and len(merged) >= 2 and merged[-1][0] == "silence" and merged[-1][1] < 0.15 and kind == "sound":
        gap = merged.pop()
        merged[-1][1] += gap[1] + t
    elif merged and merged[-1][0] == kind:
        merged[-1][1] += t
    else:
        merged.append([kind, t])
runs = merged
pattern = [(k, float(lo), float(hi)) for k, lo, hi in zip(*[iter(sys.argv[2:])] * 3)]
if pattern[0][0] == "sound" and runs and runs[0][0] == "silence":
    runs = runs[1:]
if pattern[-1][0] == "sound" and runs and runs[-1][0] == "silence":
    runs = runs[:-1]
ok = len(runs) == len(pattern) and all(k == want and lo - 0.05 <= t <= hi + 0.05
                                       for (k, t), (want, lo, hi) in zip(runs, pattern))
if not ok:
    sys.exit("wanted: " + " ".join(f"{k} {lo}-{hi}" for k, lo, hi in pattern))
PY
}

record music
launch
sleep 4
xdotool key --window "$wid" m; sleep 2
xdotool key --window "$wid" m; sleep 2
xdotool windowminimize "$wid"; sleep 2
xdotool windowactivate "$wid"; sleep 2
stop_recording
kill $game_pid; wait $game_pid
# The music from the launch until M; silent while muted; again; silent while minimised; again.
expect_runs music sound 2 6 silence 1.5 2.5 sound 1.5 2.5 silence 1.5 2.5 sound 1 3

# The "sound" setting off: the title is silent; Play's tap still sounds.
sed -i 's/^b sound=1$/b sound=0/' "$work/data/settings.txt"
grep -q '^b sound=0$' "$work/data/settings.txt" || fail "no sound setting to turn off"
record tap
launch
sleep 4.5
xdotool mousemove --window "$wid" "$px" "$py" click 1
sleep 1.5
stop_recording
kill $game_pid; wait $game_pid
expect_runs tap silence 3 9 sound 0.1 0.6 silence 0.5 2

# The mix keeps its headroom: over the demo's three surgeries (music, and effects over it and
# over each other) no sample reaches full scale.
sed -i 's/^b sound=0$/b sound=1/' "$work/data/settings.txt"
record demo
"$game" --demo --size $size --data "$work/data" --trace "$work/demo.jsonl" > "$work/out.txt" 2>&1 & game_pid=$!
for _ in $(seq 600); do
  grep -q '"name":"FinalScreenLungs"' "$work/demo.jsonl" 2>/dev/null && break
  kill -0 $game_pid 2>/dev/null || fail "the demo ended by itself"
  sleep 1
done
grep -q '"name":"FinalScreenLungs"' "$work/demo.jsonl" || fail "the demo did not reach its last result screen"
stop_recording
kill $game_pid; wait $game_pid
python3 - "$work/demo.raw" <<'PY' || fail "the demo's sound clipped"
import array, sys
samples = array.array("h", open(sys.argv[1], "rb").read())
clipped = sum(1 for s in samples if s >= 32767 or s <= -32767)
loudest = max(max(samples), -min(samples)) / 32768
print(f"demo: {len(samples) // 2 / 44100:.0f} s recorded, loudest sample {loudest:.2f} of full scale, {clipped} clipped")
sys.exit(1 if clipped or loudest < 0.05 else 0)
PY
echo "window sound ok"
