#!/usr/bin/env python3
"""The viewer quilview.exe keeps the save, save-as and password items and answers them: after a
symbol is placed the main title shows the modified mark; F2, Save as and Network password give
the information boxes 233, 233 and 235 (text 8008) and the mark stays. Every title begins with
"QUIL/" and the viewer's name; closing a modified network asks nothing."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import DATA_DIR, GuiSession, expect, lang_text, run  # noqa: E402
from programlib import close_with_exit_message, folder_with  # noqa: E402

EXE = "exe=quilview.exe"
EDIT = "class=KORV_R27K32_384_Edit"
STATUS = "class=KORV_R27K32_384_Status"
CELL_W, CELL_H = 32, 16


def refused(s, steps, number):
    """The steps open information box `number` saying text 8008; Enter closes it."""
    title = f"{lang_text(8020)} {lang_text(8040)}{number}"
    s.driver(*steps)
    r = s.driver("wait", "class=#32770", EXE, f"title={title}", "timeout=30000", "dump")
    texts = [c.get("text", "") for c in r.all("control")]
    expect(any(lang_text(8008) in t for t in texts), f"box {number} says text 8008: {texts}")
    s.driver("wait", "class=#32770", EXE, f"title={title}", "key", "vk=ENTER", "gone", "timeout=20000")


def test():
    with GuiSession("viewer") as s:
        exe = folder_with("viewer", os.path.join(DATA_DIR, "quilview.exe"), True)
        h = s.start_host(exe, "/Q", "/N", "/STOP", "/LE")
        name = f"QUIL/{lang_text(8126)} "
        s.driver("wait", STATUS, EXE, f"title~={name}", "timeout=60000")
        s.driver("wait", EDIT, EXE, f"title~={name}", "timeout=30000")
        # A diagonal placed with its hot key and digit 1 marks the network as modified.
        keys = lang_text(2150)
        s.driver("wait", EDIT, EXE, "mouse", f"x={4 * CELL_W + 5}", f"y={6 * CELL_H + 3}",
                 "key", f"vk={keys[1]}", "to=window", "key", "vk=1", "to=window")
        modified = lang_text(8123)
        s.driver("wait", STATUS, EXE, f"title~={modified}", "timeout=30000")
        refused(s, ["wait", EDIT, EXE, "input", "vk=F2"], 233)
        refused(s, ["wait", STATUS, EXE, "command", "id=259"], 233)
        refused(s, ["wait", STATUS, EXE, "command", "id=265"], 235)
        r = s.driver("wait", STATUS, EXE, f"title~={modified}", "timeout=5000", "dump")
        expect(r.rc == 0, "the modified mark stays after the refused commands")
        # Quit: a modified network and no events: nothing is asked, the run ends.
        s.driver("wait", STATUS, EXE, "command", "id=266")
        close_with_exit_message(s, "quilview.exe", h)


if __name__ == "__main__":
    sys.exit(run(test))
