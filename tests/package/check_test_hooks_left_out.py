#!/usr/bin/env python3
"""The installed library defines none of the test hooks.

  check_test_hooks_left_out.py <nm> <installed library> <test hooks library>

Every function and variable that the test hooks library defines must be undefined in the installed library, and
the test hooks library must define some, so that the check cannot pass by reading nothing.
"""
import subprocess
import sys

STRONG = set("TDBR")  # text, data, zeroed data, read-only data; weak and inline copies are left out


def defined(nm, library):
    listing = subprocess.run([nm, "-C", "-g", "--defined-only", library], capture_output=True, text=True, check=True)
    symbols = set()
    for line in listing.stdout.splitlines():
        fields = line.split(" ", 2)
        if len(fields) == 3 and fields[1] in STRONG:
            symbols.add(fields[2])
    return symbols


def main(nm, installed, hooks):
    hook_symbols = defined(nm, hooks)
    if not hook_symbols:
        raise SystemExit(f"{hooks} defines no symbols; the check would prove nothing")
    shipped = defined(nm, installed) & hook_symbols
    leaked = shipped | {s for s in defined(nm, installed) if s.startswith("testhooks::")}
    if leaked:
        raise SystemExit(f"{installed} defines test hooks:\n  " + "\n  ".join(sorted(leaked)))
    print(f"{installed}: none of the {len(hook_symbols)} test hook symbols")


if __name__ == "__main__":
    main(*sys.argv[1:4])
