#!/usr/bin/env python3
"""Runs the README's game headless with the pointer at (300, 200), holds F12 and presses Esc, then checks the
screenshot: the blue screen, the sprite under the pointer and the white text line.

Usage: run_readme_game.py <executable> <folder holding button.bmp> <work folder>
"""
import pathlib
import shutil
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "examples"))
from headless_game import Picture, close, pointer_script, run_headless  # noqa: E402

BLUE = (0, 0, 255)
SCRIPT = pointer_script(300, 200)


def faults_of(shot):
    faults = []
    for x, y in ((700, 500), (299, 199), (316, 216)):
        if not close(shot.pixel(x, y), BLUE):
            faults.append(f"pixel ({x}, {y}) is {shot.pixel(x, y)}, expected the blue background")
    if close(shot.pixel(308, 208), BLUE):
        faults.append("no sprite under the pointer at (300, 200)")
    if not any(close(shot.pixel(x, y), (255, 255, 255)) for y in range(20, 44) for x in range(20, 200)):
        faults.append("no white text line at the top left")
    return faults


def main():
    executable, data, work = (pathlib.Path(a) for a in sys.argv[1:4])
    if work.exists():
        shutil.rmtree(work)
    (work / "data").mkdir(parents=True)
    shutil.copy(data / "button.bmp", work / "data")
    done = run_headless(executable, work, SCRIPT)
    if done.returncode != 0 or not (work / "screen.bmp").exists():
        print(f"the game exited with {done.returncode} and wrote {'a' if (work / 'screen.bmp').exists() else 'no'}"
              f" screenshot\n{done.stderr}")
        return 1
    faults = faults_of(Picture(work / "screen.bmp"))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
