#!/usr/bin/env python3
"""Measures the demonstration game as a player runs it, on a virtual X server at 1920 x 1080.

- CPU of the game's process over 10 s while it runs paced to the display (at most 2 % of one core);
- the intervals between presents over 600 frames (median within 0.1 ms of the refresh period, 99th
  percentile within 1 ms);
- CPU over 10 s while the window is minimised (at most 0.5 %), and how soon after the restore the next
  frame is sent (within one refresh period).

Prints each figure with its limit and exits 1 when one is missed. The game runs as a user starts it, sound
included (set SDL_AUDIODRIVER to choose the output). Needs Xvfb, xdotool and a C compiler.
Usage: scripts/measure_desktop.py [build directory, default build]
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
TICKS = os.sysconf("SC_CLK_TCK")
PERIOD_NS = 1e9 / 60


def cpu_seconds(pid):
    """User and system time of every thread of the process so far."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def cpu_share(pid, seconds):
    start_cpu, start = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return (cpu_seconds(pid) - start_cpu) / (time.monotonic() - start)


def start_x_server():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1920x1080x24", "-nolisten",
                               "tcp"], pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        return server, ":" + numbers.readline().strip()


def xdotool(display, *args):
    return subprocess.run(["xdotool", *args], env={**os.environ, "DISPLAY": display}, capture_output=True,
                          text=True).stdout.strip()


def find_window(display, game):
    for _ in range(100):
        window = xdotool(display, "search", "--onlyvisible", "--name", "^game$")
        if window:
            return window.split()[0]
        if game.poll() is not None:
            sys.exit("measure_desktop: the game ended before its window appeared")
        time.sleep(0.1)
    sys.exit("measure_desktop: no window named game appeared")


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def read_times(path):
    waits, sends = [], []
    with open(path) as lines:
        for line in lines:
            kind, ns = line.split()
            (waits if kind == "wait" else sends).append(int(ns))
    return waits, sends


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
    work = tempfile.mkdtemp(prefix="vantel-measure-")
    shim = os.path.join(work, "present_times.so")
    subprocess.run(["cc", "-O2", "-shared", "-fPIC", "-o", shim, os.path.join(HERE, "present_times.c"), "-ldl"],
                   check=True)
    os.symlink(os.path.join(ROOT, "data"), os.path.join(work, "data"))
    times = os.path.join(work, "times.txt")
    server, display = start_x_server()
    env = {**os.environ, "DISPLAY": display, "LD_PRELOAD": shim, "PRESENT_TIMES": times}
    for name in ("VANTEL_HOST", "VANTEL_VSYNC", "VANTEL_WINDOW", "SDL_VIDEODRIVER"):
        env.pop(name, None)
    game = subprocess.Popen([os.path.join(build, "vantel-demo")], cwd=work, env=env)
    try:
        window = find_window(display, game)
        time.sleep(2)
        run_start = time.monotonic_ns()
        running = cpu_share(game.pid, 10)
        run_end = time.monotonic_ns()
        xdotool(display, "windowunmap", window)
        time.sleep(1)
        minimised = cpu_share(game.pid, 10)
        before_restore = time.monotonic_ns()
        xdotool(display, "windowmap", window)
        restored = time.monotonic_ns()
        time.sleep(1)
    finally:
        game.terminate()
        game.wait(10)
        server.terminate()
        server.wait(10)

    waits, sends = read_times(times)
    paced = [t for t in waits if run_start <= t <= run_end]
    intervals = [(b - a) / 1e6 for a, b in zip(paced, paced[1:])][:600]
    first_send = min((t for t in sends if t >= restored), default=None)
    period_ms = PERIOD_NS / 1e6
    median, p99 = statistics.median(intervals), percentile(intervals, 0.99)
    results = [
        ("CPU while running, % of one core", 100 * running, 2.0),
        ("present intervals: |median - period|, ms", abs(median - period_ms), 0.1),
        ("present intervals: |p99 - period|, ms", abs(p99 - period_ms), 1.0),
        ("CPU while minimised, % of one core", 100 * minimised, 0.5),
    ]
    if first_send is not None:
        results.append(("first frame after the restore, ms", (first_send - restored) / 1e6, period_ms))
    print(f"{len(intervals)} intervals: median {median:.3f} ms, p99 {p99:.3f} ms, min {min(intervals):.3f} ms, "
          f"max {max(intervals):.3f} ms (period {period_ms:.3f} ms)")
    if first_send is not None:
        print(f"restore: next frame {(first_send - before_restore) / 1e6:.2f} ms after xdotool started, "
              f"{(first_send - restored) / 1e6:.2f} ms after it had mapped the window")
    missed = False
    for name, value, limit in results:
        ok = value <= limit
        missed = missed or not ok
        print(f"{name}: {value:.3f} (limit {limit}) {'ok' if ok else 'MISSED'}")
    if first_send is None:
        print("restore: no frame was sent after the window came back MISSED")
        missed = True
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
