#!/usr/bin/env python3
"""Measures the demonstration game as a player runs it, on a virtual X server at 1920 x 1080.

- CPU of the game's process over 10 s while it runs paced to the display (at most 2 % of one core);
- the intervals between presents over 600 frames (median within 0.1 ms of the refresh period, 99th
  percentile within 1 ms);
- CPU over 10 s while the window is minimised (at most 0.5 %), and how soon after the restore the next
  frame is sent (within one refresh period).

All of it once in full screen and once in a window (VANTEL_WINDOW=1). CPU is taken from the scheduler's
nanosecond counts of each thread. While minimised it also prints the CPU of each thread that used any, beside
a thread that only sleeps a refresh at a time: on a virtual machine each wake-up of a sleeping thread costs
tens of microseconds, so the floor of a loop that wakes once a refresh shows.

Prints each figure with its limit and exits 1 when one is missed. The game runs as a user starts it, sound
included (set SDL_AUDIODRIVER to choose the output). Needs Xvfb, xdotool and a C compiler.
Usage: scripts/measure_desktop.py [build directory, default build]
"""

import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
PERIOD_NS = 1e9 / 60


def thread_times(pid):
    """Each live thread's name and nanoseconds on a CPU so far, by thread id."""
    times = {}
    for thread in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{thread}/comm") as comm, open(f"/proc/{pid}/task/{thread}/schedstat") as stat:
                times[thread] = (comm.read().strip(), int(stat.read().split()[0]))
        except OSError:
            pass
    return times


def sleeper_share(seconds, result):
    """The share of one core a thread uses that does nothing but sleep one refresh period at a time: the floor
    of any loop that wakes once a refresh, on this machine at this moment."""
    start, used = time.monotonic(), time.thread_time()
    while time.monotonic() - start < seconds:
        time.sleep(PERIOD_NS / 1e9)
    result.append((time.thread_time() - used) / (time.monotonic() - start))


def cpu_shares(pid, seconds):
    """The share of one core the whole process and its main thread used over the next seconds, and each
    thread's share (name, thread id, share) where it was above zero, busiest first. The shares come from the
    scheduler's nanosecond counts: the clock-tick counts of /proc/PID/stat are sampled 100 times a second,
    too coarsely for a process that uses a few ticks in ten seconds. A thread that starts within the seconds
    counts from its start; one that ends within them is not counted."""
    start = time.monotonic()
    before = thread_times(pid)
    time.sleep(seconds)
    elapsed = time.monotonic() - start
    after = thread_times(pid)
    busy = sorted(((name, thread, (ns - before.get(thread, (name, 0))[1]) / 1e9 / elapsed)
                   for thread, (name, ns) in after.items() if ns > before.get(thread, (name, 0))[1]),
                  key=lambda busy: -busy[2])
    main = next((share for _, thread, share in busy if thread == str(pid)), 0.0)
    return sum(share for _, _, share in busy), main, busy


def start_x_server():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1920x1080x24", "-nolisten",
                               "tcp", "-noreset"], pass_fds=[write_end], stderr=subprocess.DEVNULL)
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


def run_session(build, work, shim, windowed):
    """Runs the game, measures it running and minimised, restores it; the figures and the present times."""
    times = os.path.join(work, "times-window.txt" if windowed else "times-full.txt")
    server, display = start_x_server()
    env = {**os.environ, "DISPLAY": display, "LD_PRELOAD": shim, "PRESENT_TIMES": times}
    for name in ("VANTEL_HOST", "VANTEL_VSYNC", "VANTEL_WINDOW", "SDL_VIDEODRIVER"):
        env.pop(name, None)
    if windowed:
        env["VANTEL_WINDOW"] = "1"
    game = subprocess.Popen([os.path.join(build, "vantel-demo")], cwd=work, env=env)
    figures = {}
    try:
        window = find_window(display, game)
        time.sleep(2)
        figures["run_start"] = time.monotonic_ns()
        figures["running"] = cpu_shares(game.pid, 10)
        figures["run_end"] = time.monotonic_ns()
        xdotool(display, "windowunmap", window)
        time.sleep(1)
        floor = []
        sleeper = threading.Thread(target=sleeper_share, args=(10, floor))
        sleeper.start()
        figures["minimised"] = cpu_shares(game.pid, 10)
        sleeper.join()
        figures["sleeper"] = floor[0]
        figures["before_restore"] = time.monotonic_ns()
        xdotool(display, "windowmap", window)
        figures["restored"] = time.monotonic_ns()
        time.sleep(1)
    finally:
        game.terminate()
        game.wait(10)
        server.terminate()
        server.wait(10)
    waits, sends = read_times(times)
    figures["waits"] = [t for t in waits if figures["run_start"] <= t <= figures["run_end"]]
    figures["first_send"] = min((t for t in sends if t >= figures["before_restore"]), default=None)
    return figures


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
    work = tempfile.mkdtemp(prefix="vantel-measure-")
    shim = os.path.join(work, "present_times.so")
    subprocess.run(["cc", "-O2", "-shared", "-fPIC", "-o", shim, os.path.join(HERE, "present_times.c"), "-ldl"],
                   check=True)
    os.symlink(os.path.join(ROOT, "data"), os.path.join(work, "data"))
    period_ms = PERIOD_NS / 1e6
    results = []
    for windowed in (False, True):
        mode = "window" if windowed else "full screen"
        f = run_session(build, work, shim, windowed)
        paced = f["waits"]
        intervals = [(b - a) / 1e6 for a, b in zip(paced, paced[1:])][:600]
        median, p99 = statistics.median(intervals), percentile(intervals, 0.99)
        print(f"{mode}: {len(intervals)} intervals: median {median:.3f} ms, p99 {p99:.3f} ms, "
              f"min {min(intervals):.3f} ms, max {max(intervals):.3f} ms (period {period_ms:.3f} ms)")
        print(f"{mode}: CPU running {100 * f['running'][0]:.2f} % (main thread {100 * f['running'][1]:.2f} %), "
              f"minimised {100 * f['minimised'][0]:.2f} % (main thread {100 * f['minimised'][1]:.2f} %)")
        threads = ", ".join(f"{name} {thread} {100 * share:.3f} %" for name, thread, share in f["minimised"][2])
        print(f"{mode}: CPU minimised by thread: {threads or 'none'}; a Python thread doing nothing but sleep a refresh "
              f"period at a time, alongside: {100 * f['sleeper']:.3f} %")
        restore = None
        if f["first_send"] is not None:
            restore = (f["first_send"] - f["restored"]) / 1e6
            print(f"{mode}: after the restore the next frame went out "
                  f"{(f['first_send'] - f['before_restore']) / 1e6:.2f} ms after xdotool started, "
                  f"{restore:.2f} ms after it had mapped the window")
        results += [
            (f"{mode}: CPU while running, % of one core", 100 * f["running"][0], 2.0),
            (f"{mode}: present intervals, |median - period| in ms", abs(median - period_ms), 0.1),
            (f"{mode}: present intervals, |p99 - period| in ms", abs(p99 - period_ms), 1.0),
            (f"{mode}: CPU while minimised, % of one core", 100 * f["minimised"][0], 0.5),
            (f"{mode}: next frame after the restore, ms", restore if restore is not None else float("inf"),
             period_ms),
        ]
    missed = False
    for name, value, limit in results:
        ok = value <= limit
        missed = missed or not ok
        print(f"{name}: {value:.3f} (limit {limit:.3g}) {'ok' if ok else 'MISSED'}")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
