#!/usr/bin/env python3
"""Runs the button board headless: clicks the Forest button, types a word, holds F12, presses Esc; then checks
the screenshot for the board's new colour, the lit button, the typed word and the zoomed tile.

Usage: run_button_board.py <executable> <data folder> <work folder>. Positions are the game's layout
(examples/button_board/board.h).
"""
import pathlib
import shutil
import sys

sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
from headless_game import Picture, close, run_headless  # noqa: E402

FOREST = (32, 112, 48)
LIGHT_GREY = (192, 192, 192)
GREY = (120, 120, 120)
WHITE = (255, 255, 255)
NEAR_BLACK = (15, 15, 15)

BOARD = (20, 60, 560, 380)
TEXT_LINE = (20, 456, 560, 44)
ZOOM_PANEL = (600, 60, 180, 180)
SPRITE, ZOOM = 16, 8


def button_box(i):
    return (20 + i * 195, 520, 175, 60)


SCRIPT = """\
# Press and release the Forest button, with the pointer staying on it.
0  mouse 302 550
2  button left down
4  button left up
# One character is taken per frame.
6  char hello
20 key F12 down
22 key F12 up
24 key Esc down
"""


class Checks:
    def __init__(self, shot):
        self.shot = shot
        self.faults = []

    def color(self, what, x, y, expected):
        shown = self.shot.pixel(x, y)
        if not close(shown, expected):
            self.faults.append(f"{what}: pixel ({x}, {y}) is {shown}, expected {expected}")

    def board_and_buttons(self):
        for x, y in ((BOARD[0], BOARD[1]), (BOARD[0] + BOARD[2] - 1, BOARD[1] + BOARD[3] - 1), (300, 100)):
            self.color("board in the clicked colour", x, y, FOREST)
        for i in range(4):
            x, y, w, h = button_box(i)
            self.color(f"button {i} face", x + 5, y + h - 6, LIGHT_GREY if i == 1 else GREY)
            self.color(f"button {i} raised top edge", x + w // 2, y + 1, WHITE)
            self.color(f"button {i} raised bottom edge", x + w // 2, y + h - 2, NEAR_BLACK)

    def typed_word(self):
        x0, y0, w, h = TEXT_LINE
        dark = [(x, y) for y in range(y0 + 4, y0 + h - 4) for x in range(x0 + 4, x0 + w - 4)
                if max(self.shot.pixel(x, y)) < 100]
        if not dark:
            self.faults.append("the text line shows no typed text")
            return
        left = min(x for x, _ in dark)
        right = max(x for x, _ in dark)
        # "hello" in 24-pixel bold is about 50 pixels wide, starting 10 pixels in.
        if not (x0 + 8 <= left <= x0 + 14 and 35 <= right - left <= 90):
            self.faults.append(f"the typed text spans columns {left} to {right}, not one five-letter word")

    def zoomed_tile(self, sprites):
        px, py, pw, ph = ZOOM_PANEL
        size = SPRITE * ZOOM
        left, top = px + (pw - size) // 2, py + (ph - size) // 2
        for j in range(SPRITE):
            for i in range(SPRITE):
                expected = sprites.pixel(SPRITE + i, j)
                for dx, dy in ((0, 0), (ZOOM - 1, ZOOM - 1)):
                    shown = self.shot.pixel(left + i * ZOOM + dx, top + j * ZOOM + dy)
                    if not close(shown, expected):
                        self.faults.append(f"zoomed tile pixel ({i}, {j}) shows {shown} at "
                                           f"({left + i * ZOOM + dx}, {top + j * ZOOM + dy}), expected {expected}")
                        return


def main():
    executable, data, work = (pathlib.Path(a) for a in sys.argv[1:4])
    if work.exists():
        shutil.rmtree(work)
    shutil.copytree(data, work / "data")
    done = run_headless(executable, work, SCRIPT)
    if done.returncode != 0:
        print(f"the game exited with {done.returncode}\n{done.stderr}")
        return 1
    if not (work / "screen.bmp").exists():
        print("F12 wrote no screen.bmp")
        return 1
    shot = Picture(work / "screen.bmp")
    if (shot.width, shot.height) != (800, 600):
        print(f"the screenshot is {shot.width} x {shot.height}, expected 800 x 600")
        return 1
    checks = Checks(shot)
    checks.board_and_buttons()
    checks.typed_word()
    checks.zoomed_tile(Picture(data / "sprites.bmp"))
    for fault in checks.faults:
        print(fault)
    return 1 if checks.faults else 0


if __name__ == "__main__":
    sys.exit(main())
