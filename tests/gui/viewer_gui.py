#!/usr/bin/env python3
"""The viewer quilview.exe tried as a new user would, with real keys and menus: started beside a
used quil.exe it offers that program's settings (question 214); on Yes it starts with them and at
the end writes its own "quilview.ini" (comment line with text 810, no autosave keys). It keeps the
save, save-as and password items and answers them: after a symbol is placed the main title shows
the modified mark; F2, File - Save as and File - Network password give the information boxes 233,
233 and 235 (text 8008) and the mark stays. Its general options (dialog 57) show neither the
backup count nor the autosave controls. Every title begins with "QUIL/" and the viewer's name;
closing a modified network asks nothing."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import DATA_DIR, GuiSession, expect, lang_text, run  # noqa: E402
from programlib import close_with_exit_message, folder_with, menu_steps, settings  # noqa: E402

EXE = "exe=quilview.exe"
EDIT = "class=KORV_R27K32_384_Edit"
STATUS = "class=KORV_R27K32_384_Status"
CELL_W, CELL_H = 32, 16


def menu(bar_id, item_id):
    return menu_steps("quilview.exe", bar_id, item_id)


def refused(s, steps, number):
    """The steps open information box `number` saying text 8008; Enter closes it."""
    title = f"{lang_text(8020)} {lang_text(8040)}{number}"
    s.driver(*steps)
    r = s.driver("wait", "class=#32770", EXE, f"title={title}", "timeout=30000", "dump")
    texts = [c.get("text", "") for c in r.all("control")]
    expect(any(lang_text(8008) in t for t in texts), f"box {number} says text 8008: {texts}")
    s.driver("wait", "class=#32770", EXE, f"title={title}", "key", "vk=ENTER", "gone", "timeout=20000")


def general_options(s):
    """Settings - Options: the recent-file count, the code pages and the check boxes are there; the
    backup count, the autosave interval and the autosave choices are not shown."""
    s.driver(*menu(905, 1048))
    title = ["wait", "class=#32770", EXE, f"title={lang_text(17820)}", "timeout=30000"]
    r = s.driver(*title, "dump")
    shown = {int(c["id"]) for c in r.all("control") if c.get("visible") == "1"}
    for control in (141, 142, 143, 405, 406, 407, 470, 477):
        expect(control in shown, f"dialog 57 shows control {control}: {sorted(shown)}")
    # 140 and 190 the backup count; 144 and 195-197 the autosave interval and its texts; 400-404
    # the autosave choices
    for control in (140, 190, 144, 195, 196, 197, 400, 401, 402, 403, 404):
        expect(control not in shown, f"dialog 57 of the viewer shows control {control}")
    s.driver(*title, "key", "vk=ESCAPE", "gone", "timeout=20000")


def test():
    # Real keys (the windows must stay in front): an X server of its own.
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
        refused(s, menu(901, 1004), 233)
        refused(s, menu(901, 1011), 235)
        r = s.driver("wait", STATUS, EXE, f"title~={modified}", "timeout=5000", "dump")
        expect(r.rc == 0, "the modified mark stays after the refused commands")
        general_options(s)
        # Quit (Alt+X): a modified network and no events: nothing is asked, the run ends.
        s.driver("wait", EDIT, EXE, "timeout=30000", "input", "vk=X", "mods=alt")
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
