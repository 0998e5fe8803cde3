#!/usr/bin/env python3
"""A game's page stays small enough to load quickly: its four files together under 5 MB before compression.

Usage: page_size_test.py WEB_DIR GAME
"""
import sys
from pathlib import Path

LIMIT = 5 * 1000 * 1000
SUFFIXES = (".html", ".js", ".wasm", ".data")


def main():
    web_dir, game = Path(sys.argv[1]), sys.argv[2]
    files = [web_dir / (game + suffix) for suffix in SUFFIXES]
    missing = [str(f) for f in files if not f.is_file()]
    if missing:
        sys.exit(f"the page lacks {', '.join(missing)}")
    sizes = {f.name: f.stat().st_size for f in files}
    total = sum(sizes.values())
    print(", ".join(f"{name} {size} bytes" for name, size in sizes.items()) + f": {total} bytes in all")
    if total >= LIMIT:
        sys.exit(f"the page is {total} bytes, not under {LIMIT}")


if __name__ == "__main__":
    main()
