#!/usr/bin/env python3
"""A game's page in headless Chromium against the native game on the headless host, playing the same input.

Usage: browser_replay_test.py [--clock frame:<ms>] [--driver HTML] WEB_DIR PAGE NATIVE_GAME DATA_DIR SCRIPT

The page is served from WEB_DIR by a server of the test's own on 127.0.0.1. Without a driver it is opened as
PAGE?input=<SCRIPT>&clock=<ms>, so the script plays on the headless host inside the page. With one, the driver
page is opened instead, with ?page=PAGE&clock=<ms>: it runs the game on the browser's own SDL host and plays its
input as browser events, and SCRIPT must be the same input as a script. The native game runs SCRIPT in a scratch
folder holding DATA_DIR as data/. Both must end with 0 and write the same files, byte for byte.
"""
import argparse
import os
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
from page_run import TIMEOUT_S, open_page  # noqa: E402


def run_native(game, data, script, clock, scratch):
    folder = scratch / "native"
    folder.mkdir()
    (folder / "data").symlink_to(Path(data).resolve())
    env = dict(os.environ, VANTEL_HOST="headless", VANTEL_INPUT=str(Path(script).resolve()), VANTEL_CLOCK=clock)
    code = subprocess.run([str(Path(game).resolve())], cwd=folder, env=env, timeout=TIMEOUT_S).returncode
    files = {p.name: p.read_bytes() for p in folder.iterdir() if p.is_file() and not p.is_symlink()}
    return code, files


def run_browser(web_dir, page, script, driver, clock):
    if driver:
        served = [driver, Path(__file__).resolve().parent / "driver.js"]
        report = open_page(web_dir, f"{Path(driver).name}?page={page}&clock={clock}", served=served)
    else:
        report = open_page(web_dir, f"{page}?input={Path(script).name}&clock={clock}", served=[script])
    return report.exit, report.files


def compare(native_code, native, browser_code, browser):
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
    return faults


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
        browser_code, browser = run_browser(args.web_dir, args.page, args.script, args.driver, args.clock)
    faults = compare(native_code, native, browser_code, browser)
    if faults:
        sys.exit("\n".join(faults))
    print(f"the page wrote {len(browser)} files identical to the native ones: {', '.join(sorted(browser))}")


if __name__ == "__main__":
    main()
