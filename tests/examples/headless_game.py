"""Running a built game on the headless host with an input script, and reading the screenshot it leaves.

Shared by the example, package and README tests. The bitmap reader here is independent of the framework's own,
so a screenshot the framework writes wrongly is not read back as right.
"""
import os
import pathlib
import struct
import subprocess


class Picture:
    """A bottom-up or top-down BI_RGB (24 or 32 bits) or BI_BITFIELDS (16 or 32 bits) bitmap file."""

    def __init__(self, path):
        data = pathlib.Path(path).read_bytes()
        if data[:2] != b"BM":
            raise ValueError(f"{path} is not a bitmap file")
        self.offset = struct.unpack_from("<I", data, 10)[0]
        self.width, height, _, self.bits, compression = struct.unpack_from("<iiHHI", data, 18)
        self.bottom_up = height > 0
        self.height = abs(height)
        if compression == 3:
            self.masks = struct.unpack_from("<III", data, 54)
        elif compression == 0 and self.bits in (24, 32):
            self.masks = (0xFF0000, 0x00FF00, 0x0000FF)
        else:
            raise ValueError(f"{path}: {self.bits} bits with compression {compression} is not read here")
        self.row_bytes = (self.width * self.bits + 31) // 32 * 4
        self.data = data

    def pixel(self, x, y):
        """The (red, green, blue) of pixel (x, y), each widened to 0..255."""
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise IndexError(f"pixel ({x}, {y}) is outside the {self.width} x {self.height} picture")
        row = self.height - 1 - y if self.bottom_up else y
        at = self.offset + row * self.row_bytes + x * self.bits // 8
        word = int.from_bytes(self.data[at:at + self.bits // 8], "little")
        return tuple(widen(word, mask) for mask in self.masks)


def widen(word, mask):
    """The field of `word` under `mask`, scaled to 0..255 (its top bits repeated into the low ones)."""
    shift = (mask & -mask).bit_length() - 1
    bits = mask.bit_length() - shift
    value = (word & mask) >> shift
    return (value << (8 - bits)) | (value >> (2 * bits - 8)) if bits < 8 else value >> (bits - 8)


def close(a, b, tolerance=8):
    """Whether two colours agree within what 16-bit pixels lose."""
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def pointer_script(x, y):
    """An input script that puts the pointer at (x, y), holds F12 for two frames, then presses Esc."""
    return f"0 mouse {x} {y}\n3 key F12 down\n5 key F12 up\n6 key Esc down\n"


def run_headless(executable, folder, script, timeout=60):
    """Runs the game in `folder` (its working directory) with the input script; the finished process."""
    folder = pathlib.Path(folder)
    script_path = folder / "input-script.txt"
    script_path.write_text(script)
    screenshot = folder / "screen.bmp"
    if screenshot.exists():
        screenshot.unlink()
    env = dict(os.environ, VANTEL_HOST="headless", VANTEL_INPUT=str(script_path), SDL_VIDEODRIVER="dummy",
               SDL_AUDIODRIVER="dummy")
    return subprocess.run([str(executable)], cwd=folder, env=env, timeout=timeout, capture_output=True, text=True)
