#!/usr/bin/env python3
"""The element dialogs in the real program: a stop placed from the palette opens its dialog (a
refused speed limit typed again, a type box, a line list naming a new line that is made when the
dialog asks, and a weighted list); a signal installation made from
the installation list with time windows on two weekday pages (the second reached with F3), then
switched with F4 in the list; a combined signal whose condition names it, a contact, a main
signal, a distant signal linked to it and a level-crossing signal; a buffer stop with a wait, a
slow section in the simple and one in the full form, a slot of a new depot; the list of every
signal element. Saved and opened again, Enter on each cell shows what was typed, emptying the
depot slot's name deletes it, OK in the list of signal elements moves the cursor to the element
chosen (each row to its own), and finding the installation by its name opens it with its values
and windows, F3 showing the second page."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, lang_text, run, wine_path  # noqa: E402
from programlib import QUIL, close_with_exit_message, confirm_open_dialog, folder_with  # noqa: E402
from draw_loop_gui import grid_cells, wait_for_file  # noqa: E402

EDIT = "class=KORV_R27K32_384_Edit"
EXE = "exe=quil.exe"
DLG = ("class=#32770", EXE)
CELL_W, CELL_H = 32, 16
STOP, COMBINED = 264, (400, 423)  # a stop, the combined signals
ROW = 145  # the installation's time windows: the field of hour 0
# (x, F7 presses after the signals' hot key, digit, title, fields typed, boxes clicked); the
# contact is 393, the distant signal 424, the main signal 440, the level-crossing signal 456
SIGNALS = [
    (12, 0, "1", 41104, [(140, "C1"), (145, "Block")], []),
    (16, 4, "8", 41109, [(140, "H1"), (141, "Block"), (143, "5")], []),
    (14, 3, "2", 41106, [(140, "V1"), (142, "H1"), (144, "20")], [483]),
    (18, 6, "6", 41105, [(140, "B1"), (141, "Block")], [484]),
]
BUFFER_AT, DEPOT_AT, SLOW_AT = 20, 22, (24, 26)


def dialog(s, title_id, *steps, part=False):
    """Steps on the dialog whose title is (or holds) the text title_id."""
    title = f"title~={lang_text(title_id)}" if part else f"title={lang_text(title_id)}"
    return s.driver("wait", *DLG, title, "timeout=30000", *steps)


def place(s, x, y, keys):
    """Moves the cursor to cell (x, y) with a click and presses the keys at the edit window."""
    s.driver("wait", EDIT, EXE, "mouse", f"x={x * CELL_W + 5}", f"y={y * CELL_H + 3}")
    steps = []
    for k in keys:
        steps += ["key", f"vk={k}", "to=window"]
    s.driver("wait", EDIT, EXE, *steps)


def enter_on(s, x, y):
    """Edit - Go to position (x, y, level 0), then Enter on the cell the cursor went to."""
    s.driver("wait", EDIT, EXE, "timeout=30000", "input", "vk=F5", "mods=ctrl")
    dialog(s, 17560, "settext", "id=140", f"text={x}", "settext", "id=141", f"text={y}", "settext",
           "id=142", "text=0", "click", "id=1", "gone", "timeout=20000")
    s.driver("wait", EDIT, EXE, "input", "vk=ENTER")


def first_run(s, exe, net):
    keys = lang_text(2150)
    h = s.start_host(exe, "/Q", "/N", "/STOP", "/LE", "/Z=N1")
    s.driver("wait", EDIT, EXE, "timeout=30000")
    # a stop: a speed limit out of range is refused, the typed text kept in the focused field
    place(s, 4, 6, [keys[11], "1"])
    dialog(s, 19110, "settext", "id=141", "text=601", "click", "id=472", "key", "vk=ENTER", "gone")
    s.driver("wait", *DLG, "title~=355", "timeout=30000", "key", "vk=ENTER", "gone")
    r = dialog(s, 19110, "dump")
    expect(r.first("focus")["id"] == "141", f"the refused limit has the focus: {r.first('focus')}")
    expect(r.control(141)["text"] == "601", f"the typed text is kept: {r.control(141)}")
    dialog(s, 19110, "settext", "id=140", "text=S1", "settext", "id=141", "text=45", "settext",
           "id=142", "text=30s:50,60s:25", "key", "vk=ENTER", "gone")
    s.driver("wait", *DLG, "title~=660", "timeout=30000", "key", "vk=ENTER", "gone")
    # an installation made from the list (Info - Signal installations)
    s.driver("wait", EDIT, EXE, "command", "id=425")
    dialog(s, 22160, "click", "id=122", "gone", part=True)
    dialog(s, 22173, "settext", "id=140", "text=Block", "settext", "id=141", "text=3", "settext",
           "id=142", "text=2", "settext", "id=143", "text=2", "click", "id=123", "gone")
    # its time windows: Monday's page for every day but Tuesday, then Tuesday's own (F3)
    r = dialog(s, 22173, "dump")
    expect(r.control(140)["text"] == "Block" and r.control(ROW + 8)["text"] == "",
           f"the time view keeps the name: {r.control(140)} {r.control(ROW + 8)}")
    dialog(s, 22173, "settext", "id=144", "text=120", "settext", "id=%d" % (ROW + 8),
           "text=15,45", "click", "id=442", "click", "id=410", "key", "vk=F3", "gone")
    r = dialog(s, 22173, "dump")
    expect(r.control(ROW + 8)["text"] == "" and r.control(442).get("check") == "1",
           f"Tuesday's page: {r.control(ROW + 8)} {r.control(442)}")
    dialog(s, 22173, "settext", "id=%d" % (ROW + 9), "text=0:30", "key", "vk=ENTER", "gone")
    r = dialog(s, 22160, "dump", "listbox", "id=106", part=True)
    expect(r.first("listbox")["count"] == "1", f"one installation listed: {r.first('listbox')}")
    # F4 switches the selected installation: its count 2 goes to 0
    dialog(s, 22160, "key", "vk=F4", "gone", part=True)
    dialog(s, 22160, "click", "id=1", "gone", part=True)
    # a combined signal whose condition names it
    place(s, 8, 6, [keys[12], "9"])
    dialog(s, 41110, "settext", "id=140", "text=K1", "settext", "id=141", "text=Block", "key",
           "vk=ENTER", "gone")
    # a contact, a main signal, a distant signal linked to it and a level-crossing signal
    for at, steps, digit, title, fields, clicks in SIGNALS:
        place(s, at, 6, [keys[12]] + ["F7"] * steps + [digit])
        typed = []
        for field, text in fields:
            typed += ["settext", f"id={field}", f"text={text}"]
        for box in clicks:
            typed += ["click", f"id={box}"]
        dialog(s, title, *typed, "key", "vk=ENTER", "gone")
    # a buffer stop with a wait
    place(s, BUFFER_AT, 6, [keys[6], "1"])
    dialog(s, 19160, "settext", "id=140", "text=30", "key", "vk=ENTER", "gone")
    # two slow sections: the simple form with one limit, and the full form (121) from the values
    # last stored with its own limit for train type 1 at B
    place(s, SLOW_AT[0], 6, [keys[7], "1"])
    dialog(s, 19141, "settext", "id=140", "text=40", "key", "vk=ENTER", "gone")
    place(s, SLOW_AT[1], 6, [keys[7], "1"])
    r = dialog(s, 19141, "dump")
    expect(r.control(140)["text"].strip() == "40", f"the values last stored: {r.control(140)}")
    dialog(s, 19141, "click", "id=121", "gone")
    dialog(s, 19140, "settext", "id=141", "text=60", "key", "vk=ENTER", "gone")
    # a depot symbol, then Enter on it: a slot of a new depot (the question answered with Yes)
    place(s, DEPOT_AT, 6, [keys[4], "1"])
    s.driver("wait", EDIT, EXE, "mouse", f"x={DEPOT_AT * CELL_W + 5}", f"y={6 * CELL_H + 3}")
    s.driver("wait", EDIT, EXE, "input", "vk=ENTER")
    dialog(s, 18259, "settext", "id=140", "text=Yard:2", "settext", "id=141", "text=YD",
           "settext", "id=142", "text=60", "key", "vk=ENTER", "gone", part=True)
    question = f"title={lang_text(8010)} {lang_text(8040)}316"
    s.driver("wait", *DLG, question, "timeout=30000", "click", "id=6", "gone", "timeout=20000")
    # every signal element listed (Info - Signal elements)
    s.driver("wait", EDIT, EXE, "command", "id=426")
    r = dialog(s, 22101, "dump", "listbox", "id=106")
    expect(r.first("listbox")["count"] == str(1 + len(SIGNALS)),
           f"every signal element listed: {r.first('listbox')}")
    dialog(s, 22101, "click", "id=1", "gone")
    s.driver("wait", EDIT, EXE, "input", "vk=F2")
    save = f"title={lang_text(11220)}"
    s.driver("wait", *DLG, save, "timeout=30000", "settext", "id=1152", f"text={wine_path(net)}",
             "click", "id=1", "gone", "timeout=20000")
    wait_for_file(net)
    s.driver("wait", EDIT, EXE, "input", "vk=X", "mods=alt")
    close_with_exit_message(s, "quil.exe", h)


def second_run(s, exe, net, stop_at, signal_at):
    # the grid position of a cell placed at (x, y) of the first run's window
    def at(x, y=6):
        return x + stop_at[0] - 4, y + stop_at[1] - 6

    h = s.start_host(exe, wine_path(net), "/Q", "/STOP", "/LE", "/Z=N1")
    confirm_open_dialog(s, "quil.exe")
    s.driver("wait", "class=KORV_R27K32_384_Status", EXE, "title~=elements.nt3", "timeout=30000")
    enter_on(s, *stop_at)
    r = dialog(s, 19110, "dump")
    expect(r.control(140)["text"] == "S1", f"line list kept: {r.control(140)}")
    expect(r.control(141)["text"] == "45", f"speed limit kept: {r.control(141)}")
    expect(r.control(142)["text"] == "30s:50,60s:25", f"weighted: {r.control(142)}")
    expect(r.control(472).get("check") == "1", f"type 3 kept: {r.control(472)}")
    dialog(s, 19110, "key", "vk=ESCAPE", "gone")
    enter_on(s, *signal_at)
    r = dialog(s, 41110, "dump")
    expect((r.control(140)["text"], r.control(141)["text"]) == ("K1", "Block"),
           f"signal fields: {r.control(140)} {r.control(141)}")
    dialog(s, 41110, "key", "vk=ESCAPE", "gone")
    for x, _, _, title, fields, clicks in SIGNALS:
        enter_on(s, *at(x))
        r = dialog(s, title, "dump")
        for field, text in fields:
            expect(r.control(field)["text"] == text, f"{lang_text(title)}: {r.control(field)}")
        for box in clicks:
            expect(r.control(box).get("check") == "1", f"{lang_text(title)}: {r.control(box)}")
        dialog(s, title, "key", "vk=ESCAPE", "gone")
    enter_on(s, *at(BUFFER_AT))
    r = dialog(s, 19160, "dump")
    expect(r.control(140)["text"] == "30", f"the buffer stop's wait: {r.control(140)}")
    dialog(s, 19160, "key", "vk=ESCAPE", "gone")
    enter_on(s, *at(SLOW_AT[0]))
    r = dialog(s, 19141, "dump")
    expect(r.control(140)["text"].strip() == "40", f"the simple slow section: {r.control(140)}")
    dialog(s, 19141, "key", "vk=ESCAPE", "gone")
    enter_on(s, *at(SLOW_AT[1]))
    r = dialog(s, 19140, "dump")
    got = [r.control(i)["text"].strip() for i in (140, 141, 142, 143)]
    expect(got == ["40", "60", "40", "40"], f"the full slow section: {got}")
    dialog(s, 19140, "key", "vk=ESCAPE", "gone")
    # the depot slot; its name emptied deletes it (no train uses it): a new slot's dialog again
    enter_on(s, *at(DEPOT_AT))
    r = dialog(s, 18259, "dump", part=True)
    got = [r.control(i)["text"] for i in (140, 141, 142)]
    expect(got == ["Yard:2", "YD", "60"], f"the depot slot: {got}")
    dialog(s, 18259, "settext", "id=140", "text=", "key", "vk=ENTER", "gone", part=True)
    enter_on(s, *at(DEPOT_AT))
    r = dialog(s, 18259, "dump", part=True)
    expect(r.control(140)["text"] == lang_text(18261), f"the slot is gone: {r.control(140)}")
    dialog(s, 18259, "key", "vk=ESCAPE", "gone", part=True)
    # Info - Signal elements: OK on each row moves the cursor to that element (Enter opens it)
    names = []
    for row in range(1 + len(SIGNALS)):
        s.driver("wait", EDIT, EXE, "command", "id=426")
        r = dialog(s, 22101, "listbox", "id=106")
        height = int(r.first("listbox")["height"])
        dialog(s, 22101, "mouse", "id=106", "x=40", f"y={row * height + height // 2}", "click",
               "id=1", "gone")
        s.driver("wait", EDIT, EXE, "input", "vk=ENTER")
        r = s.driver("wait", *DLG, "timeout=30000", "dump")
        names.append(r.control(140)["text"])
        s.driver("wait", *DLG, "timeout=30000", "key", "vk=ESCAPE", "gone")
    expect(sorted(names) == sorted(["K1"] + [f[4][0][1] for f in SIGNALS]),
           f"each row went to its own element: {names}")
    # Edit - Signal installation: found by its name, its dialog shows its values
    s.driver("wait", EDIT, EXE, "command", "id=328")
    dialog(s, 22180, "settext", "id=140", "text=Block", "key", "vk=ENTER", "gone")
    r = dialog(s, 22172, "dump")
    got = [r.control(i)["text"] for i in (140, 141, 142, 143, 144, ROW + 8)]
    expect(got == ["Block", "3", "2", "0", "120", "15,45"], f"installation fields: {got}")
    expect(r.control(410).get("check") == "1", f"occupied during the windows: {r.control(410)}")
    dialog(s, 22172, "key", "vk=F3", "gone")
    r = dialog(s, 22172, "dump")
    got = [r.control(i)["text"] for i in (ROW + 8, ROW + 9)]
    expect(got == ["", "0:30"], f"Tuesday's windows: {got}")
    dialog(s, 22172, "key", "vk=ESCAPE", "gone")
    # the network changed (the slot went): closing asks whether to save, No leaves the file
    s.driver("wait", EDIT, EXE, "input", "vk=X", "mods=alt")
    question = f"title={lang_text(8010)} {lang_text(8040)}299"
    s.driver("wait", *DLG, question, "timeout=30000", "click", "id=7", "gone", "timeout=20000")
    close_with_exit_message(s, "quil.exe", h)


def test():
    with GuiSession("element_dialogs") as s:
        exe = folder_with("element_dialogs", QUIL, True)
        net = os.path.join(os.path.dirname(exe), "elements.nt3")
        first_run(s, exe, net)
        cells = grid_cells(net)
        codes = sorted(cells.values())
        expect(len(codes) == 6 + len(SIGNALS) and STOP in codes, f"the saved cells: {codes}")
        stop_at = next(p[:2] for p, c in cells.items() if c == STOP)
        signal_at = next(p[:2] for p, c in cells.items() if COMBINED[0] <= c <= COMBINED[1])
        second_run(s, exe, net, stop_at, signal_at)


if __name__ == "__main__":
    sys.exit(run(test))
