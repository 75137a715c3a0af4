#!/usr/bin/env python3
"""The symbol palette in the real program: the status window shows the slot pictures, the caption
and the hot key; F7/F8 and the palette scroll bar step the entries, F9/Ctrl+F9 and the group scroll
bar change the track kind, Ctrl+F7/F8 the group, a hot-key letter selects its entry, the symbol
choice dialog takes a row by a double click. Hot keys and digit keys then draw a curve, a diagonal,
a switch, a signal, a stop and a user symbol; a click on a slot frames it and a click in the edit
window places it; the saved file holds the codes. Started again, the palette shows the selection
it had."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, lang_text, run, wine_path  # noqa: E402
from programlib import QUIL, close_with_exit_message, folder_with, settings  # noqa: E402
from draw_loop_gui import grid_cells, wait_for_file  # noqa: E402
from views_gui import wait_for  # noqa: E402

STATUS = "class=KORV_R27K32_384_Status"
EDIT = "class=KORV_R27K32_384_Edit"
EXE = "exe=quil.exe"
PANES = {0: (192, 0, 356, 64), 1: (192, 64, 356, 16), 2: (552, 64, 16, 16)}
CELL_W, CELL_H = 32, 16


def palette(s, distinct=False):
    """The hashes of panes 0, 1 and 2 (with distinct: their numbers of colours), read at once."""
    steps = []
    for n in (0, 1, 2):
        x, y, w, h = PANES[n]
        steps += ["region", f"x={x}", f"y={y}", f"w={w}", f"h={h}"]
    r = s.driver("wait", STATUS, EXE, "timeout=30000", *steps)
    return tuple(int(f["distinct" if distinct else "hash"]) for f in r.all("region"))


def steady(s, what, condition=lambda now: True):
    """The palette's panes once two reads in a row agree and meet the condition: a picture the
    window finished drawing, not one read halfway through a redraw."""
    last = [None]

    def check():
        now = palette(s)
        ok = now == last[0] and condition(now)
        last[0] = now
        return ok

    return last[0] if wait_for(what, check) else None


def changes_to(s, what, before=None, equals=None):
    """Waits until the palette's panes differ from before (or equal equals) and stand still."""
    if equals is not None:
        now = steady(s, what, lambda now: now == equals)
    else:
        now = steady(s, what, lambda now: now != before)
    expect(now is not None, f"{what}: the palette {'shows the same again' if equals else 'changed'}")
    return now


def key(s, vk, mods=None):
    steps = ["wait", EDIT, EXE, "input", f"vk={vk}"] + ([f"mods={mods}"] if mods else [])
    s.driver(*steps)


