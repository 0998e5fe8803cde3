#!/usr/bin/env python3
"""Checks the demonstration frame the real-window test captured, with the pointer at x = 100.

screen.bmp (the game's 16-bit screenshot) must show the marker sprite at (178, 151) and (613, 151), the two
white lines pixel for pixel, and blue everywhere else below the counter line; the X screenshot of the window
must show the same frame scaled into the fitted rectangle. Only the standard library is used.
Arguments: screen.bmp window.ppm button.bmp fit_x fit_y fit_w fit_h
"""

import struct
import sys

WIDTH, HEIGHT = 800, 600
MARKERS = [(178, 151), (613, 151)]
MARKER = 16
BLUE, WHITE = 0x001F, 0xFFFF
# The counter line's rows change from frame to frame with the rate; they are not compared.
BELOW_COUNTER = 60


def fail(message):
    print("check_demo_frame: " + message, file=sys.stderr)
    sys.exit(1)


def read_screenshot(path):
    data = open(path, "rb").read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if (width, height, bits, compression, offset) != (WIDTH, HEIGHT, 16, 3, 66):
        fail(f"screen.bmp is {width} x {height} at {bits} bits, compression {compression}, pixels at {offset}")
    if struct.unpack_from("<III", data, 54) != (0xF800, 0x07E0, 0x001F):
        fail("screen.bmp lacks the 5-6-5 masks")
    rows = [struct.unpack_from(f"<{WIDTH}H", data, offset + 2 * WIDTH * (HEIGHT - 1 - y)) for y in range(HEIGHT)]
    return rows


def read_marker(path):
    """The sprite's top-left 16 x 16 in 5-6-5, None where it is magenta (24 bits, bottom-up)."""
    data = open(path, "rb").read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    if bits != 24:
        fail("button.bmp is not a 24-bit file")
    row = (width * 3 + 3) // 4 * 4
    marker = []
    for y in range(MARKER):
        line = []
        for x in range(MARKER):
            b, g, r = data[offset + (height - 1 - y) * row + 3 * x: offset + (height - 1 - y) * row + 3 * x + 3]
            line.append(None if (r, g, b) == (255, 0, 255) else (r >> 3) << 11 | (g >> 2) << 5 | b >> 3)
        marker.append(line)
    return marker


def read_ppm(path):
    data = open(path, "rb").read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    if fields[0] != b"P6" or fields[3] != b"255":
        fail("the X screenshot is not an 8-bit PPM")
    return int(fields[1]), int(fields[2]), data[at + 1:]


def line_pixels(x1, y1, x2, y2):
    """The game's Bresenham walk: the minor axis steps only when the error term is strictly positive."""
    dx, dy = abs(x2 - x1), abs(y2 - y1)
    sx, sy = (-1 if x2 < x1 else 1), (-1 if y2 < y1 else 1)
    major, minor, along_x = (dx, dy, True) if dy <= dx else (dy, dx, False)
    x, y, d = x1, y1, 2 * minor - major
    pixels = {(x, y)}
    for _ in range(major):
        step = d > 0
        d += 2 * (minor - major) if step else 2 * minor
        x += sx if along_x or step else 0
        y += sy if not along_x or step else 0
        pixels.add((x, y))
    return pixels


def in_marker(x, y):
    return any(mx <= x < mx + MARKER and my <= y < my + MARKER for mx, my in MARKERS)


def check_screenshot(rows, marker):
    for mx, my in MARKERS:
        for j in range(MARKER):
            for i in range(MARKER):
                want = marker[j][i]
                if want is not None and rows[my + j][mx + i] != want:
                    fail(f"marker pixel ({i}, {j}) at ({mx + i}, {my + j}) is {rows[my + j][mx + i]:#06x}, "
                         f"expected {want:#06x}")
    lines = line_pixels(100, 100, 700, 500) | line_pixels(700, 100, 100, 500)
    for y in range(BELOW_COUNTER, HEIGHT):
        for x in range(WIDTH):
            if in_marker(x, y):
                continue
            want = WHITE if (x, y) in lines else BLUE
            if rows[y][x] != want:
                fail(f"screen.bmp pixel ({x}, {y}) is {rows[y][x]:#06x}, expected {want:#06x}")


def widen(pixel):
    r, g, b = pixel >> 11, (pixel >> 5) & 63, pixel & 31
    return (r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2)


def check_window(rows, ppm, fit):
    width, height, rgb = ppm
    fit_x, fit_y, fit_w, fit_h = fit
    if fit_x + fit_w > width or fit_y + fit_h > height:
        fail(f"the X screenshot is {width} x {height}, smaller than the picture's place")
    wrong = 0
    # Each window pixel shows the game pixel under its centre.
    for wy in range(fit_y, fit_y + fit_h):
        py = (2 * (wy - fit_y) + 1) * HEIGHT // (2 * fit_h)
        if py < BELOW_COUNTER:
            continue
        for wx in range(fit_x, fit_x + fit_w):
            px = (2 * (wx - fit_x) + 1) * WIDTH // (2 * fit_w)
            want = widen(rows[py][px])
            at = 3 * (wy * width + wx)
            got = tuple(rgb[at:at + 3])
            if max(abs(a - b) for a, b in zip(got, want)) > 8:
                wrong += 1
                if wrong == 1:
                    first = f"window pixel ({wx}, {wy}) shows {got}, the frame's ({px}, {py}) is {want}"
    if wrong:
        fail(f"{wrong} window pixels differ from the frame; the first: {first}")


def main():
    if len(sys.argv) != 8:
        fail(__doc__)
    rows = read_screenshot(sys.argv[1])
    check_screenshot(rows, read_marker(sys.argv[3]))
    check_window(rows, read_ppm(sys.argv[2]), tuple(int(v) for v in sys.argv[4:8]))


if __name__ == "__main__":
    main()
