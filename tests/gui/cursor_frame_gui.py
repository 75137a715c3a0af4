#!/usr/bin/env python3
"""The cursor frame of the real program follows every arrow key and every scroll-bar click at once
(each move is seen within a short time, with no frame left on the cell before), and the context
menu key opens the context menu at the cursor cell; the grid pane of the status window switches
the grid marks."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, run  # noqa: E402
from programlib import close_with_exit_message  # noqa: E402
from views_gui import EDIT, STATUS, open_drawn, view_origin, wait_for  # noqa: E402

AT_ONCE = 2.0  # seconds a frame may take to show a move


def framed_tiles(s, frame_hash):
    """The tiles (col, row) of the edit window that show the cursor frame on an empty cell."""
    r = s.driver("wait", EDIT, "exe=quil.exe", "timeout=30000", "tiles", "w=32", "h=16")
    return {(int(t["col"]), int(t["row"])) for t in r.all("tile") if int(t["hash"]) == frame_hash}


def test():
    with GuiSession("cursor_frame") as s:
        h, seen = open_drawn(s)
        ox, oy, cols, rows = seen

        # The cursor stands on the empty cell (100, 100): its tile is the frame on an empty cell.
        def tile_of(x, y):
            r = s.driver("wait", EDIT, "exe=quil.exe", "tiles", "w=32", "h=16", f"x={32 * (x - ox)}",
                         f"y={16 * (y - oy)}")
            t = r.all("tile", col="0", row="0")
            return int(t[0]["hash"]) if t else None

        frame_hash = wait_for("frame", lambda: tile_of(100, 100))
        expect(frame_hash, "the cursor frame shows on the cursor cell (100, 100)")

        def expect_frame(x, y, what):
            want = {(x - ox, y - oy)}
            end = time.time() + AT_ONCE
            got = framed_tiles(s, frame_hash)
            while got != want and time.time() < end:
                time.sleep(0.1)
                got = framed_tiles(s, frame_hash)
            expect(got == want, f"{what}: the frame stands on ({x}, {y}) alone: frame tiles {got}, want {want}")

        # Key repeats: three arrow keys in one go, then one back.
        s.driver("wait", EDIT, "exe=quil.exe", "input", "vk=RIGHT", "input", "vk=RIGHT", "input",
                 "vk=RIGHT")
        expect_frame(103, 100, "three right arrows")
        s.driver("wait", EDIT, "exe=quil.exe", "input", "vk=LEFT")
        expect_frame(102, 100, "a left arrow")

        # The scroll bars are switched on (command 339 switches them; the window may start
        # without them).
        for _ in range(2):
            if s.driver("wait", EDIT, "exe=quil.exe", "place").first("place")["vscroll"] == "1":
                break
            s.driver("wait", EDIT, "exe=quil.exe", "command", "id=339")
        place = s.driver("wait", EDIT, "exe=quil.exe", "place").first("place")
        expect(place["vscroll"] == "1" and place["hscroll"] == "1", f"the scroll bars show: {place}")
        seen = wait_for("origin", lambda: view_origin(s))
        expect(seen, "the edit window shows the track with its scroll bars")
        ox, oy, cols, rows = seen
        expect_frame(102, 100, "the scroll bars shown")
        # Scroll-bar arrows step the cursor (the view stays: the cursor is clear of its margins).
        clicks = [("h", "down", 103, 100), ("v", "down", 103, 101), ("v", "up", 103, 100),
                  ("h", "up", 102, 100), ("h", "down", 103, 100)]
        for bar, part, x, y in clicks:
            s.driver("wait", EDIT, "exe=quil.exe", "scrollbar", f"bar={bar}", f"part={part}")
            expect_frame(x, y, f"scroll-bar click {bar} {part}")
        expect(view_origin(s)[:2] == (ox, oy), "the view stayed where it was")

        # The context-menu key opens the context menu at the cursor cell's corner.
        client = s.driver("wait", EDIT, "exe=quil.exe", "place").first("place")
        s.driver("wait", EDIT, "exe=quil.exe", "input", "vk=93")
        menu = s.driver("wait", "class=#32768", "exe=quil.exe", "timeout=10000", "place").first("place")
        want_x = int(client["clientx"]) + 32 * (103 - ox)
        want_y = int(client["clienty"]) + 16 * (100 - oy)
        expect(abs(int(menu["left"]) - want_x) <= 3 and abs(int(menu["top"]) - want_y) <= 3,
               f"the context menu opens at the cursor cell ({want_x}, {want_y}): {menu}")
        s.driver("wait", "class=#32768", "exe=quil.exe", "input", "vk=ESCAPE", "gone", "timeout=10000")

        # The grid pane of the status window (pane 18) switches the grid: the empty cell (112, 101)
        # on a minor grid column gains or loses its edge mark.
        def grid_cell():
            r = s.driver("wait", EDIT, "exe=quil.exe", "region", f"x={32 * (112 - ox)}",
                         f"y={16 * (101 - oy)}", "w=32", "h=16")
            return int(r.first("region")["distinct"])

        before = grid_cell()
        s.driver("wait", STATUS, "exe=quil.exe", "mouse", "x=719", "y=40")
        changed = wait_for("grid", lambda: grid_cell() != before, seconds=5)
        expect(changed, f"the grid pane switches the grid marks ({before} colours before)")

        s.driver("wait", STATUS, "exe=quil.exe", "command", "id=266")
        close_with_exit_message(s, "quil.exe", h)


if __name__ == "__main__":
    sys.exit(run(test))
