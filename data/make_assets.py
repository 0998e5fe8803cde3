#!/usr/bin/env python3
"""Makes the demonstration game's assets: button.bmp (the marker sprite) and palette.bmp (the 8-bit palette).

Run from anywhere: python3 data/make_assets.py. Only the standard library is used; the files are written
byte by byte in the bitmap layout the framework reads (14-byte file header, 40-byte info header).
"""

import math
import os
import struct

MAGENTA = (255, 0, 255)

# The demonstration colours, in the order the game matches them.
DEMO_COLORS = [
    (15, 15, 15), (255, 255, 255), (0, 0, 255), (200, 0, 0), (0, 255, 0), (251, 103, 4), (255, 255, 40),
    (180, 0, 180), (156, 168, 100), (120, 120, 120), (192, 192, 192), (152, 168, 168), (128, 0, 0),
]
# The palette index of the colour key at 8 bits per pixel.
KEY_INDEX = 254

BUTTON_SIZE = 16
# The face of the button and the light and shade of its bevel.
FACE = (214, 64, 40)
LIGHT = (255, 190, 160)
SHADE = (104, 20, 12)


def bitmap_file(width, height, bit_count, color_table, rows):
    """A bottom-up BI_RGB bitmap; `rows` are the packed pixel rows, top row first."""
    row_bytes = (width * bit_count + 31) // 32 * 4
    pixels = b"".join(row.ljust(row_bytes, b"\0") for row in reversed(rows))
    offset = 14 + 40 + len(color_table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bit_count, 0, len(pixels), 0, 0, 0, 0)
    return header + info + color_table + pixels


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def button_pixel(x, y, pressed):
    """One pixel of a round bevelled button; magenta outside the circle."""
    cx = cy = (BUTTON_SIZE - 1) / 2
    dx, dy = x - cx, y - cy
    r = math.hypot(dx, dy)
    if r > BUTTON_SIZE / 2 - 0.3:
        return MAGENTA
    # Light falls from the top left: the rim is lit there and shaded at the bottom right, the other way
    # round when the button is pressed.
    facing = -(dx + dy) / (r * math.sqrt(2)) if r > 0 else 0.0
    if pressed:
        facing = -facing
    if r > BUTTON_SIZE / 2 - 2.3:
        return mix(SHADE, LIGHT, (facing + 1) / 2)
    face = mix(FACE, LIGHT if facing > 0 else SHADE, abs(facing) * r / (BUTTON_SIZE / 2) * 0.5)
    # A small highlight on the dome.
    if not pressed and math.hypot(dx + 2.5, dy + 2.5) < 1.6:
        return mix(face, (255, 255, 255), 0.6)
    return face


def button_bitmap():
    """32 x 16 at 24 bits: the button on the left (the marker) and pressed on the right."""
    rows = []
    for y in range(BUTTON_SIZE):
        row = bytearray()
        for x in range(2 * BUTTON_SIZE):
            r, g, b = button_pixel(x % BUTTON_SIZE, y, pressed=x >= BUTTON_SIZE)
            row += bytes((b, g, r))
        rows.append(bytes(row))
    return bitmap_file(2 * BUTTON_SIZE, BUTTON_SIZE, 24, b"", rows)


def palette_colors():
    """Black, the demonstration colours, a 6 x 6 x 6 cube, greys, and magenta alone at KEY_INDEX."""
    colors = [(0, 0, 0)] + DEMO_COLORS
    levels = [0, 51, 102, 153, 204, 255]
    cube = [(r, g, b) for r in levels for g in levels for b in levels]
    colors += [c for c in cube if c not in colors and c != MAGENTA]
    grey = 4
    while len(colors) < 255:
        if (grey, grey, grey) not in colors:
            colors.append((grey, grey, grey))
        grey += 8
    return colors[:KEY_INDEX] + [MAGENTA] + colors[KEY_INDEX:]


def palette_bitmap():
    """16 x 16 at 8 bits, each pixel showing its own index."""
    colors = palette_colors()
    assert len(colors) == 256 and colors.count(MAGENTA) == 1 and colors[KEY_INDEX] == MAGENTA
    assert all(c in colors for c in DEMO_COLORS)
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in colors)
    rows = [bytes(range(16 * y, 16 * y + 16)) for y in range(16)]
    return bitmap_file(16, 16, 8, table, rows)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, content in (("button.bmp", button_bitmap()), ("palette.bmp", palette_bitmap())):
        with open(os.path.join(here, name), "wb") as f:
            f.write(content)


if __name__ == "__main__":
    main()
