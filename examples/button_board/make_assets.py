#!/usr/bin/env python3
"""Makes the button board's assets in a data/ folder: sprites.bmp (the target and its tile) and click.wav.

Usage: make_assets.py <folder>. The build runs it; only the standard library is used, and both files are
written byte by byte in the layouts the framework reads: a bottom-up 24-bit bitmap (14-byte file header,
40-byte info header) and a PCM WAV file with the canonical 44-byte header.
"""

import math
import pathlib
import struct
import sys

MAGENTA = (255, 0, 255)
SPRITE_SIZE = 16

# The target's rings, from the centre out, and the tile it sits on when shown zoomed.
RINGS = [(255, 220, 40), (200, 0, 0), (255, 255, 255), (200, 0, 0)]
TILE = (40, 48, 56)

CLICK_RATE = 22050
CLICK_SECONDS = 0.06
CLICK_PITCH_HZ = 1400


def bitmap_file(width, height, rows):
    """A bottom-up 24-bit BI_RGB bitmap; `rows` are lists of (r, g, b), top row first."""
    row_bytes = (width * 3 + 3) // 4 * 4
    pixels = b"".join(bytes(c for r, g, b in row for c in (b, g, r)).ljust(row_bytes, b"\0")
                      for row in reversed(rows))
    offset = 14 + 40
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 0, 0, 0, 0)
    return header + info + pixels


def target_pixel(x, y, outside):
    """One pixel of the round target: rings of equal width, `outside` beyond the outer ring."""
    centre = (SPRITE_SIZE - 1) / 2
    ring = int(math.hypot(x - centre, y - centre) / (SPRITE_SIZE / 2 / len(RINGS)))
    return RINGS[ring] if ring < len(RINGS) else outside


def sprites_bitmap():
    """32 x 16: the target keyed with magenta on the left, on its opaque tile on the right."""
    rows = [[target_pixel(x, y, MAGENTA) for x in range(SPRITE_SIZE)] +
            [target_pixel(x, y, TILE) for x in range(SPRITE_SIZE)] for y in range(SPRITE_SIZE)]
    return bitmap_file(2 * SPRITE_SIZE, SPRITE_SIZE, rows)


def click_wave():
    """A short 16-bit mono tick: a tone that dies away within its 60 ms."""
    frames = int(CLICK_RATE * CLICK_SECONDS)
    samples = [round(20000 * math.exp(-i / (frames / 6)) * math.sin(2 * math.pi * CLICK_PITCH_HZ * i / CLICK_RATE))
               for i in range(frames)]
    data = struct.pack(f"<{frames}h", *samples)
    channels, bits = 1, 16
    block = channels * bits // 8
    fmt = struct.pack("<HHIIHH", 1, channels, CLICK_RATE, CLICK_RATE * block, block, bits)
    return (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt +
            b"data" + struct.pack("<I", len(data)) + data)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_assets.py <folder>")
    folder = pathlib.Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "sprites.bmp").write_bytes(sprites_bitmap())
    (folder / "click.wav").write_bytes(click_wave())


if __name__ == "__main__":
    main()
