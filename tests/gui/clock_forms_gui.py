#!/usr/bin/env python3
"""The clock and simulation forms in the real program, as a user works with them: a click on the
speed field of the status window opens the clock settings (speed 12 and a tick delay), a click on
the time field the simulated time (Friday 23:59:40 with the weekday held), the simulation
parameters refuse a scale of 0 and take 32 with the grid shown (its lines then drawn in the edit
window), a click on the stop-time field sets a stop time a minute after midnight; the simulation
runs into it, question 346 stops it and its Yes opens the stop-time form; the clock has passed
midnight on Friday. Saved and opened again, the clock, the stop time, the scale and the grid are
the same."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, lang_text, run, wine_path  # noqa: E402
from programlib import QUIL, close_with_exit_message, confirm_open_dialog, folder_with  # noqa: E402
from draw_loop_gui import wait_for_file  # noqa: E402
from train_file_gui import wait_for  # noqa: E402

EDIT = "class=KORV_R27K32_384_Edit"
STATUS = "class=KORV_R27K32_384_Status"
EXE = "exe=quil.exe"
DLG = ("class=#32770", EXE)
CLOCK, TIME, STOP, PARAMETERS = 18470, 18473, 18490, 18479
# The middles of the status window's speed, time and stop-time fields.
SPEED_PANE, TIME_PANE, STOP_PANE = (80, 32), (120, 48), (120, 64)
MAJOR, MINOR = 0x000000, 0x0000A8  # the grid lines' default colours


def dialog(s, title_id, *steps, timeout="30000"):
    return s.driver("wait", *DLG, f"title={lang_text(title_id)}", f"timeout={timeout}", *steps)


def fields(r, ids):
    return [r.control(i)["text"] for i in ids]


def has(r, control_id):
    return bool(r.all("control", id=control_id))


def grid_pixels(s):
    """The edit window's pixels of the major and the minor grid lines' colours (black, dark blue)."""
    r = s.driver("wait", EDIT, EXE, "timeout=30000", "colour", f"rgb={MAJOR:#08x}", "colour",
                 f"rgb={MINOR:#08x}")
    return tuple(int(c["count"]) for c in r.all("colour"))


def click_pane(s, pane):
    s.driver("wait", STATUS, EXE, "timeout=30000", "mouse", f"x={pane[0]}", f"y={pane[1]}")


def first_run(s, exe, net):
    h = s.start_host(exe, "/Q", "/N", "/STOP", "/LE")
    s.driver("wait", EDIT, EXE, "timeout=30000")

    click_pane(s, SPEED_PANE)
    r = dialog(s, CLOCK, "dump")
    expect(fields(r, (140, 141))[0].strip() == "15", f"a new network's speed: {fields(r, (140, 141))}")
    dialog(s, CLOCK, "settext", "id=140", "text=12", "settext", "id=141", "text=250", "key",
           "vk=ENTER", "gone")
    # Opened again by its menu command: the values are taken; speed 20 for the run.
    s.driver("wait", STATUS, EXE, "command", "id=385")
    r = dialog(s, CLOCK, "dump")
    expect(fields(r, (140, 141)) == ["12", "250"], f"clock settings kept: {fields(r, (140, 141))}")
    dialog(s, CLOCK, "settext", "id=140", "text=20", "key", "vk=ENTER", "gone")

    click_pane(s, TIME_PANE)
    dialog(s, TIME, "settext", "id=140", "text=23", "settext", "id=141", "text=59", "settext",
           "id=142", "text=40", "settext", "id=143", "text=" + lang_text(17025), "click", "id=470",
           "key", "vk=ENTER", "gone")

    # A scale of 0 is refused with message 339 and the field keeps the focus; then 32, grid on.
    plain = grid_pixels(s)
    s.driver("wait", STATUS, EXE, "command", "id=388")
    dialog(s, PARAMETERS, "settext", "id=140", "text=0", "key", "vk=ENTER", "gone")
    s.driver("wait", *DLG, "title~=339", "timeout=30000", "key", "vk=ENTER", "gone")
    r = dialog(s, PARAMETERS, "dump")
    expect(r.first("focus")["id"] == "140", f"the refused scale has the focus: {r.first('focus')}")
    dialog(s, PARAMETERS, "settext", "id=140", "text=32", "click", "id=470", "key", "vk=ENTER",
           "gone")
    # The edit window is drawn anew with the grid: dotted lines of both colours where the empty
    # network showed none (major lines along cell 16384 both ways, minor lines 16 cells apart).
    expect(plain == (0, 0), f"no grid colours before the grid is shown: {plain}")
    expect(wait_for(lambda: min(grid_pixels(s)) >= 100, 30),
           f"the grid lines are drawn: {grid_pixels(s)}")

    click_pane(s, STOP_PANE)
    r = dialog(s, STOP, "dump")
    expect(fields(r, (140, 141, 142, 143)) == ["", "", "", ""], f"no stop time yet: {r.text}")
    dialog(s, STOP, "settext", "id=140", "text=0", "settext", "id=141", "text=1", "key", "vk=ENTER",
           "gone")

    # The simulation runs into the stop time: question 346, and its Yes opens the form.
    s.driver("wait", STATUS, EXE, "command", "id=384")
    r = dialog(s, STOP, "dump", timeout="120000")
    expect(has(r, 6) and not has(r, 140), f"the question first: {r.text}")
    dialog(s, STOP, "click", "id=6", "gone")
    r = s.driver("wait", *DLG, f"title={lang_text(STOP)}", "timeout=30000", "dump")
    expect(has(r, 140), f"Yes opened the stop-time form: {r.text}")
    expect(fields(r, (140, 141, 142)) == [" 0", "01", ""], f"the stop time: {r.text}")
    dialog(s, STOP, "key", "vk=ESCAPE", "gone")

    # Midnight passed on Friday: the weekday was held.
    s.driver("wait", STATUS, EXE, "command", "id=386")
    r = dialog(s, TIME, "dump")
    expect(fields(r, (140, 141, 143)) == [" 0", "01", lang_text(17025)], f"the clock: {r.text}")
    dialog(s, TIME, "key", "vk=ESCAPE", "gone")

    s.driver("wait", EDIT, EXE, "input", "vk=F2")
    dialog(s, 11220, "settext", "id=1152", f"text={wine_path(net)}", "click", "id=1", "gone")
    wait_for_file(net)
    s.driver("wait", EDIT, EXE, "input", "vk=X", "mods=alt")
    close_with_exit_message(s, "quil.exe", h)


def second_run(s, exe, net):
    h = s.start_host(exe, wine_path(net), "/Q", "/STOP", "/LE")
    confirm_open_dialog(s, "quil.exe")
    s.driver("wait", STATUS, EXE, f"title~={os.path.basename(net)}", "timeout=30000")
    expected = {
        385: (CLOCK, (140,), ["20"], None),
        386: (TIME, (140, 141, 143), [" 0", "01", lang_text(17025)], "1"),
        387: (STOP, (140, 141, 142, 143), [" 0", "01", "", ""], None),
        388: (PARAMETERS, (140, 141, 143, 145), ["32", "    0", " 64", " 16"], "1"),
    }
    for command, (title, ids, want, box) in expected.items():
        s.driver("wait", STATUS, EXE, "command", f"id={command}")
        r = dialog(s, title, "dump")
        expect(fields(r, ids) == want, f"command {command}: {fields(r, ids)}")
        if box is not None:
            expect(r.control(470).get("check") == box, f"command {command} box: {r.control(470)}")
        dialog(s, title, "key", "vk=ESCAPE", "gone")
    s.driver("wait", EDIT, EXE, "input", "vk=X", "mods=alt")
    close_with_exit_message(s, "quil.exe", h)


def test():
    # The edit window's pixels are read: an X server of its own.
    with GuiSession("clock_forms") as s:
        exe = folder_with("clock_forms", QUIL, True)
        net = os.path.join(os.path.dirname(exe), "clock.nt3")
        first_run(s, exe, net)
        second_run(s, exe, net)


if __name__ == "__main__":
    sys.exit(run(test))
