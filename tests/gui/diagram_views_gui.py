#!/usr/bin/env python3
"""The line diagram (zoom 1, 2, 4, 8) and the overview (scales 1, 4, 64) of a generated network
(a switch, a signal, a stop, a depot, a route point, two symbols, the grid shown) in the real
program: each view shows more than its background and matches its golden picture (the hash of
the edit window's top-left pixels)."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from finding_gui import EDIT, STATUS, VIEW_W, VIEW_H, open_diagram_network, region, shot, steady  # noqa: E402
from guilib import GuiSession, expect, run  # noqa: E402
from programlib import close_with_exit_message  # noqa: E402

# View command id: hash of the edit window's top-left VIEW_W x VIEW_H pixels.
GOLDEN = {
    349: 4515269,  # line diagram, zoom 1
    350: 355104709,  # zoom 2
    351: 3837216197,  # zoom 4
    352: 2668066609,  # zoom 8
    353: 524211405,  # overview, scale 1
    355: 3023492313,  # scale 4
    359: 1324818593,  # scale 64
}


def views(s):
    h = open_diagram_network(s)
    seen = {}
    for command in GOLDEN:
        s.driver("wait", EDIT, "exe=quil.exe", "command", f"id={command}")
        time.sleep(0.5)
        seen[command] = steady(lambda: region(s, EDIT, 0, 0, VIEW_W, VIEW_H))
        shot(s, f"view{command}")
        expect(seen[command][0] >= 2, f"view {command} shows more than a background: {seen[command]}")
    print("hashes " + " ".join(f"{k}:{v[2]}" for k, v in seen.items()))
    for command, want in GOLDEN.items():
        expect(want is None or seen[command][2] == want,
               f"view {command}: hash {seen[command][2]}, golden {want}")
    s.driver("wait", STATUS, "exe=quil.exe", "command", "id=266")
    close_with_exit_message(s, "quil.exe", h)


def test():
    with GuiSession("diagram_views") as s:
        views(s)


if __name__ == "__main__":
    sys.exit(run(test))
