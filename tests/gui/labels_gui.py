#!/usr/bin/env python3
"""Text labels and animated cells in the real program: a network from the fixture generator shows
its labels (cells with text differ from empty ones) and its animated symbols change; Ctrl with the
letter at position 0 of text 921, and a click on status pane 8, switch animations off and the
symbols stand still; saved and opened again the labels are the same (section and pixels); a file
below 13577 shows its old text cells as labels and no placeholder is left where the table had no
entry; the demonstration network carries its label."""
import os
import shutil
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import DATA_DIR, GuiSession, expect, lang_text, run, wine_path  # noqa: E402
from programlib import QUIL, close_with_exit_message, confirm_open_dialog  # noqa: E402
from draw_loop_gui import decompress, wait_for_file  # noqa: E402
from views_gui import EDIT, STATUS, region, steady_for, view_origin, wait_for  # noqa: E402

ANIMATED = [(104, 106), (106, 106)]  # 0xC716 and 0xC71C: a new frame every few ticks
LABELS = [(101, 108), (102, 108), (103, 108), (107, 108)]
OLD_LABELS = [(101, 108), (102, 108), (104, 108)]
PLACEHOLDERS = [(106, 108), (107, 108)]  # an empty entry and a number past the table


def label_runs(path):
    """[(x, y, level, text, background, foreground)] of the ZKTN section of a current file."""
    with open(path, "rb") as f:
        data = f.read()
    body = decompress(data[data.index(b"\x1a") + 7:])
    at = body.find(b"ZKTN")
    expect(at >= 0, "the file has its text-label section")
    (count,) = struct.unpack_from("<I", body, at + 4)
    at += 8
    runs = []
    for _ in range(count):
        x, y, level, length, _reserved, back, fore = struct.unpack_from("<hhbIIII", body, at)
        at += 21
        runs.append((x, y, level, body[at:at + 2 * length].decode("utf-16-le"), back, fore))
        at += 2 * length
    return runs


def view_cells(s):
    """cell(x, y): the look of a cell of the edit window (its track read for the view's origin)."""
    seen = wait_for("origin", lambda: view_origin(s))
    expect(seen, "the edit window shows the track of the file")
    ox, oy, cols, rows = seen

    def rect(x, y):
        expect(0 <= x - ox < cols and 0 <= y - oy < rows, f"cell ({x}, {y}) lies in the view")
        return 32 * (x - ox), 16 * (y - oy), 32, 16

    def cell(x, y):
        return region(s, EDIT, *rect(x, y))
    cell.rect = rect
    return cell


def open_network(s, path):
    h = s.start_host(QUIL, "/Q", "/STOP", "/LE", wine_path(path))
    confirm_open_dialog(s, "quil.exe", wine_path(path))
    s.driver("wait", EDIT, "exe=quil.exe", f"title~={os.path.basename(path)}", "timeout=30000")
    return h, view_cells(s)


def quit_program(s, h):
    s.driver("wait", STATUS, "exe=quil.exe", "command", "id=266")
    close_with_exit_message(s, "quil.exe", h)


def looks(s, cell, count=8):
    """The animated cells' pictures (hashes), looked at `count` times 0.15 s apart in one driver run:
    the looks do not wait for a new driver to start, which on a busy machine can take so long that
    every look meets the same frame."""
    steps = []
    for i in range(count):
        if i:
            steps += ["pause", "ms=150"]
        for x, y in ANIMATED:
            px, py, w, h = cell.rect(x, y)
            steps += ["region", f"x={px}", f"y={py}", f"w={w}", f"h={h}"]
    r = s.driver("wait", EDIT, "exe=quil.exe", "timeout=30000", *steps)
    hashes = [int(f["hash"]) for f in r.all("region")]
    expect(len(hashes) == count * len(ANIMATED), f"{count} looks: {r.text}")
    n = len(ANIMATED)
    return [tuple(hashes[i:i + n]) for i in range(0, len(hashes), n)]


def changes_within(s, cell, seconds):
    """True once the animated cells' pictures differ from a first look, looked at every 0.15 s for
    at least `seconds`. (Their frames repeat about every half second: two looks a whole second
    apart may keep meeting the same frame.)"""
    first, end = None, time.time() + seconds
    while True:
        seen = looks(s, cell)
        first = first or seen[0]
        if any(look != first for look in seen):
            return True
        if time.time() > end:
            return False


def moving(s, cell):
    return changes_within(s, cell, 6)


