#!/usr/bin/env python3
"""The element dialogs in the real program: a stop placed from the palette opens its dialog (a
refused halt time typed again, a type box and a weighted list); a signal installation made from
the installation list; a combined signal whose condition names it; saved and opened again, Enter
on each cell shows what was typed, and finding the installation by its name opens it with its
values."""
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
    # a stop: a halt time out of range is refused, the typed text kept in the focused field
    place(s, 4, 6, [keys[11], "1"])
    dialog(s, 19110, "settext", "id=141", "text=601", "click", "id=472", "key", "vk=ENTER", "gone")
    s.driver("wait", *DLG, "title~=355", "timeout=30000", "key", "vk=ENTER", "gone")
    r = dialog(s, 19110, "dump")
    expect(r.first("focus")["id"] == "141", f"the refused time has the focus: {r.first('focus')}")
    expect(r.control(141)["text"] == "601", f"the typed text is kept: {r.control(141)}")
    dialog(s, 19110, "settext", "id=141", "text=45", "settext", "id=142", "text=30s:50,60s:25",
           "key", "vk=ENTER", "gone")
    # an installation made from the list (Info - Signal installations)
    s.driver("wait", EDIT, EXE, "command", "id=425")
    dialog(s, 22160, "click", "id=122", "gone", part=True)
    dialog(s, 22173, "settext", "id=140", "text=Block", "settext", "id=141", "text=3", "settext",
           "id=142", "text=2", "settext", "id=143", "text=2", "key", "vk=ENTER", "gone")
    r = dialog(s, 22160, "dump", "listbox", "id=106", part=True)
    expect(r.first("listbox")["count"] == "1", f"one installation listed: {r.first('listbox')}")
    dialog(s, 22160, "click", "id=1", "gone", part=True)
    # a combined signal whose condition names it
    place(s, 8, 6, [keys[12], "9"])
    dialog(s, 41110, "settext", "id=140", "text=K1", "settext", "id=141", "text=Block", "key",
           "vk=ENTER", "gone")
    s.driver("wait", EDIT, EXE, "input", "vk=F2")
    save = f"title={lang_text(11220)}"
    s.driver("wait", *DLG, save, "timeout=30000", "settext", "id=1152", f"text={wine_path(net)}",
             "click", "id=1", "gone", "timeout=20000")
    wait_for_file(net)
    s.driver("wait", EDIT, EXE, "input", "vk=X", "mods=alt")
    close_with_exit_message(s, "quil.exe", h)


def second_run(s, exe, net, stop_at, signal_at):
    h = s.start_host(exe, wine_path(net), "/Q", "/STOP", "/LE", "/Z=N1")
    confirm_open_dialog(s, "quil.exe")
    s.driver("wait", "class=KORV_R27K32_384_Status", EXE, "title~=elements.nt3", "timeout=30000")
    enter_on(s, *stop_at)
    r = dialog(s, 19110, "dump")
    expect(r.control(141)["text"] == "45", f"halt time kept: {r.control(141)}")
    expect(r.control(142)["text"].startswith("30s:50,60s:25"), f"weighted: {r.control(142)}")
    expect(r.control(472).get("check") == "1", f"type 3 kept: {r.control(472)}")
    dialog(s, 19110, "key", "vk=ESCAPE", "gone")
    enter_on(s, *signal_at)
    r = dialog(s, 41110, "dump")
    expect((r.control(140)["text"], r.control(141)["text"]) == ("K1", "Block"),
           f"signal fields: {r.control(140)} {r.control(141)}")
    dialog(s, 41110, "key", "vk=ESCAPE", "gone")
    # Edit - Signal installation: found by its name, its dialog shows its values
    s.driver("wait", EDIT, EXE, "command", "id=328")
    dialog(s, 22180, "settext", "id=140", "text=Block", "key", "vk=ENTER", "gone")
    r = dialog(s, 22172, "dump")
    got = [r.control(i)["text"] for i in (140, 141, 142, 143)]
    expect(got == ["Block", "3", "2", "2"], f"installation fields: {got}")
    dialog(s, 22172, "key", "vk=ESCAPE", "gone")
    s.driver("wait", EDIT, EXE, "input", "vk=X", "mods=alt")
    close_with_exit_message(s, "quil.exe", h)


def test():
    with GuiSession("element_dialogs", own_display=True) as s:
        exe = folder_with("element_dialogs", QUIL, True)
        net = os.path.join(os.path.dirname(exe), "elements.nt3")
        first_run(s, exe, net)
        cells = grid_cells(net)
        codes = sorted(cells.values())
        expect(len(codes) == 2 and codes[0] == STOP and COMBINED[0] <= codes[1] <= COMBINED[1],
               f"the saved cells: {codes}")
        stop_at = next(p[:2] for p, c in cells.items() if c == STOP)
        signal_at = next(p[:2] for p, c in cells.items() if c != STOP)
        second_run(s, exe, net, stop_at, signal_at)


if __name__ == "__main__":
    sys.exit(run(test))
