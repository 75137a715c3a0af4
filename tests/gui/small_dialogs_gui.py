#!/usr/bin/env python3
"""The small dialogs in the program with real keys and clicks: Ctrl+F5 goes to a typed position
(a level of 1 is refused with message 373 and the focus on the level), and the status window's
cursor field shows the whole position with the window number; a click on the status window's
position pane opens it for the last-used window when none is active; F5 lists the 204 stored
positions under one heading per column, an entry stored with a name and an alarm survives saving
and reopening, a double click jumps to it, and the Menu key opens the list's menu at the selected
line; Info > Status shows the report and copies it; Edit > General information keeps its three
texts over saving and reopening; Info > About shows the title picture, Ctrl+F11 scrolls the text
and a click stops it."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, lang_text, run, wine_path  # noqa: E402
from programlib import QUIL, close_with_exit_message, confirm_open_dialog, copy_fixture  # noqa: E402

EDIT = "class=KORV_R27K32_384_Edit"
STATUS = "class=KORV_R27K32_384_Status"
DIALOG = ["class=#32770", "exe=quil.exe"]
CMD_OPEN, CMD_SAVE, CMD_EXIT = 257, 258, 266
CMD_GENERAL_INFO, CMD_STATUS_INFO, CMD_ABOUT = 307, 417, 431


def dialog(s, title_id, *steps, suffix=""):
    return s.driver("wait", *DIALOG, f"title={lang_text(title_id)}{suffix}", "timeout=30000", *steps)


def command(s, cmd_id):
    s.driver("wait", STATUS, "exe=quil.exe", "command", f"id={cmd_id}")


def go_to_fields(s):
    """Opens the go-to dialog with Ctrl+F5 and returns its three fields (then cancels)."""
    s.driver("wait", EDIT, "exe=quil.exe", "timeout=30000", "input", "vk=F5", "mods=ctrl")
    r = dialog(s, 17560, "dump")
    dialog(s, 17560, "key", "vk=ESCAPE", "gone", "timeout=20000")
    return tuple(r.control(i)["text"].strip() for i in (140, 141, 142))


def go_to(s, x, y, level):
    s.driver("wait", EDIT, "exe=quil.exe", "timeout=30000", "input", "vk=F5", "mods=ctrl")
    dialog(s, 17560, "settext", "id=140", f"text={x}", "settext", "id=141", f"text={y}", "settext",
           "id=142", f"text={level}", "click", "id=1", "gone", "timeout=20000")


def wait_for_file(path, before, timeout=30):
    end = time.time() + timeout
    while time.time() < end:
        if os.path.exists(path) and os.path.getmtime(path) > before:
            time.sleep(0.2)
            return
        time.sleep(0.05)
    expect(False, f"{os.path.basename(path)} was not written")


def save_and_reopen(s, net):
    before = os.path.getmtime(net)
    command(s, CMD_SAVE)
    wait_for_file(net, before)
    command(s, CMD_OPEN)
    s.driver("wait", *DIALOG, f"title={lang_text(11200)}", "timeout=30000", "settext", "id=1152",
             f"text={wine_path(net)}", "click", "id=1", "gone", "timeout=20000")
    s.driver("wait", EDIT, "exe=quil.exe", "title~=net.nt3", "timeout=30000")


def go_to_position(s):
    # Level 1 is refused after x and y were accepted: message 373, the form again, focus on 142.
    s.driver("wait", EDIT, "exe=quil.exe", "timeout=30000", "input", "vk=F5", "mods=ctrl")
    r = dialog(s, 17560, "dump")
    expect(r.control(140) and r.control(141) and r.control(142), "the three fields")
    dialog(s, 17560, "settext", "id=140", "text=16400", "settext", "id=141", "text=16390", "settext",
           "id=142", "text=1", "click", "id=1")
    error = f"{lang_text(8000)} {lang_text(8040)}373"
    r = s.driver("wait", *DIALOG, f"title={error}", "timeout=30000", "dump")
    expect(any(lang_text(18055) in c.get("text", "") for c in r.all("control")), "text 18055")
    s.driver("wait", *DIALOG, f"title={error}", "key", "vk=ENTER", "gone", "timeout=20000")
    r = dialog(s, 17560, "dump")
    expect(r.first("focus")["id"] == "142", f"the focus is on the level: {r.first('focus')}")
    expect(r.control(142)["text"] == "1", "the typed level is shown again")
    dialog(s, 17560, "settext", "id=142", "text=-1", "click", "id=1", "gone", "timeout=20000")
    got = go_to_fields(s)
    expect(got == ("16400", "16390", "-1"), f"the active window's cursor moved there: {got}")
    cursor_field_whole(s)


def cursor_field_whole(s):
    """The status window's cursor field (pane 23: 112 x 16 pixels at 56, 8) shows its whole text,
    "16400 16390 -1[1]": the text reaches the pane's last ten pixels, and the two last columns
    stay clear of it (a text cut at the pane's edge runs into them). Looked at until two looks
    agree."""
    looks = []

    def steady():
        r = s.driver("wait", STATUS, "exe=quil.exe", "region", "x=56", "y=8", "w=112", "h=16",
                     "region", "x=156", "y=8", "w=10", "h=16", "region", "x=166", "y=8", "w=2",
                     "h=16")
        looks.append([(int(f["distinct"]), f["hash"]) for f in r.all("region")])
        return len(looks) > 1 and looks[-1] == looks[-2]

    for _ in range(20):
        if steady():
            break
        time.sleep(0.2)
    (_, _), (end, _), (margin, _) = looks[-1]
    expect(end > 1 and margin == 1, f"the whole text in the field: {looks[-1]}")


def pane_without_active_window(s):
    # With the status window active (no edit window is then), a click on its position pane (22)
    # activates the last-used edit window and opens the go-to dialog for it.
    s.driver("wait", STATUS, "exe=quil.exe", "input", "vk=16", "mouse", "x=30", "y=15")
    r = dialog(s, 17560, "dump")
    expect(r.control(140)["text"].strip() == "16400", f"the last-used window's cursor: {r.control(140)}")
    dialog(s, 17560, "key", "vk=ESCAPE", "gone", "timeout=20000")
    s.driver("wait", EDIT, "exe=quil.exe", "timeout=30000")


def headings_over_columns(s, wait, edges):
    """The headings of an owner-drawn list against its columns: the list draws its lines 8 pixels
    in from its client edge in 8-pixel glyph cells. edges: {heading id: (edge, glyph cell)}, the
    heading's left or right edge or its centre standing at that cell boundary (within 5 pixels).
    Returns the headings' texts."""
    steps = ["dump", "rect", "id=106"]
    for heading in edges:
        steps += ["rect", f"id={heading}"]
    r = s.driver(*wait, *steps)
    texts = {i: r.control(i)["text"] for i in edges}
    lst, *heads = [{k: int(v) for k, v in f.items() if k != "_"}
                   for f in r.all("rect")[-1 - len(edges):]]
    line = lst["left"] + 1 + 8  # inside the list's border
    for (heading, (edge, cell)), rect in zip(edges.items(), heads):
        at = {"left": rect["left"], "right": rect["right"],
              "centre": (rect["left"] + rect["right"]) // 2}[edge]
        off = at - (line + cell * 8)
        expect(abs(off) <= 5, f"heading {heading} {texts[heading]!r} stands {off} pixels off its "
                              f"column: {rect}, list {lst}")
    return texts


def position_headings(s, title):
    """The stored positions: the number (cells 0-3), x (5-9), y (11-15), the level (17-18), the
    cell's picture (20-23), the alarm (25-29) and the name (from 31), each named once."""
    edges = {190: ("left", 0), 191: ("left", 5), 192: ("centre", 18), 193: ("centre", 22),
             194: ("left", 25)}
    texts = headings_over_columns(s, ["wait", *DIALOG, f"title={lang_text(title)}",
                                      "timeout=30000"], edges)
    words = " ".join(texts.values()).split()
    expect(len(words) == len(set(words)) == 7, f"seven columns named once each: {texts}")


def stored_positions(s, net):
    title = 18960
    s.driver("wait", EDIT, "exe=quil.exe", "timeout=30000", "input", "vk=F5")
    r = dialog(s, title, "listbox", "id=106", "dump")
    box = r.first("listbox")
    expect(box["count"] == "204", f"204 entries: {box}")
    expect(r.first("focus")["id"] == "106", "the list has the focus")
    position_headings(s, title)
    # Entry 5: name and alarm through its form, then the cursor stored into it.
    dialog(s, title, *["key", "vk=DOWN"] * 5)
    dialog(s, title, "listbox", "id=106", "click", "id=122")
    r = dialog(s, 18940, "dump", suffix="5")
    expect(r.control(142) and r.control(140) and r.control(141), f"the entry's form: {r.text}")
    dialog(s, 18940, "settext", "id=142", "text=Yard north", "settext", "id=140", "text=7", "settext",
           "id=141", "text=30", "click", "id=1", "gone", "timeout=20000", suffix="5")
    r = dialog(s, title, "listbox", "id=106")
    expect(r.first("listbox")["sel"] == "5", f"entry 5 stays selected: {r.first('listbox')}")
    dialog(s, title, "click", "id=121")
    r = dialog(s, title, "listbox", "id=106", "dump")
    expect(r.control(120)["enabled"] == "0", "the entry is the cursor's now: no jump")
    dialog(s, title, "click", "id=8", "gone", "timeout=20000")

    save_and_reopen(s, net)
    go_to(s, 100, 100, 0)
    expect(go_to_fields(s) == ("100", "100", "0"), "moved away")
    s.driver("wait", EDIT, "exe=quil.exe", "timeout=30000", "input", "vk=F5")
    r = dialog(s, title, "listbox", "id=106")
    box = r.first("listbox")
    expect(box["sel"] == "5", f"the remembered entry: {box}")
    dialog(s, title, "click", "id=122")
    r = dialog(s, 18940, "dump", suffix="5")
    shown = (r.control(142)["text"], r.control(140)["text"].strip(), r.control(141)["text"])
    expect(shown == ("Yard north", "7", "30"), f"name and alarm were saved: {shown}")
    dialog(s, 18940, "key", "vk=ESCAPE", "gone", "timeout=20000", suffix="5")
    # The Menu key on the list opens the three-item menu at the selected line.
    r = dialog(s, title, "listbox", "id=106", "rect", "id=106")
    box, lst = r.first("listbox"), r.first("rect")
    dialog(s, title, "input", "vk=93")
    m = s.driver("wait", "class=#32768", "exe=quil.exe", "timeout=20000", "rect")
    menu = m.first("rect")
    row_top = int(lst["top"]) + (int(box["sel"]) - int(box["top"])) * int(box["height"])
    expect(abs(int(menu["left"]) - int(lst["left"])) <= 4 and abs(int(menu["top"]) - row_top) <= 24,
           f"the menu opens at the selected line: menu {menu}, list {lst}, {box}")
    height = int(menu["bottom"]) - int(menu["top"])
    expect(40 <= height <= 90, f"three items high: {menu}")
    s.driver("wait", "class=#32768", "exe=quil.exe", "input", "vk=ESCAPE", "gone", "timeout=20000")
    # A double click on entry 5 jumps there.
    y = (int(box["sel"]) - int(box["top"])) * int(box["height"]) + int(box["height"]) // 2
    dialog(s, title, "mouse", "id=106", "x=40", f"y={y}", "double=1", "gone", "timeout=20000")
    got = go_to_fields(s)
    expect(got == ("16400", "16390", "-1"), f"the double click jumped to entry 5: {got}")


def status_report(s):
    command(s, CMD_STATUS_INFO)
    r = s.driver("wait", *DIALOG, f"title~={lang_text(18860)} ", "timeout=30000", "listbox", "id=106")
    expect(int(r.first("listbox")["count"]) > 60, f"the report's lines: {r.first('listbox')}")
    r = s.driver("wait", *DIALOG, f"title~={lang_text(18860)} ", "click", "id=104", "dump")
    expect(r.rc == 0, "copied")
    clip = ""
    for _ in range(40):
        clip = s.driver("wait", *DIALOG, f"title~={lang_text(18860)} ", "clipboard").first("clipboard")
        if clip.get("text", "").startswith(lang_text(18886)):
            break
        time.sleep(0.1)
    text = clip.get("text", "")
    expect(text.startswith(f"{lang_text(18886)} net.nt3\r\n"), f"the report on the clipboard: {text[:80]!r}")
    expect(lang_text(18890) in text, "to its end")
    s.driver("wait", *DIALOG, f"title~={lang_text(18860)} ", "click", "id=1", "gone", "timeout=20000")


def general_information(s, net):
    command(s, CMD_GENERAL_INFO)
    dialog(s, 18400, "settext", "id=140", "text=North yard", "settext", "id=141", "text=A. Tester",
           "settext", "id=142", "text=Three tracks and a depot.", "click", "id=1", "gone",
           "timeout=20000")
    # The network names an author already: question 318 comes first, Yes replaces it.
    question = f"{lang_text(8010)} {lang_text(8040)}318"
    s.driver("wait", *DIALOG, f"title={question}", "timeout=30000", "click", "id=6", "gone",
             "timeout=20000")
    save_and_reopen(s, net)
    command(s, CMD_GENERAL_INFO)
    r = dialog(s, 18400, "dump")
    texts = tuple(r.control(i)["text"] for i in (140, 141, 142))
    expect(texts == ("North yard", "A. Tester", "Three tracks and a depot."), f"kept: {texts}")
    dialog(s, 18400, "key", "vk=ESCAPE", "gone", "timeout=20000")


def about_box(s):
    command(s, CMD_ABOUT)
    r = dialog(s, 18980, "place", "rect", "id=281", "rect")
    place, picture, whole = r.first("place"), r.all("rect")[0], r.all("rect")[1]
    cx, cy = int(place["clientx"]), int(place["clienty"])
    x, y = int(picture["left"]) - cx, int(picture["top"]) - cy
    w, h = int(picture["right"]) - int(picture["left"]), int(picture["bottom"]) - int(picture["top"])

    def picture_region():
        return dialog(s, 18980, "region", f"x={x}", f"y={y}", f"w={w}", f"h={h}").first("region")

    shown = picture_region()
    expect(int(shown["distinct"]) > 8, f"the title picture is shown: {shown}")
    # Ctrl+F11 starts the text: the client area scrolls (its lower part keeps changing).
    bottom = int(whole["bottom"]) - cy
    strip = ["region", "x=0", f"y={max(0, bottom - 120)}", f"w={int(whole['right']) - cx - 10}", "h=100"]
    before = dialog(s, 18980, *strip).first("region")["hash"]
    dialog(s, 18980, "input", "vk=F11", "mods=ctrl")
    changes = set()
    for _ in range(20):
        changes.add(dialog(s, 18980, *strip).first("region")["hash"])
        if len(changes) >= 3:
            break
        time.sleep(0.15)
    expect(len(changes - {before}) >= 2, f"the text scrolls: {len(changes)} pictures of the strip")
    # A click stops it: the picture is painted again and stays.
    dialog(s, 18980, "mouse", f"x={x + 5}", f"y={y + 5}")
    again = None
    for _ in range(20):
        again = picture_region()
        if again["hash"] == shown["hash"]:
            break
        time.sleep(0.15)
    expect(again["hash"] == shown["hash"], f"stopped, the picture is back: {again} {shown}")
    time.sleep(0.3)
    expect(picture_region()["hash"] == shown["hash"], "and nothing scrolls any more")
    dialog(s, 18980, "click", "id=1", "gone", "timeout=20000")


def test():
    # The about picture is read from the screen: an X server of its own.
    with GuiSession("small_dialogs") as s:
        work = os.path.join(s.dir, "nets")
        os.makedirs(work)
        net = os.path.join(work, "net.nt3")
        copy_fixture("small.nt3", net)
        h = s.start_host(QUIL, "/Q", "/STOP", "/LE", wine_path(net))
        confirm_open_dialog(s, "quil.exe", wine_path(net))
        s.driver("wait", EDIT, "exe=quil.exe", "title~=net.nt3", "timeout=30000")
        go_to_position(s)
        pane_without_active_window(s)
        stored_positions(s, net)
        status_report(s)
        general_information(s, net)
        about_box(s)
        command(s, CMD_EXIT)
        close_with_exit_message(s, "quil.exe", h)


if __name__ == "__main__":
    sys.exit(run(test))
