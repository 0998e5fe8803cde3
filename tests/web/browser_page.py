"""Opening a game's page in headless Chromium from a server of the test's own, and reading back what it reports.

The page, opened with &report=report, posts its exit code and every file the game wrote when the game ends.
Chromium is the one named by VANTEL_CHROMIUM, else the first of chromium or chromium-browser on PATH.
"""
import base64
import json
import os
import shutil
import signal
import subprocess
import sys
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


def stop(process):
    """Ends a process this test started, with whatever it started in its own session."""
    if process.poll() is None:
        os.killpg(process.pid, signal.SIGTERM)
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()


def open_page(web_dir, address, scratch, served=(), browser_flags=()):
    """Serves web_dir, with each served file by its name, and opens address (a path and settings) on it.

    Returns the page's exit code and the files the game wrote, name to bytes, once it reports."""
    report = scratch / "report.json"
    extras = [f"{Path(path).name}={Path(path).resolve()}" for path in served]
    server = subprocess.Popen([sys.executable, str(HERE / "page_server.py"), str(web_dir), str(report), *extras],
                              stdout=subprocess.PIPE, text=True, start_new_session=True)
    browser = None
    try:
        port = int(server.stdout.readline())
        address = f"http://127.0.0.1:{port}/{address}&report=report"
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", f"--user-data-dir={scratch / 'profile'}",
                 "--window-size=800,600", "--enable-logging=stderr", "--v=0", *browser_flags]
        # Chromium's sandbox refuses to start as root; any other user keeps it.
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        log_path = scratch / "browser.log"
        with open(log_path, "w") as log:
            browser = subprocess.Popen([find_chromium(), *flags, address], stdout=log, stderr=subprocess.STDOUT,
                                       start_new_session=True)
            deadline = time.monotonic() + TIMEOUT_S
            while not report.exists():
                if time.monotonic() > deadline or browser.poll() is not None:
                    console = [line for line in log_path.read_text().splitlines() if "CONSOLE" in line]
                    sys.exit(f"no report from the page at {address}; its console:\n" + "\n".join(console[-20:]))
                time.sleep(0.1)
    finally:
        if browser:
            stop(browser)
        stop(server)
    answer = json.loads(report.read_text())
    return answer["exit"], {name: base64.b64decode(text) for name, text in answer["files"].items()}
