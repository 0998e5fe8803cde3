#!/usr/bin/env python3
"""Writes the seed corpus of the bitmap fuzz target into fuzz/corpus/bitmap/.

good-*.bmp are well-formed files the loader must accept; bad-*.bmp are malformed ones it must refuse before it
makes a surface: each truncated at a header boundary, or with one field made wrong; undecodable-*.bmp have
well-formed headers whose masks no decoder can use, refused with nothing left behind. The bitmap tests load
every one of them, so names matter: a bad- file that loads is a failure. Only the standard library is used.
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


def core_bitmap(bit_count):
    """A file of WIDTH x HEIGHT pixels with the 12-byte core header and 3-byte colour entries."""
    row = (WIDTH * bit_count + 31) // 32 * 4
    pixels = bytes((7 * i + 3) % 256 for i in range(row * HEIGHT))
    table = bytes(i % 256 for i in range(3 * (1 << bit_count))) if bit_count <= 8 else b""
    info = struct.pack("<IHHHH", 12, WIDTH, HEIGHT, 1, bit_count)
    offset = 14 + len(info) + len(table)
    return struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset) + info + table + pixels


def coded_bitmap(bit_count, stream, image_bytes=None):
    """A run-length coded file of WIDTH x HEIGHT pixels at 4 or 8 bits with a table of 16 entries."""
    table = bytes(i % 256 for i in range(4 * 16))
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, bit_count, 1 if bit_count == 8 else 2,
                       len(stream) if image_bytes is None else image_bytes, 0, 0, 16, 0)
    offset = 14 + len(info) + len(table)
    return struct.pack("<2sIHHI", b"BM", offset + len(stream), 0, 0, offset) + info + table + stream


def masked_bitmap(bit_count, masks, info_size=40):
    """A BI_BITFIELDS file whose masks follow a 40-byte header or sit inside a larger one."""
    packed = struct.pack("<III", *masks)
    if info_size == 40:
        return bitmap(bit_count, masks=packed, compression=3)
    data = bitmap(bit_count, compression=3, info_size=info_size)
    return data[:54] + packed + data[66:]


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
# RLE8: a run, end-of-line, an absolute run of 3 (padded), a delta, end-of-bitmap.
RLE8 = bytes([5, 1, 0, 0, 0, 3, 2, 3, 4, 0, 0, 2, 1, 1, 1, 7, 0, 1])
# RLE4: alternating nibbles, end-of-line, an absolute run of 5 nibbles (padded to a word), end-of-bitmap.
RLE4 = bytes([5, 0x12, 0, 0, 0, 5, 0x34, 0x56, 0x70, 0, 0, 0, 9, 0x89, 0, 1])
GOOD.update({
    "good-1": bitmap(1, colors_used=2),
    "good-4": bitmap(4, colors_used=16),
    "good-4-table5": bitmap(4, colors_used=5),
    "good-8-core": core_bitmap(8),
    "good-24-core": core_bitmap(24),
    "good-1-core": core_bitmap(1),
    "good-24-info64": bitmap(24, info_size=64),
    "good-16-info52-444": masked_bitmap(16, (0x0F00, 0x00F0, 0x000F), 52),
    "good-32-info56-red-top": masked_bitmap(32, (0xFF000000, 0x00FF0000, 0x0000FF00), 56),
    "good-16-bitfields40-444": masked_bitmap(16, (0x0F00, 0x00F0, 0x000F)),
    "good-32-bitfields40-101010": masked_bitmap(32, (0x3FF00000, 0x000FFC00, 0x000003FF)),
    "good-rle8": coded_bitmap(8, RLE8),
    "good-rle4": coded_bitmap(4, RLE4),
    "good-rle8-size-past-end": coded_bitmap(8, RLE8, image_bytes=1000),
    "good-rle8-size0": coded_bitmap(8, RLE8, image_bytes=0),
    "good-rle8-runs-past-row-and-top": coded_bitmap(8, bytes([200, 1, 0, 2, 0, 9, 3, 3, 0, 200, 1])),
    "good-24-last-row-unpadded": bitmap(24)[:-1],
})

UNDECODABLE = {
    "undecodable-16-mask-zero": masked_bitmap(16, (0xF800, 0, 0x001F)),
    "undecodable-16-masks-overlap": masked_bitmap(16, (0xF800, 0x0FE0, 0x001F)),
    "undecodable-16-mask-gap": masked_bitmap(16, (0xF800, 0x07E0, 0x0015)),
    "undecodable-16-mask-past-pixel": masked_bitmap(16, (0x1F0000, 0x07E0, 0x001F), 124),
    "undecodable-32-masks-overlap": masked_bitmap(32, (0xFF0000, 0x00FF00, 0x0001FF), 108),
    "undecodable-32-masks-zero": masked_bitmap(32, (0, 0, 0)),
}


def truncations(name, data, cuts):
    return {f"bad-{name}-cut{cut}": data[:cut] for cut in cuts}


def bad_files():
    b24, b8 = GOOD["good-24"], GOOD["good-8-full-table"]
    bad = {}
    # Every header boundary of the file header and the 40-byte info header, the colour table, the pixels.
    bad.update(truncations("24", b24, [0, 1, 2, 6, 8, 10, 14, 18, 22, 26, 28, 30, 34, 38, 42, 46, 50, 53, 54,
                                       len(b24) - 2]))
    bad.update(truncations("8", b8, [54, 55, 1077, 1078, len(b8) - 4]))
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
        "offbits-max": (10, "<I", 0xFFFFFFFF), "offbits-rows-short": (10, "<I", 56),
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
    for compression in (1, 2, 4, 5, 6, 99):
        bad[f"bad-24-compression{compression}"] = put(b24, 30, "<I", compression)
    bad["bad-8-rle4"] = put(b8, 30, "<I", 2)
    bad["bad-rle8-topdown"] = put(GOOD["good-rle8"], 22, "<i", -HEIGHT)
    bad["bad-rle8-no-stream"] = GOOD["good-rle8"][:14 + 40 + 64]
    bad["bad-32-info64-compression3"] = put(put(GOOD["good-24-info64"], 28, "<H", 32), 30, "<I", 3)
    bad["bad-24-core-height0"] = put(GOOD["good-24-core"], 20, "<H", 0)
    bad["bad-24-core-cut"] = GOOD["good-24-core"][:-2]
    bad["bad-4-offbits-in-table"] = put(GOOD["good-4"], 10, "<I", 54 + 60)
    bad["bad-1-cut"] = GOOD["good-1"][:-4]
    return bad


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in {**GOOD, **UNDECODABLE, **bad_files()}.items():
        with open(os.path.join(OUT, name + ".bmp"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
