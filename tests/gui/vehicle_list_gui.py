#!/usr/bin/env python3
"""The vehicle list in the real program: a network written by a harness with two trains of line L1
made of tank engines opens from the command line; command 369 shows the vehicle list with only the
used tank engine (the used-only switch on), its counts, that it may lead, and the engine drawn in
the four directions of travel (two rows and two upright pictures, each unlike an empty cell and
unlike each other). A double click on it lists the two trains that use it in the train table;
closing the table returns to the list."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, lang_text, run, wine_path  # noqa: E402
from programlib import QUIL, confirm_open_dialog, exit_after_question  # noqa: E402
from train_file_gui import CMD_SIMULATION, EDIT, command  # noqa: E402

EXE = "quil.exe"
LIST = ("wait", "class=#32770", f"exe={EXE}", f"title={lang_text(19549)}", "timeout=30000")
TABLE = ("wait", "class=#32770", f"exe={EXE}", f"title~={lang_text(19620)} (", "timeout=30000")


def picture_cells(s):
    """The hashes of the list's picture cells (32 x 16 pixels, dialog client coordinates): the
    rightwards row's first and last cell, the leftwards row's last cell, and the lower and upper
    cell of each upright picture, as the vehicle list paints them into control 285."""
    r = s.driver(*LIST, "rect", "id=285", "place")
    rect, place = r.first("rect"), r.first("place")
    left = int(rect["left"]) - int(place["clientx"])
    top = int(rect["top"]) - int(place["clienty"])
    cells = min(8, (int(rect["right"]) - int(rect["left"])) // 32)
    expect(cells >= 2, f"room for the rows: {rect}")
    places = {
        "right": (left, top + 4),
        "empty": (left + 32 * (cells - 1), top + 4),
        "left": (left + 32 * (cells - 1), top + 28),
        "up_lower": (left, top + 68),
        "up_upper": (left, top + 52),
        "down_lower": (left + 48, top + 68),
        "down_upper": (left + 48, top + 52),
    }
    steps = []
    for x, y in places.values():
        steps += ["region", f"x={x}", f"y={y}", "w=32", "h=16"]
    regions = s.driver(*LIST, *steps).all("region")
    return {name: reg["hash"] for name, reg in zip(places, regions)}


def test():
    with GuiSession("vehicle_list") as s:
        work = os.path.join(s.dir, "nets")
        os.makedirs(work)
        h = s.start_host("trainfile_host", "--data", s.data_dir_wine, "named", wine_path(work) + "\\",
                         "trains.nt3")
        rc, out = s.wait_host(h, timeout=60)
        expect(rc == 0 and out.get("saved") == "0" and out.get("trains") == "2", f"harness {rc} {out}")
        net = os.path.join(work, "trains.nt3")

        q = s.start_host(QUIL, "/Q", "/LE", wine_path(net))
        confirm_open_dialog(s, EXE, wine_path(net))
        s.driver("wait", EDIT, f"exe={EXE}", "title~=trains.nt3", "timeout=30000")
        command(s, CMD_SIMULATION)  # stopped: the list is looked at while nothing moves
        command(s, 369)
        r = s.driver(*LIST, "dump", "listbox", "id=106")
        lb = r.first("listbox")
        expect(lb["count"] == "1" and lb["sel"] == "0", f"only the used tank engine, selected: {lb}")
        expect(r.control(470).get("check") == "1", "the used-only box is ticked")
        expect(r.control(121)["enabled"] == "1", "its trains can be listed")
        expect(r.control(122)["enabled"] == "1", "zoom-2 pictures are on (the default): the editor can open on it")
        expect(r.control(196)["text"] == lang_text(19322), f"it may lead: {r.control(196)}")
        expect(r.control(197)["text"] == f"{lang_text(19547)} 1", f"one vehicle used: {r.control(197)}")
        expect(r.control(198)["text"] == f"{lang_text(19548)} 0", f"no set entries: {r.control(198)}")
        expect("quil.fzg" in r.control(194)["text"], f"its origin: {r.control(194)}")

        # The picture is painted with the dialog: poll until the engine shows.
        end = time.time() + 30
        while True:
            cells = picture_cells(s)
            drawn = [k for k in cells if k != "empty" and cells[k] != cells["empty"]]
            if len(drawn) == 6 or time.time() > end:
                break
            time.sleep(0.3)
        expect(len(drawn) == 6, f"the engine in every direction's cells: {cells}")
        expect(cells["right"] != cells["left"], f"rightwards and leftwards differ: {cells}")
        expect(cells["up_lower"] != cells["down_lower"] and cells["up_upper"] != cells["down_upper"],
               f"going up and going down differ: {cells}")

        # Its trains: a double click on the engine, the table of the two trains, back to the list.
        s.driver(*LIST, "mouse", "id=106", "x=40", "y=8", "double=1")
        t = s.driver(*TABLE, "listbox", "id=106").first("listbox")
        expect(t["count"] == "2", f"the two trains that use it: {t}")
        s.driver(*TABLE, "key", "vk=ENTER", "gone", "timeout=20000")
        s.driver(*LIST, "key", "vk=ESCAPE", "gone", "timeout=20000")
        exit_after_question(s, EXE, q)


if __name__ == "__main__":
    sys.exit(run(test))
