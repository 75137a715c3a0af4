#!/usr/bin/env python3
"""Every palette picture in the real edit window: the palette view host shows the code of every
slot of every palette entry (groups 0..2; group 0 also under further track kinds at zoom 1 and 2)
in pages of the window's whole cells, at zoom 1, 2, 4 and 8, each page by day and at night, in
one start on a large screen. In each view every cell holding a code is drawn, differently from
the empty cell the page leaves in its corner; the pictures of a view are mostly pictures of
their own, and the night view of a page differs from its day view in every cell. Each zoom shows
every code by day and at night."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import BIN_DIR, GuiSession, expect, parse_line, run  # noqa: E402
from finding_gui import shot  # noqa: E402
from programlib import exit_after_question, folder_with  # noqa: E402

EXE = "palette_view_host.exe"
EDIT = "class=KORV_R27K32_384_Edit"
STEPS = ("class=PaletteViewSteps", f"exe={EXE}", "visible=0")


def captures(text):
    """The tiles of each "tiles" step of a driver run: [(cols, rows, {(col, row): hash})]."""
    out = []
    for line in text.splitlines():
        kind, f = parse_line(line)
        if kind == "tiles":
            out.append((int(f["cols"]), int(f["rows"]), {}))
        elif kind == "tile" and out:
            out[-1][2][(int(f["col"]), int(f["row"]))] = f["hash"]
    return out


def empty_cells(capture):
    """The cells of a capture that look as its last cell (which the host leaves empty)."""
    cols, rows, hashes = capture
    corner = hashes.get((cols - 1, rows - 1))
    return {c for c, v in hashes.items() if v == corner}


def changed(before, now):
    """The number of cells of `before` that look otherwise `now`."""
    return sum(1 for c, h in before.items() if now.get(c) != h)


def page_cells(cols, rows, count):
    """The cells of a page's codes in their order (the host's: row by row, leaving out the last
    cell and the one above it)."""
    above = cols * rows - 1 - cols
    return [((k + (k >= above)) % cols, (k + (k >= above)) // cols) for k in range(count)]


def test():
    with GuiSession("palette_view", screen="2048x2048") as s:
        exe = folder_with("palette_view", os.path.join(BIN_DIR, EXE), True)
        h = s.start_host(exe, "/Q", "/N")
        views = int(s.wait_output(h, "views", timeout=90))
        out = s.host_output(h)
        codes, kinds = int(out["codes"]), int(out["kinds"])
        expect(codes > 1000 and kinds > 100, f"palette codes {codes}, under further kinds {kinds}")
        shown = {}  # (zoom, night) -> codes shown
        previous, day = None, None
        started = time.time()
        for step in range(views):
            # the next view asked for, and waited for until the host has shown it
            ask = [] if step == 0 else ["wait", *STEPS, "command", "id=1"]
            s.driver(*ask, "wait", *STEPS, f"title=step {step}", "timeout=30000")
            values = s.host_output(h)
            zoom = int(values["zoom"])
            end = time.time() + 60
            seen = None
            while time.time() < end:
                tiles = ("tiles", f"w={32 * zoom}", f"h={16 * zoom}", "all=1")
                r = s.driver("wait", EDIT, f"exe={EXE}", *tiles, *tiles)
                first, second = captures(r.text)
                # the view is shown when most of its cells changed from the last view's (animated
                # cells change all the while) and two looks in a row find the same cells empty
                if previous is None or changed(previous, first[2]) * 2 > len(previous):
                    if empty_cells(first) == empty_cells(second):
                        seen = first
                        break
                time.sleep(0.2)
            expect(values.get("step") == str(step), f"step {step} shown")
            night = int(values["night"])
            what = f"zoom {zoom} {'night' if night else 'day'} step {step}"
            expect(seen is not None, f"{what}: drawn anew")
            cols, rows, hashes = seen
            expect((cols, rows) == (int(values["cols"]), int(values["rows"])) and
                   values["finex"] == "0" and values["finey"] == "0",
                   f"{what}: the tiles are the window's whole cells {cols} x {rows}, {values}")
            count = int(values["count"])
            empty = hashes[(cols - 1, rows - 1)]
            cells = page_cells(cols, rows, count)
            blank = [c for c in cells if hashes.get(c, empty) == empty]
            pictures = [hashes[c] for c in cells]
            print(f"{what}: {count} codes in {cols} x {rows} cells, {len(set(pictures))} distinct")
            start = shown.get((zoom, night), 0)  # the index of the page's first code
            expect(not blank, f"{what}: cells with a code look empty: "
                   f"{[(c, start + cells.index(c)) for c in blank[:10]]} (cell, code index)")
            expect(len(set(pictures)) * 2 >= len(pictures), f"{what}: the pictures differ")
            if night:
                same = [c for c in cells if hashes[c] == day.get(c)]
                expect(not same, f"{what}: cells look as by day: {same[:10]}")
            else:
                day = hashes
            if step in (0, 1) or (zoom == 8 and not shown.get((8, night))):
                shot(s, f"palette_view_zoom{zoom}_{'night' if night else 'day'}")
            shown[(zoom, night)] = shown.get((zoom, night), 0) + count
            previous = hashes
        for zoom in (1, 2, 4, 8):
            for night in (0, 1):
                want = codes + (kinds if zoom <= 2 else 0)
                expect(shown.get((zoom, night)) == want,
                       f"zoom {zoom} night {night}: {shown.get((zoom, night))} of {want} codes shown")
        print(f"{views} views in {time.time() - started:.0f} s")
        exit_after_question(s, EXE, h)


if __name__ == "__main__":
    sys.exit(run(test))
