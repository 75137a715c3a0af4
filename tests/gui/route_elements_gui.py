#!/usr/bin/env python3
"""The route point, TP and Dwx dialogs, the switch controls not shown elsewhere and the element
lists in the real program. Placed from the palette: a route point, whose fresh placement Escape
first leaves empty, gets a line list (the line made when asked) and an action; a TP of two cells
(its dialog's picture clear of the controls, the day boxes' label on one line) gets times on
Monday and, unticked and reached with F3, on Tuesday, shifted by +1:00; a Dwx gets a value list;
a two-exit switch gets route lists, two more a plain and a fixed control, and two three-exit
switches a fixed third exit and element states. Saved and opened again, every value is
back in its dialog; going to each switch by its number and the route point, TP, Dwx and switch
lists move the cursor to the element chosen."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, lang_text, run, wine_path  # noqa: E402
from programlib import QUIL, close_with_exit_message, confirm_open_dialog, folder_with  # noqa: E402
from draw_loop_gui import grid_cells, wait_for_file  # noqa: E402
from caption_fit_gui import control_inks  # noqa: E402

EDIT = "class=KORV_R27K32_384_Edit"
EXE = "exe=quil.exe"
DLG = ("class=#32770", EXE)
CELL_W, CELL_H = 32, 16
RP, TP, DWX, TWO_EXITS, THREE_EXITS = 192, 152, 200, 48, 472
# Cells of the edit window clicked when placing (the grid cells they show are read back from the
# saved file): the route point, the empty cell, the TP and its part, the Dwx, switches 1 to 5.
RP_AT, EMPTY_AT, TP_AT, PART_AT, DWX_AT = (4, 6), (6, 6), (8, 6), (10, 6), (12, 6)
SWITCHES_AT = [(16, 6), (18, 6), (20, 6), (22, 6), (24, 6)]
PLACED = [RP_AT, TP_AT, PART_AT, DWX_AT] + SWITCHES_AT
CODES = [RP, TP, TP, DWX] + [TWO_EXITS] * 3 + [THREE_EXITS] * 2
TYPE_BUTTONS = [124, 120, 121, 123, 128]  # route lists, plain, fixed 1, fixed 3, element states
ROW = 142  # the TP's schedule row 0
PICTURE_FIELD = 0xFCFCFC  # display colour 127: the field behind a dialog's cell picture


def dialog(s, title_id, *steps, part=False, timeout=30000):
    """Steps on the dialog whose title is (or holds) the text title_id."""
    title = f"title~={lang_text(title_id)}" if part else f"title={lang_text(title_id)}"
    return s.driver("wait", *DLG, title, f"timeout={timeout}", *steps)


def tp_layout(s):
    """The TP dialog as it opens: the label of the day boxes stands on one line, and the field of
    the display state's picture (display colour 127) shows whole, clear of the choices and the
    step bar beside it."""
    around = (450, 451, 452, 453, 340)
    steps = ["place", "rect", "id=192", "rect", "id=194"]
    for c in around:
        steps += ["rect", f"id={c}"]
    r = dialog(s, 21120, *steps)
    place = r.first("place")
    ox, oy = int(place["clientx"]), int(place["clienty"])
    rects = [(int(q["left"]) - ox, int(q["top"]) - oy, int(q["right"]) - ox, int(q["bottom"]) - oy)
             for q in r.all("rect")]
    label, line, controls = rects[0], rects[1], rects[2:]
    # the picture lies right of the name, below the label over it, above the last choice's bottom
    r = dialog(s, 21120, "colour", f"rgb={PICTURE_FIELD}", f"x={label[0]}", f"y={label[3]}",
               f"h={controls[3][3] - label[3]}")
    field = r.first("colour")
    left, top, right, bottom = (int(field[k]) for k in ("left", "top", "right", "bottom"))
    expect(right - left + 1 == 32, f"the picture's field: {field}")
    for c, (l, t, rr, b) in zip(around, controls):
        expect(rr <= left - 1 or l > right + 1 or b <= top - 1 or t > bottom + 1,
               f"the picture's field {field} clear of control {c} at {(l, t, rr, b)}")
    _, ink, _, _ = control_inks(s, DLG + (f"title={lang_text(21120)}",), [195])[0]
    expect(int(ink["bottom"]) - int(ink["top"]) < line[3] - line[1],
           f"the day boxes' label on one line ({line[3] - line[1]} pixels): {ink}")


def answer(s, number, *steps):
    """Steps on the message box or question numbered number."""
    return s.driver("wait", *DLG, f"title~={number}", "timeout=30000", *steps)


def place(s, at, keys):
    """Moves the cursor to the cell with a click and presses the keys at the edit window."""
    x, y = at
    s.driver("wait", EDIT, EXE, "mouse", f"x={x * CELL_W + 5}", f"y={y * CELL_H + 3}")
    steps = []
    for k in keys:
        steps += ["key", f"vk={k}", "to=window"]
    s.driver("wait", EDIT, EXE, *steps)


def enter_on(s, at):
    """Edit - Go to position (x, y, level 0), then Enter on the cell the cursor went to."""
    s.driver("wait", EDIT, EXE, "timeout=30000", "input", "vk=F5", "mods=ctrl")
    dialog(s, 17560, "settext", "id=140", f"text={at[0]}", "settext", "id=141", f"text={at[1]}",
           "settext", "id=142", "text=0", "click", "id=1", "gone", "timeout=20000")
    s.driver("wait", EDIT, EXE, "input", "vk=ENTER")


def go_to(s, number):
    """Edit - Go to switch, then Enter on the cell the cursor went to: the type dialog's dump."""
    s.driver("wait", EDIT, EXE, "command", "id=329")
    dialog(s, 21170, "settext", "id=140", f"text={number}", "key", "vk=ENTER", "gone")
    s.driver("wait", EDIT, EXE, "input", "vk=ENTER")
    return dialog(s, 21300, "dump")