def first_run(s, exe, net):
    h = s.start_host(exe, "/Q", "/N", "/STOP", "/LE", "/Z=N1")
    s.driver("wait", EDIT, EXE, "timeout=30000")
    # the slot pictures, the caption and the hot key of the first entry
    shown = wait_for("panes", lambda: (lambda d: d[0] >= 3 and d[1] >= 2 and d[2] >= 2)(palette(s, True)))
    expect(shown, f"the palette panes show pictures and texts: {palette(s, True)}")
    first = steady(s, "the first entry")
    expect(first is not None, "the palette stands still")
    # F7/F8 step the entry, F9/Ctrl+F9 the kind, Ctrl+F7/F8 the group
    key(s, "F7")
    second = changes_to(s, "F7", before=first)
    key(s, "F8")
    changes_to(s, "F8", equals=first)
    key(s, "F9")
    changes_to(s, "F9", before=first)
    key(s, "F9", "ctrl")
    changes_to(s, "Ctrl+F9", equals=first)
    key(s, "F7", "ctrl")
    changes_to(s, "Ctrl+F7", before=first)
    key(s, "F8", "ctrl")
    changes_to(s, "Ctrl+F8", equals=first)
    # the palette scroll bar (pane 3) and the group scroll bar (pane 6)
    s.driver("wait", STATUS, EXE, "mouse", "child=1", "x=560", "y=36")
    changes_to(s, "palette scroll bar down", before=first)
    s.driver("wait", STATUS, EXE, "mouse", "child=1", "x=560", "y=11")
    changes_to(s, "palette scroll bar up", equals=first)
    s.driver("wait", STATUS, EXE, "mouse", "child=1", "x=580", "y=56")
    changes_to(s, "group scroll bar right", before=first)
    s.driver("wait", STATUS, EXE, "mouse", "child=1", "x=556", "y=56")
    changes_to(s, "group scroll bar left", equals=first)
    # a hot-key letter: the diagonal entry, the one F7 showed
    s.driver("wait", EDIT, EXE, "key", f"vk={lang_text(2150)[1]}", "to=window")
    changes_to(s, "hot key", equals=second)
    # Edit - Symbol choice: a double click on the first row takes the first entry again
    s.driver("wait", STATUS, EXE, "command", "id=304")
    title = f"title={lang_text(2160)}"
    r = s.driver("wait", "class=#32770", EXE, title, "timeout=30000", "dump")
    expect(r.control(106) is not None and r.control(121)["text"] == lang_text(2162),
           f"the symbol choice shows its list and kind buttons: {r.control(121)}")
    s.driver("wait", "class=#32770", EXE, title, "mouse", "id=106", "x=40", "y=6", "double=1",
             "gone", "timeout=20000")
    changes_to(s, "symbol choice", equals=first)

    # Hot keys and digits place the symbols, each at a cell of its own.
    keys = lang_text(2150)
    placements = [  # (hot-key index, F7 presses, digit, code)
        (2, 1, "1", 24),        # a curve
        (1, 0, "1", 2),         # a diagonal
        (3, 0, "1", 12),        # a switch
        (12, 0, "9", 401),      # a signal
        (11, 0, "1", 264),      # a stop
        (14, 0, "1", 0xE000),   # a user symbol
    ]
    expected = {}
    for n, (index, steps, digit, code) in enumerate(placements):
        x, y = 4 + 3 * n, 6
        s.driver("wait", EDIT, EXE, "mouse", f"x={x * CELL_W + 5}", f"y={y * CELL_H + 3}")
        seq = ["key", f"vk={keys[index]}", "to=window"] + ["key", "vk=F7", "to=window"] * steps
        s.driver("wait", EDIT, EXE, *seq, "key", f"vk={digit}", "to=window")
        if code == 12:  # a four-entry switch: its exits dialog opens; OK keeps plain controls
            s.driver("wait", "class=#32770", EXE, f"title~={lang_text(21520)}", "timeout=30000",
                     "click", "id=1", "gone", "timeout=20000")
        if code == 401:  # a combined signal: its dialog opens; OK stores it with its default name
            s.driver("wait", "class=#32770", EXE, f"title={lang_text(41110)}", "timeout=30000",
                     "click", "id=1", "gone", "timeout=20000")
        if code == 264:  # a stop: its dialog opens; OK stores the stop with the first type
            s.driver("wait", "class=#32770", EXE, f"title={lang_text(19110)}", "timeout=30000",
                     "click", "id=1", "gone", "timeout=20000")
        expected[n] = code
    # a click on slot 5 of pane 0 frames it; a click in the edit window places its symbol
    before = steady(s, "the palette after the placements")
    expect(before is not None, "the palette stands still after the placements")
    s.driver("wait", STATUS, EXE, "mouse", f"x={192 + 36 * 5 + 12}", "y=20")
    changes_to(s, "the slot's frame", before=before)
    s.driver("wait", EDIT, EXE, "mouse", f"x={24 * CELL_W + 5}", f"y={10 * CELL_H + 3}")
    # F2 saves the new network under a name
    s.driver("wait", EDIT, EXE, "input", "vk=F2")
    save = f"title={lang_text(11220)}"
    s.driver("wait", "class=#32770", EXE, save, "timeout=30000", "settext", "id=1152",
             f"text={wine_path(net)}", "click", "id=1", "gone", "timeout=20000")
    wait_for_file(net)
    s.driver("wait", STATUS, EXE, "title~=palette.nt3", "timeout=30000")
    codes = sorted(grid_cells(net).values()); print("codes", [hex(c) for c in codes])
    want = sorted(list(expected.values()) + [0xE000 + 2 * 4])
    expect(all(codes.count(c) >= want.count(c) for c in want),
           f"the saved file holds the placed codes {[hex(c) for c in want]}: {[hex(c) for c in codes]}")
    shown = steady(s, "the palette after saving")
    expect(shown is not None, "the palette stands still after saving")
    s.driver("wait", EDIT, EXE, "input", "vk=X", "mods=alt")
    close_with_exit_message(s, "quil.exe", h)
    return shown


def test():
    # The test presses real keys (its window must stay the foreground window) and reads the
    # status window's pixels: an X server of its own keeps windows of tests beside it away.
    with GuiSession("palette") as s:
        exe = folder_with("palette", QUIL, True)
        folder = os.path.dirname(exe)
        net = os.path.join(folder, "palette.nt3")
        shown = first_run(s, exe, net)
        kept = settings(os.path.join(folder, "quil.ini")).get("N")
        expect(kept == "3,0,1,k", f"the option file keeps the selection: N={kept}")
        # started again: the palette shows the user-symbol row it had
        h = s.start_host(exe, "/Q", "/N", "/STOP", "/LE", "/Z=N1")
        s.driver("wait", EDIT, EXE, "timeout=30000")
        again = wait_for("restart", lambda: palette(s)[1:] == shown[1:] and palette(s, True)[0] >= 3)
        expect(again, f"after a restart the palette shows the same caption and hot key")
        s.driver("wait", EDIT, EXE, "input", "vk=X", "mods=alt")
        close_with_exit_message(s, "quil.exe", h)


if __name__ == "__main__":
    sys.exit(run(test))
