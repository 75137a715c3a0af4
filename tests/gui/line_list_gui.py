#!/usr/bin/env python3
"""The depot list and the line list in the real program with real keys and clicks: the depot list
shows each heading over its column, goes to the slot chosen with the arrow keys and Enter, and to the one double-clicked on another
level; in the line list (rows chosen by a click) a line is made after the selected one, renamed,
moved down, the first line moved up to the end, and a line deleted; the saved file holds the lines
in their new order. Ctrl letters write a log point and info texts at the cursor cells and find the
texts (Ctrl+F, then Ctrl+L)."""
import os
import shutil
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import DATA_DIR, WORK_DIR, GuiSession, expect, lang_text, run, wine_path  # noqa: E402
from programlib import QUIL, close_with_exit_message, confirm_open_dialog, folder_with  # noqa: E402
from draw_loop_gui import decompress  # noqa: E402
from small_dialogs_gui import go_to, go_to_fields, headings_over_columns, wait_for_file  # noqa: E402

EDIT = "class=KORV_R27K32_384_Edit"
STATUS = "class=KORV_R27K32_384_Status"
DIALOG = ["class=#32770", "exe=quil.exe"]
CMD_SAVE, CMD_DEPOT_LIST, CMD_LINE_LIST = 258, 421, 422
LIST = 106
RENAME, UP, DOWN, NEW, DELETE, CLOSE = 120, 121, 122, 123, 124, 8


def command(s, cmd_id):
    s.driver("wait", STATUS, "exe=quil.exe", "command", f"id={cmd_id}")


def lines_title(count):
    return f"title={lang_text(18660)} {count})"


def line_list(s, count, *steps):
    return s.driver("wait", *DIALOG, lines_title(count), "timeout=30000", *steps)


def select_row(s, count, row):
    """Clicks a row of the line list (16-pixel rows from the top; the list is asked until it has
    handled the click)."""
    line_list(s, count, "mouse", f"id={LIST}", "x=30", f"y={16 * row + 8}")
    end = time.time() + 20
    while True:
        got = line_list(s, count, "listbox", f"id={LIST}").first("listbox")
        if got["count"] == str(count) and got["sel"] == str(row) or time.time() > end:
            break
        time.sleep(0.2)
    expect(got["count"] == str(count) and got["sel"] == str(row) and got["top"] == "0",
           f"row {row} of {count}: {got}")


def dialog(s, title_id, *steps):
    return s.driver("wait", *DIALOG, f"title={lang_text(title_id)}", "timeout=30000", *steps)


def saved_lines(path):
    """[(name, description)] of the line section of a current file, in its order."""
    with open(path, "rb") as f:
        data = f.read()
    body = decompress(data[data.index(b"\x1a") + 7:])
    at = body.find(b"LIND")
    expect(at >= 0, "the file has its line section")
    (count,) = struct.unpack_from("<I", body, at + 4)
    at += 8
    lines = []
    for _ in range(count):
        end = at
        while body[end:end + 2] != b"\x00\x00":
            end += 2
        name = body[at:end].decode("utf-16-le")
        at = end + 2 + 4  # the terminator and the id
        (units,) = struct.unpack_from("<I", body, at)
        at += 4
        description = body[at:at + 2 * units].decode("utf-16-le").rstrip("\x00")
        at += 2 * units
        lines.append((name, description))
    return lines


def depot_list(s):
    """The depot list: the slot below the first with the keys, then the third by a double click."""
    title = f"title~={lang_text(18650)} ("
    command(s, CMD_DEPOT_LIST)
    r = s.driver("wait", *DIALOG, title, "timeout=30000", "listbox", f"id={LIST}")
    expect(r.first("listbox")["count"] == "3", f"three slots are listed: {r.first('listbox')}")
    # Each heading over its column: the name (cells 0-15), the short name (17-20), the slot (to
    # 25), the time (to 32), the signal installation (to 54) and the counts (seven cells each),
    # the columns of numbers and names aligned to the right with their headings.
    ends = {192: 26, 193: 33, 194: 55, 195: 62, 196: 69, 202: 76, 203: 83, 204: 90, 205: 97}
    edges = {190: ("left", 0), 191: ("left", 17), **{i: ("right", e) for i, e in ends.items()}}
    headings_over_columns(s, ["wait", *DIALOG, title, "timeout=30000"], edges)
    s.driver("wait", *DIALOG, title, "timeout=30000", "key", "vk=HOME", f"id={LIST}", "key",
             "vk=DOWN", f"id={LIST}", "key", "vk=ENTER", "gone", "timeout=20000")
    expect(go_to_fields(s) == ("108", "106", "0"), f"the second slot: {go_to_fields(s)}")
    command(s, CMD_DEPOT_LIST)
    r = s.driver("wait", *DIALOG, title, "timeout=30000", "listbox", f"id={LIST}")
    height = int(r.first("listbox")["height"])
    s.driver("wait", *DIALOG, title, "timeout=30000", "mouse", f"id={LIST}", "x=20",
             f"y={2 * height + height // 2}", "double=1", "gone", "timeout=20000")
    expect(go_to_fields(s) == ("112", "108", "-1"), f"the third slot: {go_to_fields(s)}")


