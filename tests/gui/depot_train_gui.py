#!/usr/bin/env python3
"""A depot slot that a train calls home, in the real program: emptying the slot's name in its
dialog (49) is refused with message 325, the dialog opens again on the emptied name field, and
the slot stays (its dialog shows it again)."""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import DATA_DIR, GuiSession, expect, lang_text, run, wine_path  # noqa: E402
from programlib import QUIL, confirm_open_dialog, exit_after_question  # noqa: E402

EDIT = "class=KORV_R27K32_384_Edit"
EXE = "exe=quil.exe"
SLOT = (108, 106)  # slot 1 of depot 3 "Nordhafen", the home of the fixture's train


def depot_dialog(s, *steps):
    return s.driver("wait", "class=#32770", EXE, f"title~={lang_text(18259)}", "timeout=30000",
                    *steps)


def enter_on_slot(s):
    """Edit - Go to position (the slot's cell), then Enter on it."""
    x, y = SLOT
    s.driver("wait", EDIT, EXE, "timeout=30000", "input", "vk=F5", "mods=ctrl",
             "wait", "class=#32770", EXE, f"title={lang_text(17560)}", "timeout=30000",
             "settext", "id=140", f"text={x}", "settext", "id=141", f"text={y}", "settext",
             "id=142", "text=0", "click", "id=1", "gone", "timeout=20000",
             "wait", EDIT, EXE, "timeout=30000", "input", "vk=ENTER")


def test():
    with GuiSession("depot_train") as s:
        net = os.path.join(s.dir, "depot_train.nt3")
        shutil.copy2(os.path.join(DATA_DIR, "netfixtures", "gui_depot_train.nt3"), net)
        h = s.start_host(QUIL, wine_path(net), "/Q", "/STOP", "/LE")
        confirm_open_dialog(s, "quil.exe")
        # The fixture's vehicles take their flags from the program's vehicle file on loading,
        # which the load notes (104).
        note = f"title={lang_text(8020)} {lang_text(8040)}104"
        s.driver("wait", "class=#32770", EXE, note, "timeout=30000", "key", "vk=ENTER", "gone",
                 "timeout=20000")
        s.driver("wait", "class=KORV_R27K32_384_Status", EXE, "title~=depot_train.nt3",
                 "timeout=30000")
        enter_on_slot(s)
        r = depot_dialog(s, "dump")
        expect(r.control(140)["text"] == "Nordhafen:1", f"the slot's name: {r.control(140)}")
        depot_dialog(s, "settext", "id=140", "text=", "key", "vk=ENTER", "gone")
        refusal = f"title={lang_text(8000)} {lang_text(8040)}325"
        r = s.driver("wait", "class=#32770", EXE, refusal, "timeout=30000", "dump")
        texts = " ".join(c.get("text", "") for c in r.all("control"))
        expect(lang_text(18023) in texts, f"message 325 says a train has its home there: {texts}")
        s.driver("wait", "class=#32770", EXE, refusal, "key", "vk=ENTER", "gone",
                 "timeout=20000")
        r = depot_dialog(s, "dump")
        expect(r.first("focus")["id"] == "140" and r.control(140)["text"] == "",
               f"the dialog again on the emptied name: {r.first('focus')} {r.control(140)}")
        depot_dialog(s, "key", "vk=ESCAPE", "gone")
        enter_on_slot(s)
        r = depot_dialog(s, "dump")
        expect(r.control(140)["text"] == "Nordhafen:1", f"the slot stays: {r.control(140)}")
        depot_dialog(s, "key", "vk=ESCAPE", "gone")
        exit_after_question(s, "quil.exe", h)


if __name__ == "__main__":
    sys.exit(run(test))
