#!/usr/bin/env python3
"""Checks the built help file: it exists, and it holds a topic "html/NNNNN.htm" for every topic
the help project lists (the program's help ids), for the fixed topics of the menus and for every
message the program's sources can show (walked by tools/help/messages.py: the message tables and
the numbers passed to the message functions and to the functions that pass a number on to them);
the links of the hand-written topics lead to topics of the file and the pictures they show are in
it; the project defines the two window
types the program's help calls name, and the file carries them.

Usage: check_help.py <quil.chm> <topics.txt> <source root>
"""
import glob
import os
import re
import sys

FIXED = [21051, 7140, 7150, 7175, 7130, 7160, 11000]
# Messages shown only through functions of their own, a table or a condition: the walk must find
# them (a walk that loses a way of showing a message fails here).
SHOWN_INDIRECTLY = [101, 102, 191, 212, 214, 271, 272, 273, 275, 276, 277, 298, 341, 342, 343, 344,
                    345, 346, 348, 356, 521, 522, 523, 524, 525, 526, 527, 528, 531, 660, 722, 723,
                    726, 727, 819, 875]


def main():
    chm_path, topics_path = sys.argv[1], sys.argv[2]
    data = open(chm_path, "rb").read()
    failures = 0
    if data[:4] != b"ITSF":
        print("FAIL: %s is not a compiled help file" % chm_path)
        return 1
    topics = [int(line) for line in open(topics_path) if line.strip()]
    for number in sorted(set(topics) | set(FIXED)):
        name = ("/html/%05u.htm" % number).encode()
        if name not in data:
            print("FAIL: topic %s missing" % name.decode())
            failures += 1
    if 50770 not in topics:   # the dialog engine's own message (a list that refuses entries)
        print("FAIL: the help project lists no topic for message 770")
        failures += 1
    src = sys.argv[3]
    # The links of the hand-written topics lead to topics of the file.
    written = sorted(glob.glob(os.path.join(src, "tools", "help", "topics", "*.htm")))
    pictures = 0
    for path in written:
        page = open(path, encoding="utf-8").read()
        for target in re.findall(r'href="(\d+)\.htm"', page):
            if int(target) not in topics and int(target) not in FIXED:
                print("FAIL: %s links to topic %s, which the file does not hold"
                      % (os.path.basename(path), target))
                failures += 1
        # the pictures a topic shows are in the file beside it
        for picture in re.findall(r'<img src="([^"]+)"', page):
            pictures += 1
            if ("/html/" + picture).encode() not in data:
                print("FAIL: %s shows the picture %s, which the file does not hold"
                      % (os.path.basename(path), picture))
                failures += 1
    sys.path.insert(0, os.path.join(src, "tools", "help"))
    from gen_help import read_table
    from messages import find_messages
    table = read_table(src)
    messages = find_messages(src)
    for number in SHOWN_INDIRECTLY:
        if number not in messages:
            print("FAIL: the walk of the sources does not find message %u" % number)
            failures += 1
    for number in sorted(messages):
        help_id = (number + 50000) & 0xFFFF
        name = ("/html/%05u.htm" % table.get(help_id, help_id)).encode()
        if name not in data:
            print("FAIL: message %u has no help topic %s" % (number, name.decode()))
            failures += 1
    project = open(os.path.join(os.path.dirname(topics_path), "quil.hhp"), encoding="utf-8").read()
    windows = re.search(r"\[WINDOWS\](.*?)(\n\[|$)", project, re.S)
    for name in ("ViewerIndexOn", "ViewerIndexOff"):
        if not windows or not re.search(r"^%s=" % name, windows.group(1), re.M):
            print("FAIL: the help project defines no window type %s" % name)
            failures += 1
    if b"/#WINDOWS" not in data:
        print("FAIL: the help file carries no window types")
        failures += 1
    passed = (len(set(topics) | set(FIXED)) + len(written) + pictures + 4 + len(SHOWN_INDIRECTLY) +
              len(messages) - failures)
    print("%d passed, %d failed" % (passed, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
