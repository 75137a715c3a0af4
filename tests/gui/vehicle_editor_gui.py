"""The vehicle-graphics editor (dialog 116) with real clicks and keys: both mouse buttons, a drag,
a colour picked with Ctrl, Help (F1) with F11 held (the save mode: a click then paints a square of
four) and again, a selection set with Shift, Ctrl+C and Ctrl+V, a colour replaced with Alt,
mirror, undo, redo, the e1 bar, a typed name and save; the written zoom-2 file read back gives the
pixels the walk painted."""
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import DATA_DIR, GuiSession, expect, lang_text, run  # noqa: E402

WHITE, BLACK = 0x00FFFFFF, 0
RECTS = (283, 296, 1, 121, 123, 124, 125)


def rows(out, key):
    grid = {}
    for y in (26, 27):
        for x, word in enumerate(out[f"{key}_{y}"].split(",")):
            grid[(x, y)] = int(word, 16)
    return grid


def expected_after(before):
    p = dict(before)
    p[(0, 27)] = WHITE                      # left button: the left colour (white)
    p[(1, 27)] = BLACK                      # right button: the right colour (black)
    for x in range(2, 7):                   # a drag along row 26
        p[(x, 26)] = WHITE
    p[(9, 27)] = p[(0, 27)]                 # Ctrl+right click picked white into the right colour
    for x in (12, 13):                      # in save mode 1 (F11 with Help) a square of four
        for y in (26, 27):
            p[(x, y)] = WHITE
    copied = {(i, j): p[(i, 26 + j)] for i in range(4) for j in range(2)}
    for (i, j), v in copied.items():        # Ctrl+C of (0,26)-(3,27), Ctrl+V at (20,26)
        p[(20 + i, 26 + j)] = v
    black = p[(1, 27)]                      # Alt+left click on it: every such pixel turns white
    for k in p:
        if p[k] == black:
            p[k] = WHITE
    old = dict(p)                           # mirror of (20,26)-(23,27); undo; redo
    for i in range(4):
        for y in (26, 27):
            p[(20 + i, y)] = old[(23 - i, y)]
    return p


def test():
    with GuiSession("vehicle_editor") as s:
        shutil.copy(os.path.join(DATA_DIR, "vehicle_tests", "user1.nfz"), s.dir)
        h = s.start_host("vehicle_editor_host", "--data", s.data_dir_wine, "edit")
        exe = "exe=vehicle_editor_host.exe"
        title = lang_text(19720)
        r = s.driver("wait", "class=#32770", exe, f"title~={title}", "timeout=30000", "dump", "place",
                     *[x for i in RECTS for x in ("rect", f"id={i}")])
        expect(r.control(123)["enabled"] == "0", "nothing to undo at first")
        expect(r.control(104)["enabled"] == "0", "copy needs a selection")
        place = r.first("place")
        cx, cy = int(place["clientx"]), int(place["clienty"])
        rects = {}
        for fact, i in zip(r.all("rect")[1:], RECTS):  # after dump's own
            rects[i] = [int(fact[k]) for k in ("left", "top", "right", "bottom")]
        left, top, right, bottom = rects[283]
        shown_rows = min(28, (bottom - top - 4) // 4)
        first_row = 28 - shown_rows

        def pixel(x, y):
            return (left - cx + 2 + 4 * x + 1, top - cy + 2 + 4 * (y - first_row) + 1)

        def at(x, y, *more):
            px, py = pixel(x, y)
            return ("press", f"x={px}", f"y={py}", *more)

        def button(i, *more):
            l, t, rr, b = rects[i]
            return ("press", f"x={(l + rr) // 2 - cx}", f"y={(t + b) // 2 - cy}", *more)

        x2, y2 = pixel(6, 26)
        s.driver("wait", "class=#32770", exe, "settext", "id=140", "text=Painted by test",
                 *at(0, 27), *at(1, 27, "button=right"), *at(2, 26, f"x2={x2}", f"y2={y2}"),
                 *at(0, 27, "button=right", "mods=ctrl"), *at(9, 27, "button=right"),
                 # Help by its key (F1): a click would let Wine take the keys' state from the
                 # display, which knows nothing of the key held through input
                 "hold", "vk=F11", "input", "vk=F1", "release", "vk=F11", *at(13, 27),
                 "hold", "vk=F11", "input", "vk=F1", "release", "vk=F11",
                 *at(0, 26, "mods=shift"), *at(3, 27, "button=right", "mods=shift"),
                 "input", "vk=C", "mods=ctrl")
        header = None
        for _ in range(100):
            clip = s.driver("wait", "class=#32770", exe, "clipboard").first("clipboard")
            text = clip.get("text", "") if clip else ""
            if text.startswith("KORVR27KCOPYZOOM2-0384"):
                header = text.splitlines()[0]
                break
            time.sleep(0.2)
        expect(header == "KORVR27KCOPYZOOM2-0384,4,2", f"Ctrl+C copies the 4 x 2 selection: {header}")
        l, t, rr, b = rects[296]
        s.driver("wait", "class=#32770", exe,
                 # ordered corners: the second corner first, so that (20,26) stays the first
                 *at(20, 26, "button=right", "mods=shift"), *at(20, 26, "mods=shift"),
                 "input", "vk=V", "mods=ctrl", *at(1, 27, "mods=alt"),
                 *at(20, 26, "mods=shift"), *at(23, 27, "button=right", "mods=shift"),
                 *button(125), *button(123), *button(124),
                 "press", f"x={(l + rr) // 2 - cx}", f"y={t + 3 - cy}", *button(121))
        mark = " " + lang_text(8123)
        shown = ""
        for _ in range(100):  # the save has been handled once the change mark is gone
            shown = s.driver("wait", "class=#32770", exe, "dump").first("title")["_"]
            if not shown.endswith(mark):
                break
            time.sleep(0.2)
        expect(shown.startswith(title) and not shown.endswith(mark), f"saved: the title {shown}")
        s.driver("wait", "class=#32770", exe, *button(1), "gone", "timeout=20000")
        rc, out = s.wait_host(h, timeout=60)
        expect(rc == 0 and out.get("result") == "0", f"the written file reads back: {out}")
        expect(out.get("name") == "Painted by test", f"the typed name: {out.get('name')}")
        expect(int(out["e1"]) == min(28, int(out["e1_before"]) + 1), f"the e1 bar: {out}")
        before = rows(out, "before")
        expect(any(before[(x, y)] != WHITE for x in (12, 13) for y in (26, 27)),
               "the square painted in save mode 1 is not white before")
        want = expected_after(before)
        got = rows(out, "after")
        wrong = [(k, hex(got[k]), hex(want[k])) for k in sorted(want) if got[k] != want[k]]
        expect(not wrong, f"painted pixels (place, got, expected): {wrong}")


if __name__ == "__main__":
    sys.exit(run(test))