def default_button(r):
    return next((c["id"] for c in r.all("control") if c.get("default") == "1"), None)


def first_run(s, exe, net):
    keys = lang_text(2150)
    h = s.start_host(exe, "/Q", "/N", "/STOP", "/LE", "/Z=N1")
    s.driver("wait", EDIT, EXE, "timeout=30000")
    # Escape on a fresh route point leaves the cell empty
    place(s, EMPTY_AT, [keys[9], "1"])
    dialog(s, 21400, "key", "vk=ESCAPE", "gone")
    # a route point: line list 1 names a new line (made when asked) and it splits trains
    place(s, RP_AT, ["1"])
    dialog(s, 21400, "settext", "id=140", "text=A", "click", "id=120")
    dialog(s, 21412, "click", "id=430", "settext", "id=140", "text=5", "settext", "id=142",
           "text=20", "key", "vk=ENTER", "gone")
    r = dialog(s, 21400, "dump")
    expect((r.control(196)["text"], r.control(197)["text"]) == ("64", "5,0,20,30"),
           f"the action shown: {r.control(196)} {r.control(197)}")
    dialog(s, 21400, "key", "vk=ENTER", "gone")
    answer(s, 660, "key", "vk=ENTER", "gone")
    # a TP: Monday's times, Tuesday unticked, reached with F3, given a time and shifted by +1:00
    place(s, TP_AT, [keys[5], "1"])
    tp_layout(s)
    r = dialog(s, 21120, "settext", "id=140", "text=West", "settext", "id=%d" % (ROW + 6),
               "text=5,35", "click", "id=442", "dump")
    expect(r.control(442).get("check") == "0", f"Tuesday unticked: {r.control(442)}")
    dialog(s, 21120, "input", "vk=F3", "gone")
    r = dialog(s, 21120, "dump")
    expect(r.control(ROW + 6)["text"] == "", f"Tuesday's own page: {r.control(ROW + 6)}")
    dialog(s, 21120, "settext", "id=%d" % (ROW + 7), "text=10", "click", "id=121")
    dialog(s, 21540, "settext", "id=140", "text=1", "settext", "id=141", "text=0", "settext",
           "id=142", "text=0", "key", "vk=ENTER", "gone")
    r = dialog(s, 21120, "dump")
    expect((r.control(ROW + 7)["text"], r.control(ROW + 8)["text"]) == ("", "10"),
           f"shifted by an hour: {r.control(ROW + 7)} {r.control(ROW + 8)}")
    dialog(s, 21120, "key", "vk=ENTER", "gone")
    # its second cell: named as the first, joined as a part; the element keeps its values
    place(s, PART_AT, [keys[5], "1"])
    dialog(s, 21120, "settext", "id=140", "text=West", "key", "vk=ENTER", "gone")
    answer(s, 889, "key", "vk=ENTER", "gone")
    answer(s, 890, "click", "id=7", "gone")
    # a Dwx whose value list names a new line B (made when asked)
    place(s, DWX_AT, [keys[10], "1"])
    dialog(s, 21110, "settext", "id=140", "text=Change", "settext", "id=141",
           "text=B(Z=3-7,L=A)", "key", "vk=ENTER", "gone")
    answer(s, 660, "key", "vk=ENTER", "gone")
    # switches: route lists (exit 2 when no list applies), plain, fixed exit 1 (two exits);
    # fixed exit 3 and element states (three exits)
    for i, at in enumerate(SWITCHES_AT):
        place(s, at, ([keys[3], "F7", "4"] if i == 0 else [keys[13], "1"] if i == 3 else
                      ["4"] if i < 3 else ["1"]))
        dialog(s, 21300, "click", f"id={TYPE_BUTTONS[i]}", "gone")
        if i == 0:
            r = dialog(s, 21360, "dump")
            expect(r.control(402)["enabled"] == "0" and r.control(142)["enabled"] == "0",
                   f"no exit 3: {r.control(402)} {r.control(142)}")
            dialog(s, 21360, "settext", "id=140", "text=A", "settext", "id=141", "text=B",
                   "click", "id=401", "key", "vk=ENTER", "gone")
        if i == 4:
            dialog(s, 21460, "click", "id=401", "key", "vk=ENTER", "gone")
    # F2 saves under a name
    s.driver("wait", EDIT, EXE, "input", "vk=F2")
    s.driver("wait", *DLG, f"title={lang_text(11220)}", "timeout=30000", "settext", "id=1152",
             f"text={wine_path(net)}", "click", "id=1", "gone", "timeout=20000")
    wait_for_file(net)
    s.driver("wait", EDIT, EXE, "input", "vk=X", "mods=alt")
    close_with_exit_message(s, "quil.exe", h)


