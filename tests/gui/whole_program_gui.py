#!/usr/bin/env python3
"""The whole program from the demonstration, as a new user works with it (real keys, menus and
clicks): beside the demonstration loop a station is drawn with palette symbols, each with its
dialog (a switch, a main signal, a stop and the slot of a new depot); a line and a train are made
in the train dialogs (the line offered by the new-train form, two vehicles composed, the
demonstration depot as home, schedule B two minutes ahead); the clock set just before and the
simulation started, the train leaves and, followed (Trains - Follow train), carries its label in
the edit window's title. F11 logs into a file whose header names the program; the text table,
whose dialog offers text tables as its file type, lists the train; F2 saves the network, which opened again holds the station and the trains. The
viewer opens the saved network and runs it (a click on the status window's switch): its picture
changes."""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import DATA_DIR, GuiSession, expect, lang_text, run, wine_path  # noqa: E402
from programlib import (QUIL, close_with_exit_message, confirm_open_dialog,  # noqa: E402
                        exit_after_question, folder_with, menu_steps)
from draw_loop_gui import grid_cells, wait_for_file  # noqa: E402
from train_dialogs_gui import RUNNING, state  # noqa: E402
from train_file_gui import trains_of, wait_for  # noqa: E402

EDIT = "class=KORV_R27K32_384_Edit"
STATUS = "class=KORV_R27K32_384_Status"
NEW_TRAIN, COMPOSE, TIME, GO_TO, FOLLOW_FORM = 19330, 19370, 18473, 17560, 19197
SET_TIME, SIMULATION = 386, 384
ROW = 17  # the composition list's rows (pixels)
PANE_RUN = (0, 56, 56, 16)  # the status pane that starts and stops the simulation
NAME = "station.nt3"
# The station, in a row east of the demonstration loop: (x, keys after a palette hot key (index
# into text 2150), the code placed).
Y = 16380
SWITCH, SIGNAL, STOP, DEPOT = 16393, 16395, 16397, 16399


def dialog(exe, title, *steps, part=False):
    t = lang_text(title) if isinstance(title, int) else title
    return ["wait", "class=#32770", f"exe={exe}", ("title~=" if part else "title=") + t,
            "timeout=30000", *steps]


def answer(number, button):
    return ["wait", "class=#32770", "exe=quil.exe", f"title~=No. {number}", "timeout=30000",
            "click", f"id={button}", "gone"]


def go_to(x, y):
    """The cursor to a cell through Edit - Go to position (Ctrl+F5)."""
    return ["wait", EDIT, "exe=quil.exe", "timeout=30000", "input", "vk=F5", "mods=ctrl",
            *dialog("quil.exe", GO_TO, "settext", "id=140", f"text={x}", "settext", "id=141",
                    f"text={y}", "settext", "id=142", "text=0", "click", "id=1", "gone",
                    "timeout=20000")]


def place(s, x, keys):
    """A palette symbol placed at (x, Y) with keys at the edit window."""
    steps = []
    for k in keys:
        steps += ["key", f"vk={k}", "to=window"]
    s.driver(*go_to(x, Y), "wait", EDIT, "exe=quil.exe", *steps)


def station(s):
    keys = lang_text(2150)
    # a two-exit switch (second switch entry, slot 4), plain
    place(s, SWITCH, [keys[3], "F7", "4"])
    s.driver(*dialog("quil.exe", 21300, "click", "id=120", "gone"))
    # a main signal (fourth signal entry, slot 8)
    place(s, SIGNAL, [keys[12]] + ["F7"] * 4 + ["8"])
    s.driver(*dialog("quil.exe", 41109, "settext", "id=140", "text=H1", "key", "vk=ENTER", "gone"))
    # a stop for the trains of line S1 (made when the dialog asks) with a halt time
    place(s, STOP, [keys[11], "1"])
    s.driver(*dialog("quil.exe", 19110, "settext", "id=140", "text=S1", "settext", "id=141",
                     "text=45", "key", "vk=ENTER", "gone"), *answer(660, 6))
    # a depot symbol (the cursor steps on to the right), then Enter on it: a slot of a new depot
    # (the question answered with Yes)
    place(s, DEPOT, [keys[4], "1", "LEFT"])
    s.driver("wait", EDIT, "exe=quil.exe", "input", "vk=ENTER",
             *dialog("quil.exe", 18259, "settext", "id=140", "text=Yard:1", "settext", "id=141",
                     "text=YD", "settext", "id=142", "text=60", "key", "vk=ENTER", "gone", part=True),
             *answer(316, 6))


