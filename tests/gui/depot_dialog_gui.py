#!/usr/bin/env python3
"""The depot slot dialog's exit-direction pictures in the real program, English and German: a depot
placed from the palette (its hot key, 1) and Enter on it open the dialog of a new slot. Read from
the dialog's pixels and its controls' rectangles: outside the controls, what differs from the
dialog's background is exactly the two pictures, whole (the same size, at least a cell of 16 x 16
pixels), each clear of every control and under its own choice (the radio buttons 450 and 451). A
picture drawn over a control leaves only the fragments around the control that covers it, which
are not whole pictures or touch the control."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, lang_text, run  # noqa: E402
from programlib import QUIL, close_with_exit_message, folder_with  # noqa: E402

EDIT = "class=KORV_R27K32_384_Edit"
EXE = "exe=quil.exe"
CELL_W, CELL_H = 32, 16
TILE = 2  # pixels read as tiles of TILE x TILE
CLEAR = 4  # pixels between a picture and any control


def depot_dialog(s, lang):
    """The new slot's dialog: a depot placed at cell (6, 6), then Enter on it."""
    keys = lang_text(2150, lang)
    s.driver("wait", EDIT, EXE, "timeout=30000", "mouse", f"x={6 * CELL_W + 5}", f"y={6 * CELL_H + 3}")
    s.driver("wait", EDIT, EXE, "key", f"vk={keys[4]}", "to=window", "key", "vk=1", "to=window")
    s.driver("wait", EDIT, EXE, "mouse", f"x={6 * CELL_W + 5}", f"y={6 * CELL_H + 3}")
    s.driver("wait", EDIT, EXE, "input", "vk=ENTER")
    return ("wait", "class=#32770", EXE, f"title~={lang_text(18259, lang)}", "timeout=30000")


def control_rects(s, dlg):
    """The client rectangles (left, top, right, bottom) of the dialog's visible controls by id."""
    r = s.driver(*dlg, "dump", "place")
    place = r.first("place")
    ox, oy = int(place["clientx"]), int(place["clienty"])
    ids = [c["id"] for c in r.all("control") if c.get("visible") == "1"]
    steps = []
    for i in ids:
        steps += ["rect", f"id={i}"]
    rects = {}
    for i, rect in zip(ids, s.driver(*dlg, *steps).all("rect")):
        rects[int(i)] = (int(rect["left"]) - ox, int(rect["top"]) - oy,
                         int(rect["right"]) - ox, int(rect["bottom"]) - oy)
    return rects


def pictures(s, dlg, rects):
    """The pixel boxes (left, top, right, bottom) of what is drawn outside every control: the
    tiles that are not wholly of the dialog's background colour and touch no control, joined into
    the groups they form."""
    tiles = s.driver(*dlg, "tiles", f"w={TILE}", f"h={TILE}", "all=1").all("tile")
    counts = {}
    for t in tiles:
        counts[t["most"]] = counts.get(t["most"], 0) + 1
    background = max(counts, key=counts.get)

    def in_control(c, r):
        x, y = c * TILE, r * TILE
        return any(x < R[2] and x + TILE > R[0] and y < R[3] and y + TILE > R[1] for R in rects.values())

    drawn = {(int(t["col"]), int(t["row"])) for t in tiles
             if (t["distinct"] != "1" or t["most"] != background)}
    drawn = {p for p in drawn if not in_control(*p)}
    groups = []
    while drawn:
        todo, group = [drawn.pop()], []
        while todo:
            c, r = todo.pop()
            group.append((c, r))
            for dc in (-1, 0, 1):
                for dr in (-1, 0, 1):
                    if (c + dc, r + dr) in drawn:
                        drawn.remove((c + dc, r + dr))
                        todo.append((c + dc, r + dr))
        cols = [c for c, _ in group]
        rows = [r for _, r in group]
        groups.append((min(cols) * TILE, min(rows) * TILE, (max(cols) + 1) * TILE, (max(rows) + 1) * TILE))
    return sorted(groups)


def check_language(s, lang):
    exe = folder_with(f"depot_dialog_{lang}", QUIL, True, lang)
    h = s.start_host(exe, "/Q", "/N", "/STOP", "/LE", "/Z=N1")
    dlg = depot_dialog(s, lang)
    rects = control_rects(s, dlg)
    boxes = pictures(s, dlg, rects)
    where = f"({lang}) pictures {boxes}, controls {rects}"
    expect(len(boxes) == 2, f"two pictures and nothing else drawn outside the controls {where}")
    sizes = {(b[2] - b[0], b[3] - b[1]) for b in boxes}
    expect(len(sizes) == 1 and min(min(sizes)) >= 16, f"both pictures whole {where}")
    for box in boxes:
        for i, R in rects.items():
            apart = (box[0] >= R[2] + CLEAR or box[2] + CLEAR <= R[0] or box[1] >= R[3] + CLEAR
                     or box[3] + CLEAR <= R[1])
            expect(apart, f"picture {box} clear of control {i} {R} {where}")
    for box, choice in zip(boxes, (450, 451)):
        R = rects[choice]
        expect(box[0] < R[2] and box[2] > R[0] and box[1] >= R[3],
               f"picture {box} under its choice {choice} {R} {where}")
    s.driver(*dlg, "key", "vk=ESCAPE", "gone")
    s.driver("wait", EDIT, EXE, "input", "vk=X", "mods=alt")
    s.driver("wait", "class=#32770", EXE, f"title={lang_text(8010, lang)} {lang_text(8040, lang)}299",
             "timeout=30000", "click", "id=7", "gone", "timeout=20000")
    close_with_exit_message(s, "quil.exe", h, lang)


def test():
    for lang in ("en", "de"):
        with GuiSession(f"depot_dialog_{lang}") as s:
            check_language(s, lang)


if __name__ == "__main__":
    sys.exit(run(test))
