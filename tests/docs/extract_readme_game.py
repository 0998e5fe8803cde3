#!/usr/bin/env python3
"""Writes the README's opening game, its first C++ block, to a source file for the build to compile.

Usage: extract_readme_game.py <README.md> <output.cpp>
"""
import pathlib
import re
import sys


def main():
    readme, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    block = re.search(r"^```cpp\n(.*?)^```$", readme.read_text(), re.MULTILINE | re.DOTALL)
    if block is None:
        sys.exit(f"{readme} has no ```cpp block")
    output.write_text(f"// The first C++ block of {readme.name}, extracted by the build; edit the README instead.\n"
                      + block.group(1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
