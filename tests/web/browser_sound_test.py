#!/usr/bin/env python3
"""Sound in a browser plays in real time whether or not the page's audio runs: the sound clock game's tenth of a
second, played as it starts, ends after 0.1 s to 1 s, both before any click (the audio waits for one, and SDL
pulls nothing) and with the browser's autoplay allowed (SDL's browser audio pulls).

Usage: browser_sound_test.py WEB_DIR PAGE
"""
import sys
import tempfile
from pathlib import Path

from browser_page import open_page

RUNS = {
    "before any click": [],
    "with the page's audio running": ["--autoplay-policy=no-user-gesture-required"],
}


def main():
    web_dir, page = sys.argv[1:3]
    faults = []
    for name, flags in RUNS.items():
        with tempfile.TemporaryDirectory(prefix="vantel-browser-") as temp:
            code, files = open_page(web_dir, f"{page}?", Path(temp), browser_flags=flags)
        said = files.get("sound.txt", b"nothing\n").decode().strip()
        print(f"{name}: the page ended with {code}; played for (ms): {said}")
        if code != 0 or not said.isdigit() or not 100 <= int(said) <= 1000:
            faults.append(name)
    if faults:
        sys.exit("the sound did not play in real time " + " nor ".join(faults))


if __name__ == "__main__":
    main()
