#!/usr/bin/env python3
"""The viewer quilview.exe runs a network, tried as a new user would with real keys, menus and
clicks: it opens a generated network of running trains through File - Open, exports its text
table (the network's trains listed in it) through File - Export text table, and runs it from the
status window: the trains move. Once a train has stopped at the end of its track with an event,
closing (Alt+X) asks dialog 3 first; Cancel keeps the viewer running (the trains still move), and
its Yes ends the run without a save question."""
import os
import re
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import DATA_DIR, GuiSession, expect, lang_text, run, wine_path  # noqa: E402
from programlib import close_with_exit_message, folder_with, menu_steps  # noqa: E402
from train_file_gui import wait_for  # noqa: E402

EXE = "exe=quilview.exe"
EDIT = "class=KORV_R27K32_384_Edit"
STATUS = "class=KORV_R27K32_384_Status"
NETWORK = "running.nt3"
# Status panes (left, top, width, height in the window's first layout): the simulation's switch
# and the event display's indicator.
PANE_RUN, PANE_EVENTS = (0, 56, 56, 16), (728, 56, 24, 16)
# The stored view of the network shows its first loop (cells 100..123 x 100..104) from cell
# (98, 98): the picture of the loop's top row, where its trains start.
LOOP_AREA = ("x=64", "y=16", "w=768", "h=96")


def menu(bar_id, item_id):
    return menu_steps("quilview.exe", bar_id, item_id)


def picture(s, window, area):
    return s.driver("wait", window, EXE, "timeout=30000", "region", *area).first("region")["hash"]


def loop_moves(s):
    """The picture of the loop changes: the trains move."""
    first = picture(s, EDIT, LOOP_AREA)
    return wait_for(lambda: picture(s, EDIT, LOOP_AREA) != first, 60)


def test():
    # Real keys and clicks (the windows must stay in front): an X server of its own.
    with GuiSession("viewer_trains") as s:
        exe = folder_with("viewer_trains", os.path.join(DATA_DIR, "quilview.exe"), True)
        net = os.path.join(s.dir, NETWORK)
        shutil.copy2(os.path.join(DATA_DIR, "netfixtures", "gui_running_trains.nt3"), net)
        h = s.start_host(exe, "/Q", "/N", "/STOP", "/LE")
        s.driver("wait", EDIT, EXE, "timeout=60000")
        # File - Open: the network of running trains (seven trains: three on each of two loops, one
        # on a short track).
        s.driver(*menu(901, 1002), "wait", "class=#32770", EXE, f"title={lang_text(11200)}",
                 "timeout=30000", "settext", "id=1152", f"text={wine_path(net)}", "click", "id=1",
                 "gone", "timeout=20000")
        s.driver("wait", STATUS, EXE, f"title~={NETWORK}", "timeout=60000")

        # File - Export text table: the table names the network and lists its trains.
        export = os.path.join(s.dir, "table.txt")
        s.driver(*menu(901, 1005), "wait", "class=#32770", EXE, f"title={lang_text(11260)}",
                 "timeout=30000", "settext", "id=1152", f"text={wine_path(export)}", "click", "id=1",
                 "gone", "timeout=20000")
        expect(wait_for(lambda: os.path.exists(export) and os.path.getsize(export) > 0, 30),
               "the text table is written")
        with open(export, "rb") as f:
            data = f.read()
        table = data.decode("utf-16") if data[:2] in (b"\xff\xfe", b"\xfe\xff") else data.decode("cp1252")
        expect(lang_text(11443).replace("%s", NETWORK) in table, f"the table names the network: {table[:200]!r}")
        expect(lang_text(19281).strip() in table, "the table has the train list")
        # (their line 1 has no entry in the line table: "?")
        listed = re.findall(r"^\s*\?\s+(\d+)\.", table, re.M)
        expect(listed == [str(n) for n in range(1, 8)], f"the seven trains are listed: {listed}")

        # Run (a click on the status window's switch): the trains move; the train on the short
        # track stops at its end with an event, which the indicator shows.
        events = [f"{k}={v}" for k, v in zip("xywh", PANE_EVENTS)]
        no_events = picture(s, STATUS, events)
        left, top, width, height = PANE_RUN
        s.driver("wait", STATUS, EXE, "press", f"x={left + width // 2}", f"y={top + height // 2}")
        expect(loop_moves(s), "the trains move")
        expect(wait_for(lambda: picture(s, STATUS, events) != no_events, 60),
               "the event indicator shows an event")

        # Closing asks dialog 3 first; Cancel keeps the viewer running.
        question = f"title={lang_text(8010)} {lang_text(8040)}298"
        s.driver("wait", EDIT, EXE, "timeout=30000", "input", "vk=X", "mods=alt")
        r = s.driver("wait", "class=#32770", EXE, question, "timeout=30000", "dump")
        expect(r.control(190)["text"] == lang_text(11241), f"dialog 3 says the events are there: {r.text}")
        s.driver("wait", "class=#32770", EXE, question, "click", "id=2", "gone", "timeout=20000")
        expect(loop_moves(s), "the trains still move after Cancel")
        # Its Yes (button 120) ends the run: no save question follows.
        s.driver("wait", EDIT, EXE, "timeout=30000", "input", "vk=X", "mods=alt")
        s.driver("wait", "class=#32770", EXE, question, "timeout=30000", "click", "id=120", "gone",
                 "timeout=20000")
        close_with_exit_message(s, "quilview.exe", h)


if __name__ == "__main__":
    sys.exit(run(test))