def new_train(s):
    """Trains - New train: line Shuttle (made when the form offers it), number 1, schedule B at
    0:02; two vehicles composed by double clicks; the demonstration depot is offered as home."""
    clicks = []
    for row in (1, 2):
        clicks += ["mouse", "id=106", "x=40", f"y={row * ROW + ROW // 2}", "double=1"]
    r = s.driver(*menu_steps("quil.exe", 904, 1101),
                 *dialog("quil.exe", NEW_TRAIN, "settext", "id=141", "text=Shuttle", "settext",
                         "id=140", "text=1", "settext", "id=145", "text=0:02", "click", "id=121"),
                 *dialog("quil.exe", COMPOSE, *clicks, "dump", "click", "id=1", "gone"),
                 *dialog("quil.exe", NEW_TRAIN, "dump"))
    expect(r.control(142)["text"] == f"{lang_text(1380)}: 1", f"the home offered: {r.control(142)}")
    s.driver(*dialog("quil.exe", NEW_TRAIN, "click", "id=1", "gone"), *answer(660, 6),
             *dialog("quil.exe", NEW_TRAIN, "click", "id=1", "gone"))


def edit_title(s):
    return s.driver("wait", EDIT, "exe=quil.exe", "timeout=30000", "dump").first("title")["_"]


def first_run(s, work, net, export):
    exe = folder_with("whole", QUIL, True)
    h = s.start_host(exe, "/Q", "/STOP", "/LE")
    s.driver("wait", EDIT, "exe=quil.exe", "timeout=60000")
    station(s)
    new_train(s)
    # The clock at 0:01:57 and the simulation started: the train leaves at 0:02.
    s.driver("wait", STATUS, "exe=quil.exe", "command", f"id={SET_TIME}",
             *dialog("quil.exe", TIME, "settext", "id=141", "text=01", "settext", "id=142",
                     "text=57", "key", "vk=ENTER", "gone"))
    s.driver("wait", STATUS, "exe=quil.exe", "command", f"id={SIMULATION}")
    expect(wait_for(lambda: state(s, 1) == RUNNING, 120), "the train left its depot and runs")
    # Trains - Follow train (in the edit window, clicked first to be the active one).
    s.driver("wait", EDIT, "exe=quil.exe", "timeout=30000", "press", "x=8", "y=8",
             *menu_steps("quil.exe", 904, 1110),
             *dialog("quil.exe", FOLLOW_FORM, "settext", "id=141", "text=Shuttle", "settext",
                     "id=140", "text=1", "key", "vk=ENTER", "gone"), *answer(458, 7))
    running = lang_text(19011)[0]
    expect(wait_for(lambda: re.search(rf"Shuttle/1\..* {lang_text(16003)}={running}",
                                      edit_title(s)), 60),
           f"the train runs, followed in the title: {edit_title(s)!r}")
    # F11: the log file; the main title names it.
    s.driver("wait", EDIT, "exe=quil.exe", "timeout=30000", "input", "vk=F11")
    s.driver("wait", STATUS, "exe=quil.exe", f"title~={lang_text(8124)}", "timeout=30000")
    # F11 again closes the log; its header names the program.
    s.driver("wait", EDIT, "exe=quil.exe", "timeout=30000", "input", "vk=F11")
    expect(wait_for(lambda: lang_text(8124) not in s.driver(
        "wait", STATUS, "exe=quil.exe", "timeout=30000", "dump").first("title")["_"], 30),
        "the main title names no log after F11")
    logs = [f for f in os.listdir(s.dir) if f.endswith(".log")]
    expect(logs == ["quil_00.log"], f"the log file in the program's current folder: {logs}")
    with open(os.path.join(s.dir, logs[0]), "rb") as f:
        data = f.read()
    log = data[2:].decode("utf-16-le") if data[:2] == b"\xff\xfe" else data.decode("cp1252")
    expect(lang_text(800) in log.split("\r\n")[1], f"the log's header names the program: {log[:200]!r}")
    # File - Export text table: the dialog's file type is the text tables, and the train is listed.
    r = s.driver(*menu_steps("quil.exe", 901, 1005), *dialog("quil.exe", 11260, "dump"))
    types = [c.get("text") for c in r.all("control", id=1136)]
    expect(types == [lang_text(11264).split("\0")[0]], f"the export's file type: {types}")
    s.driver(*dialog("quil.exe", 11260, "settext", "id=1152", f"text={wine_path(export)}", "click",
                     "id=1", "gone", "timeout=20000"))
    wait_for_file(export)
    with open(export, "rb") as f:
        data = f.read()
    table = data.decode("utf-16") if data[:2] in (b"\xff\xfe", b"\xfe\xff") else data.decode("cp1252")
    expect(re.search(r" Shuttle\s+1\.", table), "the text table lists the train")
    # The simulation stopped; F2 saves under a name.
    s.driver("wait", STATUS, "exe=quil.exe", "command", f"id={SIMULATION}")
    s.driver("wait", EDIT, "exe=quil.exe", "timeout=30000", "input", "vk=F2",
             *dialog("quil.exe", 11220, "settext", "id=1152", f"text={wine_path(net)}", "click", "id=1",
                     "gone", "timeout=20000"))
    wait_for_file(net)
    s.driver("wait", STATUS, "exe=quil.exe", f"title~={NAME}", "timeout=30000")
    s.driver("wait", EDIT, "exe=quil.exe", "timeout=30000", "input", "vk=X", "mods=alt")
    close_with_exit_message(s, "quil.exe", h)


