#!/usr/bin/env python3
"""Labels, notes and searches in the real program with real keys and clicks: Space opens the text
label at the cursor and writes a label with its own background colour, Ctrl+Q F finds it by text
search, the symbol search finds a placed symbol from the chosen palette slot, the info text and the
log point of a cell are written from the menu and the log-point list, chosen from the menu with
real keys once a point is set, goes to the point; the saved
file holds the label with its colour, and the search history is there again after a restart."""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import DATA_DIR, WORK_DIR, GuiSession, expect, lang_text, run, wine_path  # noqa: E402
from programlib import QUIL, close_with_exit_message, confirm_open_dialog, folder_with, settings  # noqa: E402
from labels_gui import label_runs  # noqa: E402
from small_dialogs_gui import go_to, go_to_fields, wait_for_file  # noqa: E402

EDIT = "class=KORV_R27K32_384_Edit"
STATUS = "class=KORV_R27K32_384_Status"
DIALOG = ["class=#32770", "exe=quil.exe"]
CMD_SAVE, CMD_INFO_TEXT, CMD_LOG_POINT, CMD_SYMBOL = 258, 309, 310, 326


def dialog(s, title_id, *steps):
    return s.driver("wait", *DIALOG, f"title={lang_text(title_id)}", "timeout=30000", *steps)


def command(s, cmd_id):
    s.driver("wait", STATUS, "exe=quil.exe", "command", f"id={cmd_id}")


def key(s, vk, mods=None):
    steps = ["input", f"vk={vk}"] + ([f"mods={mods}"] if mods else [])
    s.driver("wait", EDIT, "exe=quil.exe", "timeout=30000", *steps)


def start(s, exe, net):
    h = s.start_host(exe, "/Q", "/N", "/LE", wine_path(net))
    confirm_open_dialog(s, "quil.exe", wine_path(net))
    s.driver("wait", EDIT, "exe=quil.exe", "title~=notes.nt3", "timeout=30000")
    return h


def log_list_from_menu(s):
    """Info -> Log points with real keys: Alt+I opens the Info menu, O chooses the item."""
    s.driver("wait", EDIT, "exe=quil.exe", "timeout=30000", "input", "vk=I", "mods=alt", "input",
             "vk=O")


def quit_program(s, h):
    key(s, "X", "alt")
    close_with_exit_message(s, "quil.exe", h)


def label_and_searches(s):
    # Space: the text label at the cursor, with its own background colour that stays the same.
    go_to(s, 30, 20, 0)
    key(s, "SPACE")
    r = dialog(s, 18520, "dump")
    expect(r.control(400)["check"] == "1", f"a new label has the default background {r.control(400)}")
    expect(r.control(120)["enabled"] == "0", "no background colour to choose for the default")
    expect(r.control(122)["enabled"] == "1", "the start can move left from column 30")
    dialog(s, 18520, "settext", "id=140", "text=Harbour", "click", "id=402")
    r = dialog(s, 18520, "dump")
    expect(r.control(120)["enabled"] == "1", "an own colour can be chosen")
    dialog(s, 18520, "click", "id=1", "gone", "timeout=20000")

    # A symbol of palette slot 4 (key 3) further on, found by the symbol search from the start.
    go_to(s, 40, 25, 0)
    key(s, "3")
    go_to(s, 45, 40, 0)
    command(s, CMD_SYMBOL)
    r = dialog(s, 18552, "dump")
    expect(r.control(470)["enabled"] == "0", f"the empty first slot cannot be chosen {r.control(470)}")
    expect(r.control(473)["enabled"] == "1", "the fourth slot holds a symbol")
    dialog(s, 18552, "click", "id=473", "click", "id=401", "click", "id=1", "gone", "timeout=20000")
    expect(go_to_fields(s) == ("40", "25", "0"), f"the symbol was found: {go_to_fields(s)}")

    # Ctrl+Q F: the text search finds the label (case ignored).
    go_to(s, 0, 0, 0)
    key(s, "Q", "ctrl")
    key(s, "F")
    dialog(s, 18540, "settext", "id=110", "text=harbour", "click", "id=1", "gone", "timeout=20000")
    expect(go_to_fields(s) == ("30", "20", "0"), f"the label was found: {go_to_fields(s)}")


def info_text_and_log_point(s):
    go_to(s, 30, 20, 0)
    command(s, CMD_INFO_TEXT)
    dialog(s, 18760, "settext", "id=140", "text=Ferry every hour", "click", "id=1", "gone",
           "timeout=20000")
    # The info text is found by the text search in the info texts.
    go_to(s, 0, 0, 0)
    key(s, "Q", "ctrl")
    key(s, "F")
    dialog(s, 18540, "settext", "id=110", "text=ferry", "click", "id=401", "click", "id=1", "gone",
           "timeout=20000")
    expect(go_to_fields(s) == ("30", "20", "0"), f"the info text was found: {go_to_fields(s)}")

    # A log point on the placed symbol, then found in the list of log points, chosen from the
    # menu (a greyed item would open nothing).
    go_to(s, 40, 25, 0)
    command(s, CMD_LOG_POINT)
    r = dialog(s, 18780, "dump")
    expect(r.control(471)["check"] == "1" and r.control(474)["check"] == "1",
           "a new log point logs every kind of event")
    dialog(s, 18780, "settext", "id=140", "text=Pier", "click", "id=1", "gone", "timeout=20000")
    go_to(s, 0, 0, 0)
    log_list_from_menu(s)
    title = f"{lang_text(18900)} 1 {lang_text(18907)} 0 {lang_text(18908)}"
    s.driver("wait", *DIALOG, f"title={title}", "timeout=30000", "click", "id=1", "gone",
             "timeout=20000")
    expect(go_to_fields(s) == ("40", "25", "0"), f"the list went to the point: {go_to_fields(s)}")


def test():
    with GuiSession("notes") as s:
        exe = folder_with("notes", QUIL, True)
        work = os.path.join(WORK_DIR, f"notes-{os.getpid()}")
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(work)
        net = os.path.join(work, "notes.nt3")
        shutil.copy2(os.path.join(DATA_DIR, "netfixtures", "empty.nt3"), net)

        h = start(s, exe, net)
        label_and_searches(s)
        info_text_and_log_point(s)
        before = os.path.getmtime(net)
        command(s, CMD_SAVE)
        wait_for_file(net, before)
        quit_program(s, h)
        runs = [r for r in label_runs(net) if r[:3] == (30, 20, 0)]
        expect(len(runs) == 1 and runs[0][3] == "Harbour ", f"the label is saved: {label_runs(net)}")
        expect(runs[0][4] & 0x40000000, f"with its own colour that stays the same: {runs[0][4]:x}")
        ini = settings(os.path.join(os.path.dirname(exe), "quil.ini"))
        history = [v for k, v in ini.items() if k.startswith("SuchText")]
        expect("ferry" in history and "harbour" in history, f"the history is saved: {history}")

        # Started again: the text search offers the last search text and the older one.
        h = start(s, exe, net)
        key(s, "Q", "ctrl")
        key(s, "F")
        r = dialog(s, 18540, "dump")
        expect(r.control(110)["text"] == "ferry", f"the last search text is back: {r.control(110)}")
        dialog(s, 18540, "key", "vk=ESCAPE", "gone", "timeout=20000")
        quit_program(s, h)


if __name__ == "__main__":
    sys.exit(run(test))
