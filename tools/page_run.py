#!/usr/bin/env python3
"""Runs a game's page in headless Chromium from a server of its own on 127.0.0.1, and reads back its report.

Usage: vantel-page-run [--serve FILE]... [--browser-flag FLAG]... [--out DIR] [--timeout S] WEB_DIR ADDRESS

WEB_DIR is served, with each --serve file by its own name; ADDRESS is the page and its settings, such as
vantel-demo.html?input=demo.txt&clock=frame:16. The page, opened with &report= added, posts its exit code, the
time from the game's start to its end, and every file the game wrote, when the game ends. Those files go into
--out; the last line printed says how the page ended, and the exit code is 0 only when the game's was.
Chromium is the one named by VANTEL_CHROMIUM, else the first of chromium or chromium-browser on PATH.
"""
import argparse
import base64
import http.server
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

TIMEOUT_S = 120
REPORT_PATH = "vantel-page-report"


class PageReport:
    """What the page posted: its exit code (a number, or the abort's text), the run's milliseconds, the files."""

    def __init__(self, body):
        answer = json.loads(body)
        self.exit = answer["exit"]
        self.ms = float(answer.get("ms", 0))
        self.files = {name: base64.b64decode(text) for name, text in answer["files"].items()}


def find_chromium():
    named = os.environ.get("VANTEL_CHROMIUM")
    found = shutil.which(named) if named else shutil.which("chromium") or shutil.which("chromium-browser")
    if not found:
        sys.exit("no Chromium: set VANTEL_CHROMIUM or put chromium on PATH")
    return found


def start_server(root, served):
    """Serves root and the served files (name to path) on a free port; the page's POST sets the returned box."""
    posted = {"body": None, "done": threading.Event()}

    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=str(root), **kwargs)

        def translate_path(self, path):
            name = path.split("?", 1)[0].lstrip("/")
            return served.get(name) or super().translate_path(path)

        def do_POST(self):
            body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
            self.send_response(204)
            self.end_headers()
            if self.path.split("?", 1)[0] == "/" + REPORT_PATH and not posted["done"].is_set():
                posted["body"] = body
                posted["done"].set()

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, posted


def stop(process):
    """Ends the browser this runner started, with whatever it started in its own session."""
    if process.poll() is None:
        os.killpg(process.pid, signal.SIGTERM)
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()


def browser_command(url, profile, browser_flags):
    flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", f"--user-data-dir={profile}", "--window-size=800,600",
             "--enable-logging=stderr", "--v=0", *browser_flags]
    # Chromium's sandbox refuses to start as root; any other user keeps it.
    if os.geteuid() == 0:
        flags.append("--no-sandbox")
    return [find_chromium(), *flags, url]


def open_page(web_dir, address, served=(), browser_flags=(), timeout=TIMEOUT_S):
    """Serves web_dir, with each served file by its name, opens address on it and returns the PageReport."""
    extras = {Path(path).name: str(Path(path).resolve()) for path in served}
    server, posted = start_server(web_dir, extras)
    with tempfile.TemporaryDirectory(prefix="vantel-page-") as temp:
        log_path = Path(temp) / "browser.log"
        joiner = "&" if "?" in address else "?"
        url = f"http://127.0.0.1:{server.server_address[1]}/{address}{joiner}report={REPORT_PATH}"
        browser = None
        try:
            with open(log_path, "w") as log:
                browser = subprocess.Popen(browser_command(url, Path(temp) / "profile", browser_flags), stdout=log,
                                           stderr=subprocess.STDOUT, start_new_session=True)
                deadline = time.monotonic() + timeout
                while not posted["done"].wait(0.1) and browser.poll() is None and time.monotonic() < deadline:
                    pass
        finally:
            if browser:
                stop(browser)
            server.shutdown()
            server.server_close()
        if posted["body"] is None:
            console = [line for line in log_path.read_text().splitlines() if "CONSOLE" in line]
            sys.exit(f"no report from the page at {url}; its console:\n" + "\n".join(console[-20:]))
    return PageReport(posted["body"])


def write_files(files, out):
    """Writes the page's files into out; a name that is no plain file name is refused."""
    out.mkdir(parents=True, exist_ok=True)
    for name, data in files.items():
        if name in ("", ".", "..") or "/" in name or "\\" in name:
            sys.exit(f"the page reported a file named {name!r}, which is no plain file name")
        (out / name).write_bytes(data)


def main():
    parser = argparse.ArgumentParser(description="Runs a game's page in headless Chromium and reads its report.")
    parser.add_argument("--serve", action="append", default=[], help="a file served by its name")
    parser.add_argument("--browser-flag", action="append", default=[], help="a flag for Chromium")
    parser.add_argument("--out", type=Path, help="the folder the files the game wrote go into")
    parser.add_argument("--timeout", type=float, default=TIMEOUT_S, help="seconds to wait for the report")
    parser.add_argument("web_dir", type=Path)
    parser.add_argument("address")
    args = parser.parse_args()
    report = open_page(args.web_dir, args.address, args.serve, args.browser_flag, args.timeout)
    if args.out:
        write_files(report.files, args.out)
    print(f"{args.address}: the page ended with {report.exit} after {report.ms:.1f} ms, writing "
          f"{len(report.files)} files")
    sys.exit(0 if report.exit == 0 else 1)


if __name__ == "__main__":
    main()
