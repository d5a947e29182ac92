#!/usr/bin/env python3
"""The long monkey: several monkey processes (sanitizer build) for MINUTES, then a report of
events, runs, crashes, sanitizer reports, hangs and stuck runs. Each failure keeps its script and
a minimised one (fewest lines that still fail the same way), replayable with
`surgery_monkey --replay FILE`.

usage: long-run.py MONKEY MINUTES OUTDIR [--jobs N] [--seed N]
"""
import argparse, os, re, shutil, subprocess, sys, threading, time

SANITIZER = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|UndefinedBehaviorSanitizer")
ENV = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy",
           ASAN_OPTIONS="exitcode=90:abort_on_error=0", UBSAN_OPTIONS="exitcode=91:print_stacktrace=1:halt_on_error=1")
BATCH = 25  # runs per process


def classify(rc, err):
    if SANITIZER.search(err) or rc in (90, 91):
        return "sanitizer"
    if rc == 124:
        return "hang"
    if rc == 10:
        return "stuck"
    if rc == 11:
        return "stopped"
    if rc != 0:
        return "crash"
    return None


def replay_fails(monkey, script, kind):
    try:
        p = subprocess.run([monkey, "--replay", script, "--hang-seconds", "30"], env=ENV, capture_output=True,
                           text=True, errors="replace", timeout=120)
        return classify(p.returncode, p.stderr) == kind
    except subprocess.TimeoutExpired:
        return kind == "hang"


def minimise(monkey, script, kind, budget_s=300):
    """Drops chunks of lines (halves, then quarters, ...) while the replay still fails the same way."""
    lines = open(script).read().splitlines()
    head = [l for l in lines if l.startswith("#")]
    body = [l for l in lines if l and not l.startswith("#")]
    out = script.replace(".script", ".min.script")
    tmp = out + ".try"
    deadline = time.time() + budget_s

    def fails(candidate):
        with open(tmp, "w") as f:
            f.write("\n".join(head + candidate) + "\n")
        return replay_fails(monkey, tmp, kind)

    chunk = max(1, len(body) // 2)
    while chunk >= 1 and time.time() < deadline:
        i, shrunk = 0, False
        while i < len(body) and time.time() < deadline:
            candidate = body[:i] + body[i + chunk:]
            if candidate != body and fails(candidate):
                body, shrunk = candidate, True
            else:
                i += chunk
        if not shrunk:
            chunk //= 2
    with open(out, "w") as f:
        f.write("\n".join(head + body) + "\n")
    if os.path.exists(tmp):
        os.remove(tmp)
    return out, len(body)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("monkey")
    ap.add_argument("minutes", type=float)
    ap.add_argument("outdir")
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--seed", type=int, default=int(time.time()) % 100000 * 10000)
    a = ap.parse_args()
    failures = os.path.join(a.outdir, "failures")
    os.makedirs(failures, exist_ok=True)
    lock = threading.Lock()
    totals = dict(events=0, runs=0, crash=0, sanitizer=0, hang=0, stuck=0, stopped=0)
    found = []  # (kind, seed, script)
    next_seed = [a.seed]
    end = time.time() + a.minutes * 60

    def worker():
        while time.time() < end:
            with lock:
                first = next_seed[0]
                next_seed[0] += BATCH
            errfile = os.path.join(a.outdir, "stderr-%d.log" % first)
            with open(errfile, "w") as err:
                p = subprocess.Popen([a.monkey, "--seed", str(first), "--runs", str(BATCH), "--failures", failures,
                                      "--hang-seconds", "120"], env=ENV, stdout=subprocess.PIPE, stderr=err, text=True)
                try:
                    out, _ = p.communicate(timeout=BATCH * 300)
                    rc = p.returncode
                except subprocess.TimeoutExpired:
                    p.kill()
                    out, _ = p.communicate()
                    rc = 124
            errtext = open(errfile, errors="replace").read()
            runs = [tuple(map(int, m.groups())) for m in re.finditer(r"^run (\d+) events (\d+) status (\d+)$", out, re.M)]
            with lock:
                totals["runs"] += len(runs)
                totals["events"] += sum(r[1] for r in runs)
                for seed, _, status in runs:
                    kind = classify(status, "")
                    if kind:
                        totals[kind] += 1
                        prefix = "stuck-" if kind == "stuck" else "stopped-"
                        found.append((kind, seed, os.path.join(failures, "%s%d.script" % (prefix, seed))))
            kind = classify(rc, errtext) if rc not in (0, 10, 11) or SANITIZER.search(errtext) else None
            if kind:
                seed = runs[-1][0] + 1 if runs else first
                running = os.path.join(failures, "running-%d.script" % p.pid)
                kept = os.path.join(failures, "%s-%d.script" % (kind, seed))
                if os.path.exists(running):
                    shutil.move(running, kept)
                shutil.copy(errfile, kept.replace(".script", ".log"))
                with lock:
                    totals[kind] += 1
                    found.append((kind, seed, kept))
            os.remove(errfile)

    threads = [threading.Thread(target=worker) for _ in range(a.jobs)]
    started = time.time()
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    minutes = (time.time() - started) / 60

    lines = ["monkey long run: %.1f minutes, %d processes at a time, seeds %d..%d (sanitizer build)"
             % (minutes, a.jobs, a.seed, next_seed[0] - 1),
             "events %(events)d  runs %(runs)d  crashes %(crash)d  sanitizer reports %(sanitizer)d  "
             "hangs %(hang)d  stuck runs %(stuck)d  stopped runs %(stopped)d" % totals]
    for kind, seed, script in found:
        if os.path.exists(script):
            small, n = minimise(a.monkey, script, kind)
            lines.append("%s seed %d: %s, minimised to %d lines: %s" % (kind, seed, script, n, small))
        else:
            lines.append("%s seed %d: no script left" % (kind, seed))
    report = "\n".join(lines) + "\n"
    open(os.path.join(a.outdir, "report.txt"), "w").write(report)
    sys.stdout.write(report)
    return 1 if any(totals[k] for k in ("crash", "sanitizer", "hang", "stuck")) else 0


if __name__ == "__main__":
    sys.exit(main())
