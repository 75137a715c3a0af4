#!/usr/bin/env python3
"""Finding one's way in the real program: the status window shows its labels, the cursor field,
the clock, the frame rate, the sample cells, the palette and the indicators, and a click on an
indicator flips its letter; Backspace, Ctrl+Backspace and Edit -> Back / Forward return to earlier
places; Ctrl+PgDn / PgUp and View -> Level down / up change the level in the cursor field; Home
centres the view on the cursor."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import DATA_DIR, GuiSession, expect, run, wine_path  # noqa: E402
from programlib import QUIL, close_with_exit_message, confirm_open_dialog  # noqa: E402

EDIT = "class=KORV_R27K32_384_Edit"
STATUS = "class=KORV_R27K32_384_Status"
VIEW_W, VIEW_H = 480, 240  # the part of the edit window the checks read


def region(s, window, x, y, w, h):
    r = s.driver("wait", window, "exe=quil.exe", "timeout=30000", "region", f"x={x}", f"y={y}",
                 f"w={w}", f"h={h}")
    f = r.first("region")
    return int(f["distinct"]), int(f["most"]), int(f["hash"])


def wait_for(condition, seconds=30):
    end = time.time() + seconds
    while True:
        value = condition()
        if value or time.time() > end:
            return value
        time.sleep(0.3)


def steady(read, seconds=30):
    """The value once two reads a moment apart agree."""
    last = read()
    end = time.time() + seconds
    while time.time() < end:
        time.sleep(0.5)
        now = read()
        if now == last:
            return now
        last = now
    return last


def shot(s, name):
    """A screenshot for a person to look at, when QUIL_GUI_SHOTS names a folder."""
    folder = os.environ.get("QUIL_GUI_SHOTS")
    if folder:
        subprocess.run(["import", "-window", "root", os.path.join(folder, name + ".png")],
                       env={**os.environ, "DISPLAY": s.display}, check=False)


def open_diagram_network(s):
    """The program started with the generated network diagram.nt3; its handle."""
    fixture = os.path.join(DATA_DIR, "netfixtures", "diagram.nt3")
    expect(os.path.exists(fixture), f"fixture {fixture}")
    h = s.start_host(QUIL, "/Q", "/N", "/LE", wine_path(fixture))
    confirm_open_dialog(s, "quil.exe", wine_path(fixture))
    s.driver("wait", EDIT, "exe=quil.exe", "title~=diagram.nt3", "timeout=30000")
    return h


def finding(s):
    h = open_diagram_network(s)

    def status(x, y, w, h2):
        return region(s, STATUS, x, y, w, h2)

    # ---- the status window's panes (left edges of an 800-pixel status window) ----
    panes = {
        "label 5100": (0, 8, 56, 16), "cursor field": (56, 8, 112, 16),
        "clock": (0, 40, 168, 16), "frame rate": (112, 24, 48, 16),
        "sample cell 29": (608, 8, 32, 16), "sample cell 34": (648, 56, 32, 16),
        "palette": (192, 0, 356, 64), "indicators": (696, 0, 95, 48),
        "label 5110": (568, 8, 16, 16),
    }
    for what, r in panes.items():
        drawn = wait_for(lambda: (lambda v: v if v[0] >= 2 else None)(status(*r)))
        expect(drawn, f"the status window shows its {what}: {status(*r)}")
    shot(s, "status")

    # a click on the grid indicator (pane 18) flips its letter, a second click back
    grid = status(712, 32, 15, 16)
    s.driver("wait", STATUS, "exe=quil.exe", "mouse", "x=719", "y=40")
    flipped = wait_for(lambda: (lambda v: v if v[2] != grid[2] else None)(status(712, 32, 15, 16)))
    expect(flipped, "a click on the grid indicator changes its letter")
    s.driver("wait", STATUS, "exe=quil.exe", "mouse", "x=719", "y=40")
    back = wait_for(lambda: (lambda v: v if v[2] == grid[2] else None)(status(712, 32, 15, 16)))
    expect(back, "a second click shows the first letter again")

    # ---- the cursor field through moves, back and forward, levels ----
    def field():
        return status(56, 8, 112, 16)

    def until(key_steps, equals=None, differs=None):
        s.driver("wait", EDIT, "exe=quil.exe", *key_steps)
        if equals is not None:
            return wait_for(lambda: (lambda v: v if v[2] == equals[2] else None)(field()))
        return wait_for(lambda: (lambda v: v if v[0] >= 2 and v[2] != differs[2] else None)(field()))

    a = steady(field)
    b = until(["input", "vk=RIGHT"], differs=a)
    expect(b, "a move changes the cursor field")
    b = steady(field)
    c = until(["input", "vk=DOWN"], differs=b)
    expect(c, "a second move changes it again")
    c = steady(field)
    expect(until(["input", "vk=0x08"], equals=b), "Backspace returns to the place before")
    expect(until(["input", "vk=0x08"], equals=a), "Backspace again to the first place")
    expect(until(["input", "vk=0x08", "mods=ctrl"], equals=b), "Ctrl+Backspace goes forward")
    expect(until(["command", "id=314"], equals=c), "Edit -> Forward to the last place")
    expect(until(["command", "id=313"], equals=b), "Edit -> Back")
    expect(until(["command", "id=313"], equals=a), "Edit -> Back to the first place")
    shot(s, "history")
    # levels: Ctrl+PgDn / PgUp and View -> Level down / up
    down = until(["input", "vk=NEXT", "mods=ctrl"], differs=a)
    expect(down, "Ctrl+PgDn shows another level in the cursor field")
    expect(until(["input", "vk=PRIOR", "mods=ctrl"], equals=a), "Ctrl+PgUp back to level 0")
    expect(until(["command", "id=342"], equals=down), "View -> Level down")
    expect(until(["command", "id=341"], equals=a), "View -> Level up")

    # ---- Home: a click far right moves the cursor only; Home centres the view on it ----
    r = s.driver("wait", EDIT, "exe=quil.exe", "tiles", "w=32", "h=16")
    size = r.first("tiles")
    cols, rows = int(size["cols"]), int(size["rows"])
    s.driver("wait", EDIT, "exe=quil.exe", "mouse", f"x={32 * (cols - 2) + 5}", f"y={16 * (rows - 2) + 5}")
    clicked = wait_for(lambda: (lambda v: v if v[2] != a[2] else None)(field()))
    expect(clicked, "the click moved the cursor")
    clicked = steady(field)
    before_home = steady(lambda: region(s, EDIT, 0, 0, VIEW_W, VIEW_H))
    s.driver("wait", EDIT, "exe=quil.exe", "input", "vk=HOME")
    moved = wait_for(lambda: region(s, EDIT, 0, 0, VIEW_W, VIEW_H)[2] != before_home[2])
    expect(moved, "Home moves the view")
    expect(steady(field) == clicked, "Home keeps the cursor")
    shot(s, "home")
    # back to the first place for the pictures
    expect(until(["input", "vk=0x08"], equals=a), "Backspace to the first place")

    s.driver("wait", STATUS, "exe=quil.exe", "command", "id=266")
    close_with_exit_message(s, "quil.exe", h)


def test():
    with GuiSession("finding") as s:
        finding(s)


if __name__ == "__main__":
    sys.exit(run(test))
