#!/usr/bin/env python3
"""Clicks that end a dialog reach nothing beneath it, tried with real clicks under Wine.

Stored positions: a double click on an entry ends the dialog on its second press and jumps to
the position; the release of that press (and any move before it) must not reach the edit window
that now lies under the mouse, where it would move the cursor to the cell under the pointer. The
cursor is read with the go-to form, opened by its real key after the clicks, so that the clicks
have been handled before it opens. A single click at the same point with the dialog closed shows
that the point lies over another cell of the edit window.

The same with the dialog host: a list ended by a double click, and at once a dialog under the
pointer, shown at once, that counts the mouse messages it gets: it gets none of the double
click's, then a click of its own.

The composition's OK clicked over the new-train form: the form opens again under the pointer and
keeps its type (Express train, with Goods train under the OK button)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, run  # noqa: E402
from programlib import QUIL  # noqa: E402
from train_dialogs_gui import COMPOSE, EXE, NEW, NEW_TRAIN, at, checks, cmd  # noqa: E402

EDIT = ("wait", "class=KORV_R27K32_384_Edit", EXE, "timeout=30000")
GOTO, POSITIONS = 17560, 18960
VK_F5 = 116
ROW = 3  # the entry of position 3 (the saved positions 0..199 come first, in order)


def rect(r):
    """The last rect step's rectangle."""
    f = r.all("rect")[-1]
    return [int(f[k]) for k in ("left", "top", "right", "bottom")]


def client(r, x, y):
    """A screen point as client pixels of the window of the last place step."""
    place = r.all("place")[-1]
    return f"x={x - int(place['clientx'])}", f"y={y - int(place['clienty'])}"


def cursor(s):
    """The edit window's cursor (x, y, level) as the go-to form shows it, opened with Ctrl+F5."""
    r = s.driver(*EDIT, "input", f"vk={VK_F5}", "mods=ctrl", *at(GOTO), "dump", "key",
                 "vk=ESCAPE", "gone")
    return tuple(r.control(i)["text"].strip() for i in (140, 141, 142))


def stored_position_double_click(s):
    # Position 3 stored at the cursor, then the cursor moved two cells on.
    s.driver(*EDIT, "input", "vk=K", "mods=ctrl", "input", "vk=3")
    stored = cursor(s)
    away = (str(int(stored[0]) + 2), str(int(stored[1]) + 2))
    s.driver(*EDIT, "input", f"vk={VK_F5}", "mods=ctrl", *at(GOTO), "settext", "id=140",
             f"text={away[0]}", "settext", "id=141", f"text={away[1]}", "key", "vk=ENTER", "gone")
    expect(cursor(s) == (*away, stored[2]), f"the cursor moved away from {stored}")

    r = s.driver(*EDIT, "input", f"vk={VK_F5}", *at(POSITIONS), "listbox", "id=106", "place",
                 "rect", "id=106")
    box, height = rect(r), int(r.first("listbox")["height"])
    top = int(r.first("listbox")["top"])
    expect(top <= ROW, f"the entry of position 3 is shown: {r.first('listbox')}")
    x, y = box[0] + 40, box[1] + 2 + (ROW - top) * height + height // 2
    point = client(r, x, y)
    s.driver(*at(POSITIONS), "press", *point, "press", *point, "gone")
    after = cursor(s)
    expect(after == stored, f"the double click jumped to {stored} and nothing moved the cursor "
                            f"after it: {after}")

    # The point lies over another cell of the edit window: a click there moves the cursor.
    r = s.driver(*EDIT, "place")
    s.driver(*EDIT, "press", *client(r, x, y))
    clicked = cursor(s)
    expect(clicked[:2] != stored[:2], f"a click at the entry's point moves the cursor: {clicked}")


def held_click_over_the_next_dialog(s):
    h = s.start_host("dialog_host", "--data", s.data_dir_wine, "heldclick")
    host = ("wait", "class=#32770", "exe=dialog_host.exe", "timeout=20000")
    r = s.driver(*host, "title=Held click list", "place", "rect", "id=106")
    box = rect(r)
    x, y = box[0] + 30, box[1] + 6
    s.driver(*host, "title=Held click list", "press", *client(r, x, y), "press", *client(r, x, y),
             "gone")
    r = s.driver(*host, "title=Held click counter", "place")
    s.driver(*host, "title=Held click counter", "press", *client(r, x, y), "key",
             "vk=ESCAPE", "gone")
    rc, out = s.wait_host(h)
    expect(out.get("list") == "106", f"the double click ended the list: {out}")
    expect((out.get("downs"), out.get("moves"), out.get("ups")) == ("1", "0", "1"),
           f"the counter got only its own click: {out}")


def composition_ok_over_the_form(s):
    r = s.driver(*cmd(NEW), *at(NEW_TRAIN), "dump", "rect", "id=410")
    goods = rect(r)
    before = checks(r, NEW_TRAIN)
    expect(before.get(406) == 1 and before.get(410) == 0, f"Express train chosen: {before}")
    # Two vehicles added by double clicks (the first leads), then OK where Goods train lies.
    r = s.driver(*at(NEW_TRAIN), "click", "id=121", *at(COMPOSE), "mouse", "id=106", "x=40",
                 "y=25", "double=1", "mouse", "id=106", "x=40", "y=42", "double=1", "place",
                 "rect", "id=1")
    ok = rect(r)
    over = [max(goods[0], ok[0]), max(goods[1], ok[1]), min(goods[2], ok[2]),
            min(goods[3], ok[3])]
    expect(over[0] < over[2] and over[1] < over[3], f"OK {ok} lies over Goods train {goods}")
    x, y = (over[0] + over[2]) // 2, (over[1] + over[3]) // 2
    r = s.driver(*at(COMPOSE), "press", *client(r, x, y), "gone", *at(NEW_TRAIN), "dump")
    after = checks(r, NEW_TRAIN)
    expect(after == before, f"the form keeps its choices: {before} then {after}")
    s.driver(*at(NEW_TRAIN), "key", "vk=ESCAPE", "gone")


def test():
    with GuiSession("dialog_clicks_host") as s:
        held_click_over_the_next_dialog(s)
    with GuiSession("dialog_clicks") as s:
        s.start_host(QUIL, "/Q", "/STOP", "/LE")
        s.driver(*EDIT)
        stored_position_double_click(s)
        composition_ok_over_the_form(s)


if __name__ == "__main__":
    sys.exit(run(test))
