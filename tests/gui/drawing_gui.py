#!/usr/bin/env python3
"""What the edit window draws of the demonstration network: its running train's engine faces the
way it runs (its head lamp lies ahead of its brass dome in the way the dome moves), and the
built-in symbols the network holds show in the new window until the display switch (command 338)
hides them. At night the head lamp of an engine on level -1, seen from level 0 through
see-through cells, is lit (the night host)."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import BIN_DIR, GuiSession, expect, run  # noqa: E402
from programlib import QUIL, close_with_exit_message, folder_with  # noqa: E402
from views_gui import EDIT, STATUS, steady_for  # noqa: E402

LAMP = 0xFCFCC4   # the engine's head lamp at its front end
BRASS = 0xDCBC30  # the dome on its boiler, 8 columns behind the lamp
LIT = 0xFCFCA8    # a lamp colour lit at night


def looks(s, count=5):
    """The mean places of the lamp's and the dome's pixels (None where none shows), looked at
    `count` times in one driver run 0.15 s apart: [(lamp, dome), ...]. Looks of separate runs
    would lie as far apart as the next run takes to start, which on a busy machine lets the engine
    run past the distance the check can use."""
    look = ["colour", f"rgb={LAMP},{BRASS}"]  # both from one picture, not from two frames
    steps = look + ["pause", "ms=150", *look] * (count - 1)
    r = s.driver("wait", EDIT, "exe=quil.exe", "timeout=30000", *steps)
    out = []
    for f in r.all("colour"):
        n = int(f["count"])
        out.append((int(f["sumx"]) / n, int(f["sumy"]) / n) if n else None)
    expect(len(out) == 2 * count, f"{count} looks: {r.text}")
    return [out[k:k + 2] for k in range(0, len(out), 2)]


def non_uniform_tiles(s):
    r = s.driver("wait", EDIT, "exe=quil.exe", "timeout=30000", "tiles", "w=32", "h=16")
    return {(int(t["col"]), int(t["row"])) for t in r.all("tile")}


def test():
    # Whole-window pixel reads: an X server of its own, so no window of a test beside it lies over
    # the edit window.
    with GuiSession("drawing") as s:
        # Stopped: the built-in symbols show, and hide with the display switch.
        h = s.start_host(QUIL, "/Q", "/STOP")
        s.driver("wait", EDIT, "exe=quil.exe", "timeout=30000")
        # The window may still be painting its first picture: take it once two reads agree.
        shown = steady_for("first picture", lambda: non_uniform_tiles(s), 20)
        expect(shown, "the new window shows a steady picture")
        s.driver("wait", STATUS, "exe=quil.exe", "command", "id=338")
        end = time.time() + 20
        hidden = non_uniform_tiles(s)
        while hidden == shown and time.time() < end:
            time.sleep(0.3)
            hidden = non_uniform_tiles(s)
        gone = shown - hidden
        expect(len(gone) >= 3 and not hidden - shown,
               f"the symbols show in the new window and hide: {sorted(gone)}, {sorted(hidden - shown)}")
        s.driver("wait", STATUS, "exe=quil.exe", "command", "id=266")
        close_with_exit_message(s, "quil.exe", h)

        # Running: the lamp leads.
        h = s.start_host(QUIL, "/Q")
        s.driver("wait", EDIT, "exe=quil.exe", "timeout=30000")
        leads, trails, end = 0, [], time.time() + 240
        while leads < 6 and time.time() < end:
            seen = looks(s)
            # How the dome moved from each look to the next (None where no dome shows).
            steps = [(b[1][0] - a[1][0], b[1][1] - a[1][1]) if a[1] and b[1] else None
                     for a, b in zip(seen, seen[1:])]
            for k, (lamp, dome) in enumerate(seen[:-1]):
                # One engine in view: its lamp lies 8 pixels from its dome. With two engines in
                # view the mean places mix them, and the pair tells nothing.
                one = lamp and dome and abs(lamp[0] - dome[0]) + abs(lamp[1] - dome[1]) <= 14
                if not one or not steps[k]:
                    continue
                mx, my = steps[k]
                moved = (mx * mx + my * my) ** 0.5
                # The engine moved, the view did not jump: when the train reaches the edge of the
                # view, the view scrolls after it and the engine's picture jumps back against the
                # way it runs, once. A step counts only beside another the same way.
                beside = [steps[j] for j in (k - 1, k + 1) if 0 <= j < len(steps) and steps[j]]
                along = any(n[0] * mx + n[1] * my > 0 for n in beside)
                if 2 <= moved <= 40 and along:
                    # On a straight run the lamp is 8 pixels ahead; not round a corner.
                    ahead = ((lamp[0] - dome[0]) * mx + (lamp[1] - dome[1]) * my) / moved
                    if abs(ahead) >= 4:
                        if ahead > 0:
                            leads += 1
                        else:
                            trails.append(f"lamp {lamp} dome {dome} moving by ({mx}, {my})")
        # An engine drawn the wrong way round shows the lamp trailing every time. (The lamp and the
        # dome come from one picture: read from two, a frame apart, a moving engine's lamp could
        # trail the dome of the next frame.)
        expect(leads >= 4 and len(trails) * 3 <= leads,
               f"the lamp leads the dome {leads} times, trails: {trails}")
        s.driver("wait", STATUS, "exe=quil.exe", "command", "id=266")
        close_with_exit_message(s, "quil.exe", h)

        # At night through see-through cells: the lamp lit.
        exe = folder_with("night", os.path.join(BIN_DIR, "night_host.exe"), True)
        h = s.start_host(exe, "/Q", "/N")
        s.wait_output(h, "ready", timeout=90)
        out = s.host_output(h)
        expect(out.get("train") == "1" and out.get("shown") == "1", f"the night scene: {out}")
        expect(int(out.get("day_phase", "0")) & 9 == 9, f"night with the lamps on: {out}")
        end, lit = time.time() + 30, 0
        while not lit and time.time() < end:
            r = s.driver("wait", "class=KORV_R27K32_384_Edit", "exe=night_host.exe",
                         "timeout=30000", "colour", f"rgb={LIT}")
            lit = int(r.first("colour")["count"])
            time.sleep(0.3)
        expect(lit > 0, "the engine's lamp lit at night through the see-through cells")
        s.driver("wait", "class=KORV_R27K32_384_Status", "exe=night_host.exe", "command", "id=266")
        close_with_exit_message(s, "night_host.exe", h)


if __name__ == "__main__":
    sys.exit(run(test))
