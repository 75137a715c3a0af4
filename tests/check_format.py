#!/usr/bin/env python3
"""Every C++ file of the tree is formatted as .clang-format says.

Usage: check_format.py <source folder> [clang-format program]
Prints each file whose formatting differs; fails when one does or the formatter is missing.
"""
import concurrent.futures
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
    paths = []
    for folder in FOLDERS:
        for root, dirs, names in os.walk(os.path.join(source, folder)):
            dirs[:] = sorted(d for d in dirs if not d.startswith("build"))
            paths += [os.path.join(root, n) for n in sorted(names) if n.endswith(SUFFIXES)]

    def check(batch):
        # One formatter run checks a batch of files; it names each file that differs.
        run = subprocess.run([program, "--style=file", "--dry-run", "-Werror", *batch], capture_output=True)
        found = {p for p in batch if f"{p}:" in run.stderr.decode("utf-8", "replace")}
        if run.returncode != 0 and not found:  # failed without naming a file: check one by one
            found = {p for p in batch
                     if subprocess.run([program, "--style=file", "--dry-run", "-Werror", p],
                                       capture_output=True).returncode != 0}
        return found

    batches = [paths[i:i + 40] for i in range(0, len(paths), 40)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        bad = sorted(os.path.relpath(p, source) for found in pool.map(check, batches) for p in found)
    checked = len(paths)
    for path in bad:
        print(f"not formatted: {path}  (clang-format -i {path})")
    print(f"{checked} files checked, {len(bad)} not formatted")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
