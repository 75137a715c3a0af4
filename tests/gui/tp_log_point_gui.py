#!/usr/bin/env python3
"""A TP element with a log point on its cell, with real keys and clicks in the real program: the
TP placed from the palette takes the line list "S1" (the new line made on yes); Ctrl+E puts a log
point on the cell. Then Enter asks question 531 first, its text saying that No goes on to the
cell's own settings, and No opens the TP dialog; Enter and yes open the log point; Ctrl+E opens
the log point at once; a click on the cell asks the question without that promise, and No ends
there."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, lang_text, run  # noqa: E402
from programlib import QUIL, exit_after_question, folder_with  # noqa: E402

EDIT = "class=KORV_R27K32_384_Edit"
EXE = "exe=quil.exe"
DLG = ("class=#32770", EXE)
CELL_W, CELL_H = 32, 16
X, Y = 4, 6
QUESTION = f"title={lang_text(8010)} {lang_text(8040)}531"


def dialog(s, title_id, *steps):
    return s.driver("wait", *DLG, f"title={lang_text(title_id)}", "timeout=30000", *steps)


def click_cell(s):
    s.driver("wait", EDIT, EXE, "press", f"x={X * CELL_W + 5}", f"y={Y * CELL_H + 3}")


def dialogs(s):
    """The titles of the program's dialogs shown now."""
    return [w.get("title") for w in s.driver("list").all("window")
            if w.get("exe") == "quil.exe" and w.get("class") == "#32770"]


def question_text(s):
    r = s.driver("wait", *DLG, QUESTION, "timeout=30000", "dump")
    return " ".join(c.get("text", "") for c in r.all("control"))


def no_dialog_after(s, what):
    time.sleep(1.5)
    expect(dialogs(s) == [], f"{what}: no dialog, but {dialogs(s)}")


def test():
    with GuiSession("tp_log_point") as s:
        keys = lang_text(2150)
        h = s.start_host(folder_with("tp_log_point", QUIL, True), "/Q", "/N", "/STOP", "/LE",
                         "/Z=N1")
        s.driver("wait", EDIT, EXE, "timeout=30000")
        # The TP: palette letter T, slot 1; its line list "S1", a line the network lacks: yes.
        click_cell(s)
        s.driver("wait", EDIT, EXE, "input", f"vk={keys[5]}", "input", "vk=1")
        dialog(s, 21120, "settext", "id=141", "text=S1", "key", "vk=ENTER")
        s.driver("wait", *DLG, "title~=660", "timeout=30000", "input", "vk=ENTER", "gone")
        # Back on the cell (the cursor went on), then Ctrl+E: a new log point named "Gate".
        click_cell(s)
        s.driver("wait", EDIT, EXE, "input", "vk=E", "mods=ctrl")
        dialog(s, 18780, "settext", "id=140", "text=Gate", "input", "vk=ENTER", "gone")

        # Enter: the question first; it says where No goes, and No goes there.
        s.driver("wait", EDIT, EXE, "input", "vk=ENTER")
        text = question_text(s)
        expect(lang_text(2324).replace("#n", "\n").split("\n")[-1] in text.replace("\r", ""),
               f"Enter's question names the cell's settings: {text!r}")
        s.driver("wait", *DLG, QUESTION, "input", "vk=TAB", "input", "vk=SPACE", "gone")
        r = dialog(s, 21120, "dump")
        expect(r.control(141)["text"] == "S1", f"the TP's line list: {r.control(141)}")
        dialog(s, 21120, "input", "vk=ESCAPE", "gone")
        # Enter and yes (Enter on the question): the log point.
        s.driver("wait", EDIT, EXE, "input", "vk=ENTER")
        question_text(s)
        s.driver("wait", *DLG, QUESTION, "input", "vk=ENTER", "gone")
        r = dialog(s, 18780, "dump")
        expect(r.control(140)["text"] == "Gate", f"the log point: {r.control(140)}")
        dialog(s, 18780, "input", "vk=ESCAPE", "gone")
        # Ctrl+E: the log point at once.
        s.driver("wait", EDIT, EXE, "input", "vk=E", "mods=ctrl")
        dialog(s, 18780, "input", "vk=ESCAPE", "gone")
        no_dialog_after(s, "Ctrl+E")
        # A click: the question promises nothing after No, and No ends there.
        click_cell(s)
        text = question_text(s)
        expect(lang_text(2329) in text and lang_text(2324).split("#n")[-1] not in text,
               f"the click's question: {text!r}")
        s.driver("wait", *DLG, QUESTION, "input", "vk=TAB", "input", "vk=SPACE", "gone")
        no_dialog_after(s, "No after a click")
        exit_after_question(s, "quil.exe", h)


if __name__ == "__main__":
    sys.exit(run(test))
