#!/usr/bin/env python3
"""Plays a whole runner script in the real desktop window with the mouse.

The headless runner plays the script first and records every touch it sent, with its frame;
then the window is started under Xvfb with the same size and seed, and the same touches are
made with real X mouse events (xdotool) at the same moments of real time. The window's trace
must show the same screens in the same order and the same messages to the host layer.

usage: window-replay.py SURGERY_GAME SCRIPT SIZE
"""
import ctypes
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time


def header(script, key, default=None):
    with open(script) as f:
        for line in f:
            if not line.startswith("#"):
                break
            if line.startswith(f"# {key}:"):
                return line.split(":", 1)[1].split()[0]
    return default


def own_display(screen):
    """A virtual X display of this test's own: Xvfb picks a free number and writes it once it
    takes clients, so replays run side by side without meeting on one display."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{screen}x24"],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        number = f.readline().strip()
    if not number:
        raise RuntimeError("Xvfb did not start")
    return xvfb, f":{number}"


def keep_real_time(pid):
    """The display and the replayer's mouse stand for the screen and the player's hand: where the
    system allows it they run before everything else on a busy machine, so that only the game is
    held up and the touches keep the moments they were made at (a starved replayer sent two moves
    meant for two frames 8 ms apart, and the window rightly took them as one)."""
    set_scheduler(pid, "SCHED_FIFO", 1)


def set_scheduler(pid, policy, priority):
    try:
        os.sched_setscheduler(pid, getattr(os, policy), os.sched_param(priority))
    except (AttributeError, OSError):
        pass


def game_window(env, trace, timeout):
    """The id of the game's window. SDL shows the window it opens, then, making its renderer, may
    make the window again and close the first (on a busy machine a test once took the first, and
    used a window that was gone). The trace is opened once the renderer is made, so the window is
    looked up again then; a client's new windows get higher ids, so the newest is the game's."""
    subprocess.run(["xdotool", "search", "--sync", "--name", "Kids Clinic"], env=env, timeout=timeout,
                   capture_output=True, check=True)
    deadline = time.monotonic() + timeout
    while not os.path.exists(trace):
        if time.monotonic() > deadline:
            raise RuntimeError("the window's game opened no trace")
        time.sleep(0.02)
    found = subprocess.run(["xdotool", "search", "--name", "Kids Clinic"], env=env, check=True,
                           capture_output=True, text=True).stdout.split()
    return max(found, key=int)


def track(trace):
    scenes, messages = [], []
    with open(trace) as f:
        for line in f:
            e = json.loads(line)
            if e["ev"] == "scene":
                scenes.append(e["name"])
            elif e["ev"] == "bridge":
                messages.append(e["name"])
    return scenes, messages


class XTestMouse:
    """The mouse moved and pressed through the X test extension from this process: on a busy
    machine starting an xdotool for every event takes longer than a frame, and the events would
    reach the window late."""

    def __init__(self, display, env, wid):
        geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid], env=env, check=True,
                                  capture_output=True, text=True).stdout
        values = dict(line.split("=", 1) for line in geometry.split())
        self.origin = (int(values["X"]), int(values["Y"]))
        x11 = ctypes.CDLL("libX11.so.6")
        self.xtest = ctypes.CDLL("libXtst.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtest.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                    ctypes.c_ulong]
        self.xtest.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.x11 = x11
        self.display = x11.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError(f"cannot open the display {display}")
        self.dragged = False  # the pressed mouse has moved since its press

    def send(self, kind, x, y):
        # A finger that has moved lifts where it is. The runner's scripts lift it far from the
        # tool ("up 5 5"), but moving the mouse there first would be a move the runner never
        # made: a drag across the screen that, sent a moment late, shares a step with the move
        # before it, and the game, which keeps one move per touch a step, never sees the tool
        # reach its target (the dropper stayed short of the infection on a busy machine).
        lifts_where_it_is = kind == "up" and self.dragged
        if not lifts_where_it_is:
            self.xtest.XTestFakeMotionEvent(self.display, -1, self.origin[0] + x, self.origin[1] + y, 0)
        self.dragged = kind == "move"
        if kind in ("down", "up"):
            self.xtest.XTestFakeButtonEvent(self.display, 1, 1 if kind == "down" else 0, 0)
        self.x11.XFlush(self.display)


def main():
    # Real time on a shared machine can stall the replayer's mouse for a frame or two, and a
    # moving target is then missed; a run that goes wrong is played again, up to three times in
    # all. A fault in the game fails every one.
    for attempt in range(3):
        status = replay()
        if status != 1:
            return status
        print("playing it again")
    return 1


def replay():
    game, script, size = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), sys.argv[3]
    width, height = (int(v) for v in size.split("x"))
    seed = header(script, "seed", "1")
    if header(script, "start"):
        print("scripts that start on a chosen screen cannot be replayed in the window")
        return 2
    work = tempfile.mkdtemp()
    xvfb = window = None
    try:
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        env.pop("SDL_VIDEODRIVER", None)
        headless_trace, window_trace, inputs = (os.path.join(work, n) for n in ("headless.jsonl", "window.jsonl", "input.txt"))
        subprocess.run([game, "--headless", "--size", size, "--seed", seed, "--script", script,
                        "--trace", headless_trace, "--record-input", inputs],
                       check=True, env=env, cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        events = []
        with open(inputs) as f:
            for line in f:
                frame, kind, x, y = line.split()
                events.append((int(frame), kind, round(float(x)), round(height - float(y))))

        xvfb, display = own_display(f"{width + 100}x{height + 100}")
        keep_real_time(xvfb.pid)
        env.update(DISPLAY=display, SDL_VIDEODRIVER="x11")
        # The window's own leaks at exit are the X libraries'; the headless tests check ours.
        env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")
        window = subprocess.Popen([game, "--size", size, "--seed", seed, "--data", os.path.join(work, "data"),
                                   "--trace", window_trace], env=env, cwd=work,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wid = game_window(env, window_trace, 20)
        xdo = lambda *args: subprocess.run(["xdotool", *args], env=env, check=True)
        mouse = XTestMouse(display, env, wid)
        keep_real_time(0)
        start = time.monotonic()
        for frame, kind, x, y in events:
            # A little after the frame the runner sent it in, so the window has reached it too.
            delay = start + frame / 60.0 + 0.05 - time.monotonic()
            if delay > 0:
                time.sleep(delay)
            if kind == "back":
                xdo("key", "--window", wid, "Escape")
            else:
                mouse.send(kind, x, y)
        # Run on until the runner's last event has had its time in the window too, then close it.
        with open(headless_trace) as f:
            last = max(json.loads(line)["t"] for line in f)
        time.sleep(max(0.0, start + last + 1.0 - time.monotonic()))
        window.terminate()
        window.wait(timeout=10)

        want, got = track(headless_trace), track(window_trace)
        if got != want:
            print(f"the window went {got[0]} with messages {got[1]}\n  the runner went {want[0]} with messages {want[1]}")
            if os.environ.get("KEEP_REPLAY"):
                print("traces kept in", work)
                work = None
            return 1
        print(f"window replay ok: {' > '.join(got[0])}")
        return 0
    finally:
        # The next attempt's games start from here, and must not run first.
        set_scheduler(0, "SCHED_OTHER", 0)
        for p in (window, xvfb):
            if p and p.poll() is None:
                p.kill()
        if work:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
