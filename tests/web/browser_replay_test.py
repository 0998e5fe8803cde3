#!/usr/bin/env python3
"""A game's page in headless Chromium against the native game on the headless host, playing the same input.

Usage: browser_replay_test.py [--clock frame:<ms>] [--driver HTML] WEB_DIR PAGE NATIVE_GAME DATA_DIR SCRIPT

The page is served from WEB_DIR by a server of the test's own on 127.0.0.1. Without a driver it is opened as
PAGE?input=<SCRIPT>&clock=<ms>&report=report, so the script plays on the headless host inside the page. With one,
the driver page is opened instead, with ?page=PAGE&clock=..&report=..: it runs the game on the browser's own SDL
host and plays its input as browser events, and SCRIPT must be the same input as a script. Either way the page
posts back its exit code and every file the game wrote. The native game runs SCRIPT in a scratch folder holding
DATA_DIR as data/. Both must end with 0 and write the same files, byte for byte. Chromium is the one named by
VANTEL_CHROMIUM, else the first of chromium or chromium-browser on PATH.
"""
import argparse
import base64
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

TIMEOUT_S = 120
HERE = Path(__file__).resolve().parent


def find_chromium():
    named = os.environ.get("VANTEL_CHROMIUM")
    found = shutil.which(named) if named else shutil.which("chromium") or shutil.which("chromium-browser")
    if not found:
        sys.exit("no Chromium: set VANTEL_CHROMIUM or put chromium on PATH")
    return found


def run_native(game, data, script, clock, scratch):
    folder = scratch / "native"
    folder.mkdir()
    (folder / "data").symlink_to(Path(data).resolve())
    env = dict(os.environ, VANTEL_HOST="headless", VANTEL_INPUT=str(Path(script).resolve()), VANTEL_CLOCK=clock)
    code = subprocess.run([str(Path(game).resolve())], cwd=folder, env=env, timeout=TIMEOUT_S).returncode
    files = {p.name: p.read_bytes() for p in folder.iterdir() if p.is_file() and not p.is_symlink()}
    return code, files


def stop(process):
    """Ends a process this test started, with whatever it started in its own session."""
    if process.poll() is None:
        os.killpg(process.pid, signal.SIGTERM)
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()


def run_browser(web_dir, page, script, driver, clock, scratch):
    report = scratch / "report.json"
    served = Path(driver or script)
    served_name = "test-" + served.name
    server = subprocess.Popen(
        [sys.executable, str(HERE / "page_server.py"), str(web_dir), str(report), f"{served_name}={served.resolve()}"],
        stdout=subprocess.PIPE, text=True, start_new_session=True)
    browser = None
    try:
        port = int(server.stdout.readline())
        settings = f"clock={clock}&report=report"
        if driver:
            address = f"http://127.0.0.1:{port}/{served_name}?page={page}&{settings}"
        else:
            address = f"http://127.0.0.1:{port}/{page}?input={served_name}&{settings}"
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", f"--user-data-dir={scratch / 'profile'}",
                 "--window-size=800,600", "--enable-logging=stderr", "--v=0"]
        # Chromium's sandbox refuses to start as root; any other user keeps it.
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        with open(scratch / "browser.log", "w") as log:
            browser = subprocess.Popen([find_chromium(), *flags, address], stdout=log, stderr=subprocess.STDOUT,
                                       start_new_session=True)
            deadline = time.monotonic() + TIMEOUT_S
            while not report.exists():
                if time.monotonic() > deadline or browser.poll() is not None:
                    console = [line for line in (scratch / "browser.log").read_text().splitlines() if "CONSOLE" in line]
                    sys.exit(f"no report from the page at {address}; its console:\n" + "\n".join(console[-20:]))
                time.sleep(0.1)
    finally:
        if browser:
            stop(browser)
        stop(server)
    answer = json.loads(report.read_text())
    return answer["exit"], {name: base64.b64decode(text) for name, text in answer["files"].items()}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--clock", default="frame:16")
    parser.add_argument("--driver")
    for name in ("web_dir", "page", "game", "data", "script"):
        parser.add_argument(name)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="vantel-browser-") as temp:
        scratch = Path(temp)
        native_code, native = run_native(args.game, args.data, args.script, args.clock, scratch)
        browser_code, browser = run_browser(args.web_dir, args.page, args.script, args.driver, args.clock, scratch)
        faults = []
        if native_code != 0:
            faults.append(f"the native game ended with {native_code}")
        if browser_code != 0:
            faults.append(f"the page ended with {browser_code}")
        if sorted(native) != sorted(browser):
            faults.append(f"files written: native {sorted(native)}, browser {sorted(browser)}")
        kept = Path(tempfile.mkdtemp(prefix="vantel-browser-shots-"))
        for name in sorted(set(native) & set(browser)):
            if native[name] != browser[name]:
                (kept / name).write_bytes(browser[name])
                faults.append(f"{name} differs from the native one ({len(browser[name])} bytes against "
                              f"{len(native[name])}); the browser's is in {kept}")
        if not any(kept.iterdir()):
            kept.rmdir()
        if faults:
            sys.exit("\n".join(faults))
        print(f"the page wrote {len(browser)} files identical to the native ones: {', '.join(sorted(browser))}")


if __name__ == "__main__":
    main()
