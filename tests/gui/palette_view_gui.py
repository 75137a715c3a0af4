#!/usr/bin/env python3
"""Every palette picture in the real edit window: the palette view host places the code of every
slot of every palette entry (groups 0..2) over the cells the window shows on level 0 and shows
them, in one start, at zoom 1, 2, 4 and 8, each by day and at night. Each view fills the window with drawn cells (tiles of one cell
that are not of one colour), most of them pictures of their own, and the night view of a zoom
differs from its day view."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import BIN_DIR, GuiSession, expect, run  # noqa: E402
from finding_gui import shot  # noqa: E402
from programlib import exit_after_question, folder_with  # noqa: E402

EXE = "palette_view_host.exe"
EDIT = "class=KORV_R27K32_384_Edit"
STEPS = ("class=PaletteViewSteps", f"exe={EXE}", "visible=0")


def tiles(s, zoom):
    r = s.driver("wait", EDIT, f"exe={EXE}", "timeout=30000", "tiles", f"w={32 * zoom}",
                 f"h={16 * zoom}")
    size = r.first("tiles")
    return int(size["cols"]) * int(size["rows"]), [t["hash"] for t in r.all("tile")]


def test():
    with GuiSession("palette_view", own_display=True) as s:
        exe = folder_with("palette_view", os.path.join(BIN_DIR, EXE), True)
        h = s.start_host(exe, "/Q", "/N")
        placed = int(s.wait_output(h, "placed", timeout=90))
        codes = int(s.host_output(h)["codes"])
        expect(codes > 1000 and placed >= codes, f"every palette slot placed: {placed} of {codes}")
        previous, day = None, None
        for step in range(8):
            zoom, night = (1, 2, 4, 8)[step // 2], step % 2
            if step:
                s.driver("wait", *STEPS, "command", "id=1")
            end = time.time() + 60
            while s.host_output(h).get("step") != str(step) and time.time() < end:
                time.sleep(0.2)
            expect(s.host_output(h).get("step") == str(step), f"step {step} shown")
            # the window drawn anew for this view: poll until its tiles changed and as many are
            # drawn twice in a row (animated cells change their pictures all the while)
            seen, last = None, None
            while time.time() < end:
                now = tiles(s, zoom)
                if now[1] != previous and last and len(now[1]) == len(last[1]):
                    seen = now
                    break
                last = now if now[1] != previous else None
                time.sleep(0.3)
            expect(seen is not None, f"zoom {zoom} {'night' if night else 'day'} drawn anew")
            count, hashes = seen
            what = f"zoom {zoom} {'night' if night else 'day'}: {len(hashes)} drawn tiles of " \
                   f"{count}, {len(set(hashes))} distinct"
            print(what)
            shot(s, f"palette_view_zoom{zoom}_{'night' if night else 'day'}")
            expect(len(hashes) * 4 >= count * 3, f"the cells are drawn, {what}")
            expect(len(set(hashes)) * 2 >= len(hashes), f"the pictures differ, {what}")
            if night:
                expect(not set(hashes) & set(day), f"zoom {zoom}: the night view is another")
            day, previous = hashes, hashes
        exit_after_question(s, EXE, h)


if __name__ == "__main__":
    sys.exit(run(test))
