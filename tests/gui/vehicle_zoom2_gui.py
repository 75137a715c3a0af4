#!/usr/bin/env python3
"""A vehicle graphic painted in the real program: a network written by a harness whose trains are
made of tank engines opens at zoom 2; with the zoom-2 vehicle graphics switched on (box 488 of the
display options) the vehicle list's button 122 opens the vehicle-graphics editor on the engine,
real clicks and a drag paint white pixels into both side views, save (121) writes the engine's
zoom-2 file into the program's zoom2 folder and the editor closes. The trains' cells then show the
painted pixels (white where there was none), with box 488 off they show the zoom-1 pictures
without them, and switched on again the pictures read back from the written file show them."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, lang_text, run, wine_path  # noqa: E402
from programlib import QUIL, confirm_open_dialog, exit_after_question  # noqa: E402
from train_file_gui import EDIT, command  # noqa: E402

EXE = "quil.exe"
CMD_ZOOM_2, CMD_DISPLAY_OPTIONS, CMD_VEHICLE_LIST = 347, 340, 369
LIST = ("wait", "class=#32770", f"exe={EXE}", f"title={lang_text(19549)}", "timeout=30000")
EDITOR = ("wait", "class=#32770", f"exe={EXE}", f"title~={lang_text(19720)}", "timeout=30000")
OPTIONS = ("wait", "class=#32770", f"exe={EXE}", f"title={lang_text(17920)}", "timeout=30000")
ENGINE_FILE = "40321-00.fzz"  # the first graphic of the first default set


def look(s):
    """The edit window's cells (64 x 32 pixels at zoom 2) that are not of one colour, with their
    hashes, and the count of white pixels."""
    r = s.driver("wait", EDIT, f"exe={EXE}", "tiles", "w=64", "h=32", "colour", "rgb=0xFFFFFF")
    cells = tuple((t["col"], t["row"], t["hash"]) for t in r.all("tile"))
    return cells, int(r.first("colour")["count"])


def settled(s, wanted, what, timeout=30):
    """The look once two looks agree and wanted(look) holds (the window is repainted after the
    dialogs close and after an option changes)."""
    end = time.time() + timeout
    last = None
    while True:
        now = look(s)
        if now == last and wanted(now):
            return now
        if time.time() >= end:
            moved = sorted(set(now[0]) ^ set(last[0] if last else ()))
            expect(False, f"{what}: {len(now[0])} cells, {now[1]} white pixels, changing {moved}")
        last = now
        time.sleep(0.3)


def zoom2_option(s, on):
    """Box 488 of the display options on or off; the animation (box 487) off, so that the cells
    stand still while they are compared."""
    r = s.driver(*OPTIONS, "dump")
    for box, want in ((488, on), (487, False)):
        if r.control(box).get("check") != ("1" if want else "0"):
            s.driver(*OPTIONS, "click", f"id={box}")
    r = s.driver(*OPTIONS, "dump")
    expect(r.control(488).get("check") == ("1" if on else "0"), f"box 488 {r.control(488)}")
    expect(r.control(487).get("check") == "0", f"box 487 {r.control(487)}")
    s.driver(*OPTIONS, "key", "vk=ENTER", "gone", "timeout=20000")


def paint_and_save(s):
    """Drags along two rows of each side view with the left button (white), then save and close."""
    ids = (283, 282, 1, 121)
    r = s.driver(*EDITOR, "dump", "place", *[x for i in ids for x in ("rect", f"id={i}")])
    place = r.first("place")
    cx, cy = int(place["clientx"]), int(place["clienty"])
    rects = {}
    for fact, i in zip(r.all("rect")[1:], ids):  # after dump's own
        rects[i] = [int(fact[k]) for k in ("left", "top", "right", "bottom")]
    steps = []
    for area in (283, 282):
        left, top, right, bottom = rects[area]
        first_row = 28 - min(28, (bottom - top - 4) // 4)
        for y in (24, 26):
            expect(y >= first_row, f"row {y} of area {area} is shown: {rects[area]}")
            py = top - cy + 2 + 4 * (y - first_row) + 1
            px0, px1 = left - cx + 2 + 4 * 4 + 1, left - cx + 2 + 4 * 30 + 1
            steps += ["press", f"x={px0}", f"y={py}", f"x2={px1}", f"y2={py}"]
    l, t, rr, b = rects[121]
    s.driver(*EDITOR, *steps, "press", f"x={(l + rr) // 2 - cx}", f"y={(t + b) // 2 - cy}")
    mark = " " + lang_text(8123)
    shown = ""
    for _ in range(100):  # the save has been handled once the change mark is gone
        shown = s.driver(*EDITOR, "dump").first("title")["_"]
        if not shown.endswith(mark):
            break
        time.sleep(0.2)
    expect(not shown.endswith(mark), f"saved: the title {shown}")
    l, t, rr, b = rects[1]
    s.driver(*EDITOR, "press", f"x={(l + rr) // 2 - cx}", f"y={(t + b) // 2 - cy}", "gone",
             "timeout=20000")


def test():
    with GuiSession("vehicle_zoom2") as s:
        work = os.path.join(s.dir, "nets")
        os.makedirs(work)
        h = s.start_host("trainfile_host", "--data", s.data_dir_wine, "named", wine_path(work) + "\\",
                         "trains.nt3")
        rc, out = s.wait_host(h, timeout=60)
        expect(rc == 0 and out.get("saved") == "0" and out.get("trains") == "2", f"harness {rc} {out}")
        net = os.path.join(work, "trains.nt3")
        # The program folder's zoom2 folder takes the program's own graphics the editor writes.
        zoom2_dir = os.path.join(os.path.dirname(QUIL), "zoom2")
        os.makedirs(zoom2_dir, exist_ok=True)
        written = os.path.join(zoom2_dir, ENGINE_FILE)
        if os.path.exists(written):
            os.remove(written)

        q = s.start_host(QUIL, "/Q", "/STOP", "/LE", wine_path(net))  # nothing moves
        confirm_open_dialog(s, EXE, wine_path(net))
        s.driver("wait", EDIT, f"exe={EXE}", "title~=trains.nt3", "timeout=30000")
        command(s, CMD_ZOOM_2)
        command(s, CMD_DISPLAY_OPTIONS)
        zoom2_option(s, False)
        zoom1 = settled(s, lambda v: len(v[0]) > 0, "zoom 2 with the zoom-1 pictures")

        command(s, CMD_DISPLAY_OPTIONS)
        zoom2_option(s, True)
        before = settled(s, lambda v: v[0] != zoom1[0], "the zoom-2 pictures differ from the zoom-1 ones")

        command(s, CMD_VEHICLE_LIST)
        r = s.driver(*LIST, "dump", "listbox", "id=106")
        expect(r.first("listbox")["sel"] == "0", f"the tank engine is chosen: {r.first('listbox')}")
        expect(r.control(122)["enabled"] == "1", "the editor with zoom-2 pictures on")
        s.driver(*LIST, "click", "id=122")
        paint_and_save(s)
        s.driver(*LIST, "key", "vk=ESCAPE", "gone", "timeout=20000")

        painted = settled(s, lambda v: v[1] > before[1], "the trains show the painted white pixels")
        changed = [c for c in painted[0] if c not in before[0]]
        expect(changed, "the painted cells differ from the zoom-2 pictures before")
        with open(written, "rb") as f:
            head = f.read(200)
        line = f"{lang_text(19722)} {lang_text(800)}\r\n\x1aFZG2".encode("latin-1")
        expect(head.startswith(line), f"the written file's head: {head[:60]!r}")

        command(s, CMD_DISPLAY_OPTIONS)
        zoom2_option(s, False)
        settled(s, lambda v: v[1] == zoom1[1] and len(v[0]) == len(zoom1[0]) and v[0] != painted[0],
                f"box 488 off: the zoom-1 pictures ({len(zoom1[0])} cells, {zoom1[1]} white "
                "pixels), without the painted pixels")
        command(s, CMD_DISPLAY_OPTIONS)
        zoom2_option(s, True)
        settled(s, lambda v: v[1] == painted[1], "read again from the written file: the painted pixels")
        exit_after_question(s, EXE, q)


if __name__ == "__main__":
    sys.exit(run(test))
