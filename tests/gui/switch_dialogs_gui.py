#!/usr/bin/env python3
"""The switch dialogs in the real program: switches placed from the palette open the type dialog
(a two-exit switch with random shares, one refused share typed again; a three-exit switch with a
counted ratio and a reset time; a four-entry switch whose exits dialog edits a row with train
attributes), Escape on a fresh placement leaves the cell empty; saved and opened again, each
switch's dialog shows what was typed; going to a switch by its number and a double click in the
switch list move the cursor there (Enter then opens that switch's dialog)."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, lang_text, run, wine_path  # noqa: E402
from programlib import QUIL, close_with_exit_message, confirm_open_dialog, folder_with  # noqa: E402
from draw_loop_gui import grid_cells, wait_for_file  # noqa: E402

EDIT = "class=KORV_R27K32_384_Edit"
EXE = "exe=quil.exe"
DLG = ("class=#32770", EXE)
CELL_W, CELL_H = 32, 16
SHOTS = os.environ.get("QUIL_SHOT_DIR")


def dialog(s, title_id, *steps, part=True):
    """Steps on the dialog whose title holds (or is) the text title_id."""
    title = f"title~={lang_text(title_id)}" if part else f"title={lang_text(title_id)}"
    return s.driver("wait", *DLG, title, "timeout=30000", *steps)


def shot(s, title_id, name):
    """A picture of the dialog for a person to look at (when QUIL_SHOT_DIR names a folder)."""
    if not SHOTS:
        return
    dialog(s, title_id)
    env = dict(os.environ, DISPLAY=s.display)
    wins = subprocess.run(["xdotool", "search", "--name", lang_text(title_id)], env=env,
                          capture_output=True, text=True).stdout.split()
    target = wins[-1] if wins else "root"
    subprocess.run(["import", "-window", target, os.path.join(SHOTS, name + ".png")], env=env)


def place(s, x, y, keys):
    """Moves the cursor to cell (x, y) with a click and presses the keys at the edit window."""
    s.driver("wait", EDIT, EXE, "mouse", f"x={x * CELL_W + 5}", f"y={y * CELL_H + 3}")
    steps = []
    for k in keys:
        steps += ["key", f"vk={k}", "to=window"]
    s.driver("wait", EDIT, EXE, *steps)


def go_to(s, number):
    """Edit - Go to switch, then Enter on the cell the cursor went to."""
    s.driver("wait", EDIT, EXE, "command", "id=329")
    dialog(s, 21170, "settext", "id=140", f"text={number}", "key", "vk=ENTER", "gone", part=False)
    s.driver("wait", EDIT, EXE, "input", "vk=ENTER")


def heading(s):
    """The type dialog's heading ("Switch n")."""
    return dialog(s, 21300, "dump", part=False).control(190)["text"]


def first_run(s, exe, net):
    keys = lang_text(2150)
    h = s.start_host(exe, "/Q", "/N", "/STOP", "/LE", "/Z=N1")
    s.driver("wait", EDIT, EXE, "timeout=30000")
    # a two-exit switch (second switch entry, slot 4: symbol 48) with random shares
    place(s, 4, 6, [keys[3], "F7", "4"])
    r = dialog(s, 21300, "dump", part=False)
    expect(r.control(190)["text"] == lang_text(21313) + " 1", f"heading {r.control(190)}")
    expect(r.control(123)["enabled"] == "0" and r.control(123)["text"] == lang_text(21319),
           f"no exit 3: {r.control(123)}")
    expect(r.control(124)["enabled"] == "1", "the route lists are offered")
    shot(s, 21300, "switch-type")
    dialog(s, 21300, "click", "id=126", "gone", part=False)
    dialog(s, 21440, "settext", "id=140", "text=3", "settext", "id=141", "text=x", "key", "vk=ENTER",
           "gone", part=False)
    s.driver("wait", *DLG, "title~=833", "timeout=30000", "key", "vk=ENTER", "gone")
    r = dialog(s, 21440, "dump", part=False)
    expect(r.first("focus")["id"] == "141", f"the refused share has the focus: {r.first('focus')}")
    expect(r.control(141)["text"] == "x", "the typed text is kept")
    shot(s, 21440, "switch-random")
    dialog(s, 21440, "settext", "id=141", "text=2", "key", "vk=ENTER", "gone", part=False)
    # Escape on a fresh placement: the cell stays empty
    place(s, 7, 6, ["4"])
    dialog(s, 21300, "key", "vk=ESCAPE", "gone", part=False)
    # a three-exit switch (hot key K, slot 1: symbol 472) with a counted ratio
    place(s, 10, 6, [keys[13], "1"])
    dialog(s, 21300, "click", "id=125", "gone", part=False)
    dialog(s, 21340, "settext", "id=140", "text=2", "settext", "id=141", "text=1", "settext",
           "id=142", "text=1", "settext", "id=143", "text=3", "settext", "id=144",
           "text=Mon:6:00", "settext", "id=145", "text=1")
    shot(s, 21340, "switch-ratio")
    dialog(s, 21340, "click", "id=1", "gone")
    # a four-entry switch (first switch entry, slot 1: symbol 12): row 2 gets train attributes
    place(s, 13, 6, [keys[3], "1"])
    r = dialog(s, 21520, "dump")
    expect(all(r.control(i)["enabled"] == "1" for i in (120, 121, 122, 123)), "four rows")
    shot(s, 21520, "switch-exits")
    dialog(s, 21520, "click", "id=121")
    dialog(s, 21300, "click", "id=127", "gone", part=False)
    dialog(s, 21480, "click", "id=401", "click", "id=425")  # category 1 to exit 2; a flag row
    shot(s, 21480, "switch-attributes")
    dialog(s, 21480, "click", "id=1", "gone")
    r = dialog(s, 21520, "dump")
    expect(r.control(191)["text"] == lang_text(21531), f"row 2 shows its control: {r.control(191)}")
    dialog(s, 21520, "click", "id=1", "gone")
    # F2 saves under a name
    s.driver("wait", EDIT, EXE, "input", "vk=F2")
    save = f"title={lang_text(11220)}"
    s.driver("wait", *DLG, save, "timeout=30000", "settext", "id=1152", f"text={wine_path(net)}",
             "click", "id=1", "gone", "timeout=20000")
    wait_for_file(net)
    s.driver("wait", EDIT, EXE, "input", "vk=X", "mods=alt")
    close_with_exit_message(s, "quil.exe", h)