def saved_network(net):
    cells = grid_cells(net)
    placed = {x: cells.get((x, Y, 0)) for x in (SWITCH, SIGNAL, STOP, DEPOT)}
    expect(placed[SWITCH] == 48 and placed[STOP] == 264 and placed[DEPOT] == 136 and
           placed[SIGNAL] is not None, f"the station's cells: {placed}")
    _, trains = trains_of(net)
    expect(len(trains) == 2, f"the start train and the new one: {trains}")
    return placed, trains


def test():
    # Real keys and clicks (the windows must stay in front): an X server of its own.
    with GuiSession("whole_program") as s:
        work = os.path.join(s.dir, "nets")
        os.makedirs(work)
        net, export = os.path.join(work, NAME), os.path.join(work, "table.txt")
        first_run(s, work, net, export)
        placed, trains = saved_network(net)
        # Opened again: the network is the one saved (the station's cells and the trains).
        h = s.start_host(QUIL, "/Q", "/STOP", "/LE", wine_path(net))
        confirm_open_dialog(s, "quil.exe", wine_path(net))
        s.driver("wait", STATUS, "exe=quil.exe", f"title~={NAME}", "timeout=30000")
        exit_after_question(s, "quil.exe", h)
        expect(saved_network(net) == (placed, trains), "the network reopened is the one saved")
        # The viewer opens the saved network and runs it: its picture changes.
        viewer = folder_with("whole-viewer", os.path.join(DATA_DIR, "quilview.exe"), True)
        h = s.start_host(viewer, "/Q", "/STOP", "/LE", wine_path(net))
        confirm_open_dialog(s, "quilview.exe", wine_path(net))
        s.driver("wait", STATUS, "exe=quilview.exe", f"title~={NAME}", "timeout=30000")
        area = ["region", "x=0", "y=0", "w=640", "h=400"]
        first = s.driver("wait", EDIT, "exe=quilview.exe", "timeout=30000", *area).first("region")["hash"]
        left, top, width, height = PANE_RUN
        s.driver("wait", STATUS, "exe=quilview.exe", "press", f"x={left + width // 2}",
                 f"y={top + height // 2}")
        expect(wait_for(lambda: s.driver("wait", EDIT, "exe=quilview.exe", *area).first("region")["hash"]
                        != first, 60), "the viewer runs the network: its picture changes")
        s.driver("wait", EDIT, "exe=quilview.exe", "timeout=30000", "input", "vk=X", "mods=alt")
        close_with_exit_message(s, "quilview.exe", h)


if __name__ == "__main__":
    sys.exit(run(test))
