#!/usr/bin/env python3
"""The viewer quilview.exe started beside a used quil.exe offers that program's settings (question
214); on Yes it starts with them and at the end writes its own "quilview.ini" (comment line with
text 810, no autosave keys). It keeps the save, save-as and password items and answers them: after
a symbol is placed the main title shows the modified mark; F2, Save as and Network password give
the information boxes 233, 233 and 235 (text 8008) and the mark stays. Every title begins with
"QUIL/" and the viewer's name; closing a modified network asks nothing."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import DATA_DIR, GuiSession, expect, lang_text, run  # noqa: E402
from programlib import close_with_exit_message, folder_with, settings  # noqa: E402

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
        folder = os.path.dirname(exe)
        # The full program's option file in the folder it remembers (the viewer's own).
        with open(os.path.join(folder, "quil.ini"), "wb") as f:
            f.write("[QUIL_384]\r\nFrameRate=40\r\nAutoSpNtDiff=600\r\nAutoSpNtOpt=ES\r\n"
                    .encode("utf-16"))
        h = s.start_host(exe, "/Q", "/N", "/STOP", "/LE")
        s.driver("wait", "class=#32770", EXE, f"title~={lang_text(11800)}", "timeout=60000", "click",
                 "id=6", "gone", "timeout=20000")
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
        ini = os.path.join(folder, "quilview.ini")
        with open(ini, "rb") as f:
            first = f.read().decode("utf-16").splitlines()[0]
        expect(first.startswith(";" + lang_text(810) + " "), f"the comment line names the viewer: {first!r}")
        keys = settings(ini)
        expect(keys.get("FrameRate") == "40", f"the settings of quil.ini were taken: {keys.get('FrameRate')}")
        expect(not any(k.startswith("AutoSpNt") for k in keys), f"no autosave keys: {sorted(keys)}")


if __name__ == "__main__":
    sys.exit(run(test))
