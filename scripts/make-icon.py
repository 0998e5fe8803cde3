#!/usr/bin/env python3
"""Writes platform/win32/resources/game.ico: the game's 32 x 32, 16-colour window icon.

The picture: a navy tile with rounded, transparent corners, a yellow rim and a white "V".
Run it again after changing the design and commit the .ico it writes; the build embeds that file.
"""
import math
import pathlib
import struct

SIZE = 32
# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
NAVY, YELLOW, WHITE = 4, 11, 15
CORNER_RADIUS = 7
RIM = 2
STROKE_HALF_WIDTH = 2.2
V_STROKES = [((9.0, 7.0), (16.0, 25.0)), ((23.0, 7.0), (16.0, 25.0))]


def distance_to_segment(px, py, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def distance_outside_tile(x, y):
    """How far the pixel centre lies outside the rounded square (negative inside)."""
    cx = min(max(x + 0.5, CORNER_RADIUS), SIZE - CORNER_RADIUS)
    cy = min(max(y + 0.5, CORNER_RADIUS), SIZE - CORNER_RADIUS)
    return math.hypot(x + 0.5 - cx, y + 0.5 - cy) - CORNER_RADIUS


def pixel(x, y):
    """Palette index and transparency of one pixel."""
    outside = distance_outside_tile(x, y)
    if outside > 0:
        return 0, True
    if outside > -RIM:
        return YELLOW, False
    if any(distance_to_segment(x + 0.5, y + 0.5, a, b) <= STROKE_HALF_WIDTH for a, b in V_STROKES):
        return WHITE, False
    return NAVY, False


def image_bytes():
    pixels = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    color_rows, mask_rows = [], []
    for row in reversed(pixels):  # bitmaps are stored bottom-up
        color_rows.append(bytes((row[x][0] << 4) | row[x + 1][0] for x in range(0, SIZE, 2)))
        bits = 0
        for index, transparent in row:
            bits = (bits << 1) | int(transparent)
        mask_rows.append(bits.to_bytes(SIZE // 8, "big"))  # 32 bits: already a 4-byte row
    return header + palette + b"".join(color_rows) + b"".join(mask_rows)


def main():
    image = image_bytes()
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    out = pathlib.Path(__file__).resolve().parent.parent / "platform/win32/resources/game.ico"
    out.write_bytes(directory + entry + image)
    print(f"wrote {out} ({6 + 16 + len(image)} bytes)")


if __name__ == "__main__":
    main()