def lines(s):
    command(s, CMD_LINE_LIST)
    # New: placed after the selected first line, whose name the form offers.
    select_row(s, 3, 0)
    line_list(s, 3, "click", f"id={NEW}")
    r = dialog(s, 18300, "dump")
    expect(r.control(141)["text"] == "S1", f"the new line follows the selected one: {r.control(141)}")
    dialog(s, 18300, "settext", "id=140", "text=RB9", "click", "id=1", "gone", "timeout=20000")

    # Rename the new line (now the second) to RB10.
    select_row(s, 4, 1)
    line_list(s, 4, "click", f"id={RENAME}")
    r = dialog(s, 18340, "dump")
    expect(r.control(193)["text"] == "RB9", f"the new line is the second: {r.control(193)}")
    dialog(s, 18340, "settext", "id=141", "text=RB10", "click", "id=1", "gone", "timeout=20000")

    # Down: RB10 after Bus42; the first line up goes to the end.
    select_row(s, 4, 1)
    line_list(s, 4, "click", f"id={DOWN}")
    select_row(s, 4, 0)
    line_list(s, 4, "click", f"id={UP}")

    # The third line is now RE7 (the rename form names it; Escape leaves it); delete it.
    select_row(s, 4, 2)
    line_list(s, 4, "click", f"id={RENAME}")
    r = dialog(s, 18340, "dump")
    expect(r.control(193)["text"] == "RE7", f"RE7 is the third line: {r.control(193)}")
    dialog(s, 18340, "key", "vk=ESCAPE", "gone", "timeout=20000")
    select_row(s, 4, 2)
    line_list(s, 4, "click", f"id={DELETE}")
    line_list(s, 3, "click", f"id={CLOSE}", "gone", "timeout=20000")


def ctrl(s, letter):
    """A Ctrl letter of the edit window as real keyboard input."""
    s.driver("wait", EDIT, "exe=quil.exe", "timeout=30000", "input", f"vk={letter}", "mods=ctrl")


def ctrl_letters(s):
    """Ctrl+E and Ctrl+I write the log point and the info texts of the cursor cells, Ctrl+F finds
    the first info text, Ctrl+L the next."""
    go_to(s, 103, 104, 0)
    ctrl(s, "E")
    dialog(s, 18780, "settext", "id=140", "text=Gate", "click", "id=1", "gone", "timeout=20000")
    for x, y, text in ((103, 104, "Gate north"), (108, 106, "Gate south")):
        go_to(s, x, y, 0)
        ctrl(s, "I")
        dialog(s, 18760, "settext", "id=140", f"text={text}", "click", "id=1", "gone",
               "timeout=20000")
    go_to(s, 0, 0, 0)
    ctrl(s, "F")
    dialog(s, 18540, "settext", "id=110", "text=gate", "click", "id=401", "click", "id=1", "gone",
           "timeout=20000")
    expect(go_to_fields(s) == ("103", "104", "0"), f"the first info text: {go_to_fields(s)}")
    ctrl(s, "L")
    expect(go_to_fields(s) == ("108", "106", "0"), f"the next info text: {go_to_fields(s)}")
    # The log point is there: its dialog shows its name.
    go_to(s, 103, 104, 0)
    ctrl(s, "E")
    r = dialog(s, 18780, "dump")
    expect(r.control(140)["text"] == "Gate", f"the log point of the cell: {r.control(140)}")
    # Each direction box has its picture: lines in white on black, framed in dark grey (the
    # palette's colours 15, 0 and 8), a line across the picture and an arrow each.
    end = time.time() + 20
    while True:
        r = dialog(s, 18780, "colour", "rgb=0xFCFCFC", "colour", "rgb=0x545454")
        lines, frames = (int(c["count"]) for c in r.all("colour"))
        if (8 * 12 <= lines <= 8 * 60 and frames >= 8 * 70) or time.time() > end:
            break
        time.sleep(0.2)
    expect(8 * 12 <= lines <= 8 * 60 and frames >= 8 * 70,
           f"the direction pictures: {lines} line pixels, {frames} frame pixels")
    dialog(s, 18780, "key", "vk=ESCAPE", "gone", "timeout=20000")


def test():
    with GuiSession("line_list") as s:
        exe = folder_with("line_list", QUIL, True)
        work = os.path.join(WORK_DIR, f"line_list-{os.getpid()}")
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(work)
        net = os.path.join(work, "lines.nt3")
        shutil.copy2(os.path.join(DATA_DIR, "netfixtures", "gui_lines.nt3"), net)
        expect(saved_lines(net) == [("S1", ""), ("Bus42", "Town loop"), ("RE7", "")],
               f"the fixture's lines: {saved_lines(net)}")

        h = s.start_host(exe, "/Q", "/N", "/LE", wine_path(net))
        confirm_open_dialog(s, "quil.exe", wine_path(net))
        s.driver("wait", EDIT, "exe=quil.exe", "title~=lines.nt3", "timeout=30000")
        depot_list(s)
        lines(s)
        ctrl_letters(s)
        before = os.path.getmtime(net)
        command(s, CMD_SAVE)
        wait_for_file(net, before)
        s.driver("wait", EDIT, "exe=quil.exe", "timeout=30000", "input", "vk=X", "mods=alt")
        close_with_exit_message(s, "quil.exe", h)
        expect(saved_lines(net) == [("Bus42", "Town loop"), ("RB10", ""), ("S1", "")],
               f"the saved lines: {saved_lines(net)}")


if __name__ == "__main__":
    sys.exit(run(test))
