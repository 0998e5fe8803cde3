#!/usr/bin/env python3
"""Sound in a browser plays in real time whether or not the page's audio runs: the sound clock game's tenth of a
second, played as it starts, ends after 0.1 s to 1 s before any click (the audio waits for one, and SDL pulls
nothing), and with the browser's autoplay allowed (SDL's browser audio pulls) no sooner than the browser's own
buffers ahead of the speaker allow.

Usage: browser_sound_test.py WEB_DIR PAGE
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
from page_run import open_page  # noqa: E402

# Each run: the browser's flags, and the earliest end in ms. A running audio context pulls two or three of SDL's
# 512-frame periods ahead of what is heard, so there the sound's last sample is mixed some 30 ms early.
RUNS = {
    "before any click": ([], 100),
    "with the page's audio running": (["--autoplay-policy=no-user-gesture-required"], 50),
}


def main():
    web_dir, page = sys.argv[1:3]
    faults = []
    for name, (flags, earliest) in RUNS.items():
        report = open_page(web_dir, page, browser_flags=flags)
        said = report.files.get("sound.txt", b"nothing\n").decode().strip()
        print(f"{name}: the page ended with {report.exit}; played for (ms): {said}")
        if report.exit != 0 or not said.isdigit() or not earliest <= int(said) <= 1000:
            faults.append(name)
    if faults:
        sys.exit("the sound did not play in real time " + " nor ".join(faults))


if __name__ == "__main__":
    main()
