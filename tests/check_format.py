#!/usr/bin/env python3
"""Every C++ file of the tree is formatted as .clang-format says.

Usage: check_format.py <source folder> [clang-format program]
Prints each file whose formatting differs; fails when one does or the formatter is missing.
"""
import os
import shutil
import subprocess
import sys

FOLDERS = ("core", "model", "app", "graphics", "views", "signalling", "elements", "trains",
           "viewer", "resources", "tools", "tests", "bench")
SUFFIXES = (".cpp", ".h")


def main():
    source = os.path.abspath(sys.argv[1])
    program = sys.argv[2] if len(sys.argv) > 2 else "clang-format"
    if not shutil.which(program):
        print(f"{program} not found (scripts/setup.sh installs it)")
        return 1
    bad = []
    checked = 0
    for folder in FOLDERS:
        for root, dirs, names in os.walk(os.path.join(source, folder)):
            dirs[:] = sorted(d for d in dirs if not d.startswith("build"))
            for name in sorted(names):
                if not name.endswith(SUFFIXES):
                    continue
                path = os.path.join(root, name)
                with open(path, "rb") as f:
                    original = f.read()
                formatted = subprocess.run([program, "--style=file", f"--assume-filename={path}"],
                                           input=original, capture_output=True, check=True).stdout
                checked += 1
                if formatted != original:
                    bad.append(os.path.relpath(path, source))
    for path in bad:
        print(f"not formatted: {path}  (clang-format -i {path})")
    print(f"{checked} files checked, {len(bad)} not formatted")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
