#!/usr/bin/env python3
"""The viewer switch is used only where the build compiles a source twice: no header uses it (a
header that did would give the shared objects two meanings), and every source that uses it is in
the switched list the build was configured with (a stale list would give the viewer the full
program's object).

Usage: check_viewer_split.py <source folder> <switched-sources list> win32|native <folder> ...
"""
import os
import re
import sys

SWITCH = re.compile(r"\bQUIL_VIEWER\b")


def uses_switch(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return bool(SWITCH.search(f.read()))


def main():
    source, listed_file = sys.argv[1], sys.argv[2]
    other = "_native.cpp" if sys.argv[3] == "win32" else "_win32.cpp"  # not in this build
    folders = sys.argv[4:]
    with open(listed_file, encoding="utf-8") as f:
        listed = {os.path.normpath(line.strip()) for line in f if line.strip()}
    faults = 0
    checked = 0
    for folder in folders:
        top = os.path.join(source, folder)
        if not os.path.isdir(top):
            continue
        for name in sorted(os.listdir(top)):
            path = os.path.normpath(os.path.join(top, name))
            if not name.endswith((".h", ".cpp")) or name.endswith("_main_win32.cpp"):
                continue
            checked += 1
            if not uses_switch(path):
                continue
            if name.endswith(".h"):
                print("FAIL: %s/%s uses the viewer switch (headers never do)" % (folder, name))
                faults += 1
            elif path not in listed and not name.endswith(other):
                print("FAIL: %s/%s uses the viewer switch but is not compiled twice "
                      "(configure the build again)" % (folder, name))
                faults += 1
    print("%d files checked, %d switched sources listed" % (checked, len(listed)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