def check_values(s, cells):
    """Enter on each element, and going to each switch: the dialogs show what was typed."""
    enter_on(s, cells[RP_AT])
    r = dialog(s, 21400, "dump")
    got = [r.control(i)["text"] for i in (140, 196, 197)]
    expect(got == ["A", "64", "5,0,20,30"], f"route point fields: {got}")
    dialog(s, 21400, "key", "vk=ESCAPE", "gone")
    enter_on(s, cells[TP_AT])
    r = dialog(s, 21120, "dump")
    expect(r.control(140)["text"] == "West" and r.control(ROW + 6)["text"] == "5,35",
           f"TP name and Monday: {r.control(140)} {r.control(ROW + 6)}")
    expect(r.control(442).get("check") == "0", f"Tuesday's own page: {r.control(442)}")
    dialog(s, 21120, "input", "vk=F3", "gone")
    r = dialog(s, 21120, "dump")
    expect(r.control(ROW + 8)["text"] == "10", f"Tuesday's time: {r.control(ROW + 8)}")
    dialog(s, 21120, "key", "vk=ESCAPE", "gone")
    enter_on(s, cells[DWX_AT])
    r = dialog(s, 21110, "dump")
    values = r.control(141)["text"]
    expect(r.control(140)["text"] == "Change" and values.startswith("B(") and "Z=3-7" in values
           and "L=A" in values,
           f"Dwx fields: {r.control(140)} {values!r}")
    dialog(s, 21110, "key", "vk=ESCAPE", "gone")
    for number, button in enumerate(TYPE_BUTTONS, 1):
        r = go_to(s, number)
        expect(r.control(190)["text"] == f"{lang_text(21313)} {number}", f"went to {number}")
        expect(default_button(r) == str(button), f"switch {number}'s control: {default_button(r)}")
        if button == 124:
            dialog(s, 21300, "click", "id=124", "gone")
            r = dialog(s, 21360, "dump")
            got = [r.control(i)["text"] for i in (140, 141)] + [r.control(401).get("check")]
            expect(got == ["A", "B", "1"], f"route lists: {got}")
            dialog(s, 21360, "key", "vk=ESCAPE", "gone")
        elif button == 128:
            dialog(s, 21300, "click", "id=128", "gone")
            r = dialog(s, 21460, "dump")
            expect(r.control(401).get("check") == "1", f"first priority: {r.control(401)}")
            dialog(s, 21460, "key", "vk=ESCAPE", "gone")
        else:
            dialog(s, 21300, "key", "vk=ESCAPE", "gone")