def second_run(s, exe, net):
    h = s.start_host(exe, wine_path(net), "/Q", "/STOP", "/LE", "/Z=N1")
    confirm_open_dialog(s, "quil.exe")
    s.driver("wait", "class=KORV_R27K32_384_Status", EXE, "title~=switches.nt3", "timeout=30000")
    # going to each switch by its number, Enter opens its dialog with what was typed
    go_to(s, 1)
    expect(heading(s) == lang_text(21313) + " 1", "go to switch 1")
    dialog(s, 21300, "click", "id=126", "gone", part=False)
    r = dialog(s, 21440, "dump", part=False)
    expect((r.control(140)["text"], r.control(141)["text"]) == (" 3", " 2"),
           f"shares {r.control(140)} {r.control(141)}")
    dialog(s, 21440, "key", "vk=ESCAPE", "gone", part=False)
    go_to(s, 2)
    expect(heading(s) == lang_text(21313) + " 2", "go to switch 2")
    dialog(s, 21300, "click", "id=125", "gone", part=False)
    r = dialog(s, 21340, "dump")
    got = [r.control(i)["text"] for i in range(140, 146)]
    expect(got == [" 2", " 1", " 1", "3", lang_text(17021) + ":6:00", "1"], f"ratio fields {got}")
    dialog(s, 21340, "key", "vk=ESCAPE", "gone")
    go_to(s, 3)
    r = dialog(s, 21520, "dump")
    expect(r.control(191)["text"] == lang_text(21531), f"row 2 kept: {r.control(191)}")
    dialog(s, 21520, "click", "id=121")
    dialog(s, 21300, "click", "id=127", "gone", part=False)
    r = dialog(s, 21480, "dump")
    expect(r.control(401).get("check") == "1" and r.control(425).get("check") == "1",
           f"attributes kept: {r.control(401)} {r.control(425)}")
    dialog(s, 21480, "key", "vk=ESCAPE", "gone")
    dialog(s, 21520, "click", "id=1", "gone")
    # the list: six records; a double click on the first row (switch 1) goes there
    s.driver("wait", EDIT, EXE, "command", "id=427")
    r = dialog(s, 21160, "dump", "listbox", "id=106")
    expect(r.first("title")["_"] == lang_text(21160) + " 6)", f"list title {r.first('title')}")
    expect(r.first("listbox")["count"] == "6", f"list entries {r.first('listbox')}")
    shot(s, 21160, "switch-list")
    dialog(s, 21160, "mouse", "id=106", "x=40", "y=6", "double=1", "gone")
    s.driver("wait", EDIT, EXE, "input", "vk=ENTER")
    expect(heading(s) == lang_text(21313) + " 1", "the list went to switch 1")
    dialog(s, 21300, "key", "vk=ESCAPE", "gone", part=False)
    s.driver("wait", EDIT, EXE, "input", "vk=X", "mods=alt")
    close_with_exit_message(s, "quil.exe", h)


def test():
    with GuiSession("switch_dialogs") as s:
        exe = folder_with("switch_dialogs", QUIL, True)
        net = os.path.join(os.path.dirname(exe), "switches.nt3")
        first_run(s, exe, net)
        # the three switches and nothing where Escape ended the placement
        codes = sorted(grid_cells(net).values())
        expect(codes == [12, 48, 472], f"the saved cells: {codes}")
        second_run(s, exe, net)


if __name__ == "__main__":
    sys.exit(run(test))
