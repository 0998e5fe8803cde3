#!/usr/bin/env python3
"""Writes the seed corpus of the bitmap fuzz target into fuzz/corpus/bitmap/.

good-*.bmp are well-formed files the loader must accept; bad-*.bmp are malformed ones it must refuse: each
truncated at a header boundary, or with one field made wrong. The bitmap tests load every one of them, so
names matter: a bad- file that loads is a failure. Only the standard library is used.
"""

import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "bitmap")
WIDTH, HEIGHT = 5, 3


def bitmap(bit_count, height=HEIGHT, colors_used=0, table=None, masks=b"", compression=0, info_size=40):
    """A well-formed file of WIDTH x |height| pixels with every byte of the picture distinct-ish."""
    row = (WIDTH * bit_count + 31) // 32 * 4
    pixels = bytes((7 * i + 3) % 256 for i in range(row * abs(height)))
    if table is None:
        table = b"" if bit_count > 8 else bytes(i % 256 for i in range(4 * (colors_used or 256)))
    info = struct.pack("<IiiHHIIiiII", info_size, WIDTH, height, 1, bit_count, compression, len(pixels), 0, 0,
                       colors_used, 0)
    info += bytes(info_size - 40)
    offset = 14 + len(info) + len(masks) + len(table)
    return struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset) + info + masks + table + pixels


def put(data, at, fmt, value):
    return data[:at] + struct.pack(fmt, value) + data[at + struct.calcsize(fmt):]


MASKS_565 = struct.pack("<III", 0xF800, 0x07E0, 0x001F)

GOOD = {
    "good-8-full-table": bitmap(8),
    "good-8-table16": bitmap(8, colors_used=16),
    "good-8-topdown": bitmap(8, height=-HEIGHT),
    "good-16-rgb": bitmap(16),
    "good-16-bitfields40": bitmap(16, masks=MASKS_565, compression=3),
    "good-16-v5": bitmap(16, compression=3, info_size=124),
    "good-24": bitmap(24),
    "good-24-v4": bitmap(24, info_size=108),
    "good-32": bitmap(32),
    "good-32-topdown": bitmap(32, height=-HEIGHT),
}
# The 124-byte header's masks live inside it, at offset 54.
GOOD["good-16-v5"] = GOOD["good-16-v5"][:54] + MASKS_565 + GOOD["good-16-v5"][66:]


def truncations(name, data, cuts):
    return {f"bad-{name}-cut{cut}": data[:cut] for cut in cuts}


def bad_files():
    b24, b8 = GOOD["good-24"], GOOD["good-8-full-table"]
    bad = {}
    # Every header boundary of the file header and the 40-byte info header, the colour table, the pixels.
    bad.update(truncations("24", b24, [0, 1, 2, 6, 8, 10, 14, 18, 22, 26, 28, 30, 34, 38, 42, 46, 50, 53, 54,
                                       len(b24) - 1]))
    bad.update(truncations("8", b8, [54, 55, 1077, 1078, len(b8) - 1]))
    bad.update(truncations("16-v5", GOOD["good-16-v5"], [54, 66, 137, 138]))
    fields = {
        "bitcount0": (28, "<H", 0), "bitcount1": (28, "<H", 1), "bitcount4": (28, "<H", 4),
        "bitcount15": (28, "<H", 15), "bitcount48": (28, "<H", 48),
        "width0": (18, "<i", 0), "width-1": (18, "<i", -1), "width16385": (18, "<i", 16385),
        "width-max": (18, "<i", 0x7FFFFFFF), "width-min": (18, "<i", -0x80000000),
        "height0": (22, "<i", 0), "height-min": (22, "<i", -0x80000000), "height16385": (22, "<i", 16385),
        "height-16385": (22, "<i", -16385), "height4": (22, "<i", HEIGHT + 1),
        "infosize0": (14, "<I", 0), "infosize12": (14, "<I", 12), "infosize39": (14, "<I", 39),
        "infosize41": (14, "<I", 41), "infosize64": (14, "<I", 64), "infosize-max": (14, "<I", 0xFFFFFFFF),
        "offbits0": (10, "<I", 0), "offbits53": (10, "<I", 53), "offbits-past-end": (10, "<I", len(b24)),
        "offbits-max": (10, "<I", 0xFFFFFFFF), "offbits-rows-short": (10, "<I", 55),
    }
    for name, (at, fmt, value) in fields.items():
        bad[f"bad-24-{name}"] = put(b24, at, fmt, value)
    # Sizes whose products overflow 32 bits, in a file far too short for them.
    big = put(put(put(b24, 18, "<i", 16384), 22, "<i", 16384), 28, "<H", 32)
    bad["bad-32-16384-square-short"] = big
    bad["bad-8-colorsused257"] = put(b8, 46, "<I", 257)
    bad["bad-8-colorsused-max"] = put(b8, 46, "<I", 0xFFFFFFFF)
    bad["bad-8-offbits-in-table"] = put(b8, 10, "<I", 1000)
    short = GOOD["good-8-table16"]
    bad["bad-8-table16-offbits-in-table"] = put(short, 10, "<I", 54 + 60)
    bad["bad-16-bitfields40-offbits-on-masks"] = put(GOOD["good-16-bitfields40"], 10, "<I", 54)
    bad["bad-24-v4-offbits-in-header"] = put(GOOD["good-24-v4"], 10, "<I", 100)
    return bad


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in {**GOOD, **bad_files()}.items():
        with open(os.path.join(OUT, name + ".bmp"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