def still(s, cell):
    time.sleep(0.5)  # a frame drawn before the switch may still reach the window
    return not changes_within(s, cell, 1.2)


def labelled_network(s, work):
    net = os.path.join(work, "labels.nt3")
    shutil.copy2(os.path.join(DATA_DIR, "netfixtures", "gui_labels.nt3"), net)
    runs = label_runs(net)
    h, cell = open_network(s, net)
    empty = cell(105, 108)
    expect(empty[0] == 1, f"an empty cell beside the labels is one colour: {empty}")
    shown = {}
    for x, y in LABELS:
        got = steady_for(f"label {x}", lambda: (lambda r: r if r[0] >= 2 else None)(cell(x, y)))
        expect(got, f"the label cell ({x}, {y}) shows its text: {cell(x, y)}")
        shown[(x, y)] = got[2]
    # animated symbols move; Ctrl + the letter of position 0 of text 921 stops them, again starts
    expect(moving(s, cell), "the animated symbols change")
    letter = lang_text(921)[0]
    s.driver("wait", EDIT, "exe=quil.exe", "input", f"vk={letter}", "mods=ctrl")
    expect(still(s, cell), "with animations switched off by the key the symbols stand still")
    s.driver("wait", EDIT, "exe=quil.exe", "input", f"vk={letter}", "mods=ctrl")
    expect(moving(s, cell), "switched on again, they move again")
    # status pane 8 (x 696, 15 x 16 pixels at the top of an 800-pixel status window)
    s.driver("wait", STATUS, "exe=quil.exe", "mouse", "x=703", "y=8")
    expect(still(s, cell), "with animations switched off by status pane 8 the symbols stand still")
    # saved (command 258) and opened again: the same runs, drawn the same
    s.driver("wait", STATUS, "exe=quil.exe", "command", "id=258")
    wait_for_file(os.path.join(work, "labels.000.nt2"))
    wait_for_file(net)
    time.sleep(0.5)
    quit_program(s, h)
    expect(label_runs(net) == runs, f"the labels saved: {label_runs(net)} != {runs}")
    h, cell = open_network(s, net)
    for (x, y), want in shown.items():
        again = wait_for(f"again {x}", lambda: cell(x, y)[2] == want)
        expect(again, f"the label cell ({x}, {y}) looks as before: {cell(x, y)}")
    quit_program(s, h)


def oldest_file(s, work):
    net = os.path.join(work, "old.nt3")
    shutil.copy2(os.path.join(DATA_DIR, "netfixtures", "gui_labels_13576.nt3"), net)
    h, cell = open_network(s, net)
    for x, y in OLD_LABELS:
        got = steady_for(f"old label {x}", lambda: (lambda r: r if r[0] >= 2 else None)(cell(x, y)))
        expect(got, f"the old text cell ({x}, {y}) shows as a label: {cell(x, y)}")
    for x, y in PLACEHOLDERS:
        r = cell(x, y)
        expect(r[0] == 1, f"no placeholder is left at ({x}, {y}): {r}")
    quit_program(s, h)


def demonstration(s, work):
    net = os.path.join(work, "demo.nt3")
    h = s.start_host(QUIL, "/Q", "/STOP", "/LE")
    s.driver("wait", EDIT, "exe=quil.exe", "timeout=30000")
    s.driver("wait", STATUS, "exe=quil.exe", "timeout=30000")
    s.driver("wait", EDIT, "exe=quil.exe", "input", "vk=F2")
    save = lang_text(11220)
    s.driver("wait", "class=#32770", "exe=quil.exe", f"title={save}", "timeout=30000", "settext",
             "id=1152", f"text={wine_path(net)}", "click", "id=1", "gone", "timeout=20000")
    wait_for_file(net)
    s.driver("wait", STATUS, "exe=quil.exe", "title~=demo.nt3", "timeout=30000")
    quit_program(s, h)
    runs = label_runs(net)
    text = lang_text(1382)
    expect(len(runs) == 1 and runs[0][:3] == (16384, 16391, 0) and runs[0][3].rstrip() == text,
           f"the demonstration's label at (16384, 16391): {runs}")


def test():
    with GuiSession("labels") as s:
        work = os.path.join(s.dir, "nets")
        os.makedirs(work)
        labelled_network(s, work)
        oldest_file(s, work)
        demonstration(s, work)


if __name__ == "__main__":
    sys.exit(run(test))