def check_lists(s):
    """Each list: a double click on its first row moves the cursor there (from another kind's
    cell), and Enter opens that element's dialog."""
    for command, title, count, opens in ((428, 21180, 1, 21400), (423, 21240, 2, 21120),
                                         (424, 21145, 1, 21110), (427, 21160, 5, 21300)):
        s.driver("wait", EDIT, EXE, "command", f"id={command}")
        r = dialog(s, title, "listbox", "id=106", part=True)
        expect(r.first("listbox")["count"] == str(count), f"list {command}: {r.first('listbox')}")
        dialog(s, title, "mouse", "id=106", "x=40", "y=6", "double=1", "gone", part=True)
        s.driver("wait", EDIT, EXE, "input", "vk=ENTER")
        r = dialog(s, opens, "dump")
        if opens == 21300:
            expect(r.control(190)["text"] == f"{lang_text(21313)} 1", "the list went to switch 1")
        dialog(s, opens, "key", "vk=ESCAPE", "gone")


def second_run(s, exe, net, cells):
    h = s.start_host(exe, wine_path(net), "/Q", "/STOP", "/LE", "/Z=N1")
    confirm_open_dialog(s, "quil.exe")
    s.driver("wait", "class=KORV_R27K32_384_Status", EXE, "title~=routes.nt3", "timeout=30000")
    check_values(s, cells)
    check_lists(s)
    s.driver("wait", EDIT, EXE, "input", "vk=X", "mods=alt")
    close_with_exit_message(s, "quil.exe", h)


def test():
    with GuiSession("route_elements") as s:
        exe = folder_with("route_elements", QUIL, True)
        net = os.path.join(os.path.dirname(exe), "routes.nt3")
        first_run(s, exe, net)
        # the placed cells in the order placed along one row, none where Escape ended a placement
        saved = sorted(grid_cells(net).items())
        codes = [c for _, c in saved]
        expect(codes == CODES, f"the saved cells: {saved}")
        x0, y0 = saved[0][0][0] - RP_AT[0], saved[0][0][1] - RP_AT[1]
        expect([p[:2] for p, _ in saved] == [(x + x0, y + y0) for x, y in PLACED],
               f"the saved cells lie where they were placed: {saved}")
        cells = {(x, y): (x + x0, y + y0) for x, y in PLACED}
        second_run(s, exe, net, cells)


if __name__ == "__main__":
    sys.exit(run(test))
