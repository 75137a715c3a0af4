#!/usr/bin/env python3
"""Starting with a network file named on the command line (`quil.exe net.nt3`), with real keys:
the open dialog preset with the file is the foreground window, also when the title window closes
while it waits (its time runs out, a click on it) and without a title; a real Return confirms it,
the network opens in the first edit window, the only one, and that Return reaches no other window.
Then the key counterpart of a click that ends a dialog: a Return that ends the empty cell's dialog
and is still held (its repeat) does not open the dialog again. Each look for a dialog that must not
be there is made after a later real key (Space, the text label's dialog) has been answered: the
program takes keys in order, so a stray dialog would have taken that key first."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, lang_text, run  # noqa: E402
from programlib import QUIL, close_with_exit_message, copy_fixture  # noqa: E402

EXE = "exe=quil.exe"
EDIT = "class=KORV_R27K32_384_Edit"
TITLE = "class=KORV_R27K32_384_Titel"
DIALOG = ["class=#32770", EXE]
OPEN_TITLE, EMPTY_CELL_TITLE, LABEL_TITLE = 11200, 2440, 18520

# How the title window goes while the open dialog waits: (what, switches, steps on the title).
CASES = [
    ("the title's time runs out", [], ["wait", TITLE, EXE, "timeout=30000", "gone", "timeout=40000"]),
    ("the title is clicked", [], ["wait", TITLE, EXE, "timeout=30000", "mouse", "x=40", "y=40", "gone",
                                  "timeout=20000"]),
    ("no title (Q)", ["/Q"], []),
]


def foreground(s):
    """The foreground window as it is (the driver's step changes nothing)."""
    r = s.driver("foreground")
    f = r.first("foreground")
    return f or {}


def program_windows(s):
    return [w for w in s.driver("list").all("window") if w.get("exe") == "quil.exe"]


def expect_only_label_dialog(s, what):
    """A real Space in the edit window must open the text label's dialog (then closed with Escape):
    it comes after every key sent before, so a dialog a key before it opened would stand first."""
    s.driver("wait", EDIT, EXE, "timeout=30000", "input", "vk=SPACE")
    r = s.driver("wait", *DIALOG, f"title={lang_text(LABEL_TITLE)}", "timeout=30000")
    dialogs = [w.get("title") for w in program_windows(s) if w.get("class") == "#32770"]
    expect(dialogs == [lang_text(LABEL_TITLE)], f"{what}: dialogs open {dialogs}")
    expect(foreground(s).get("handle") == r.first("window")["handle"], f"{what}: the label dialog in front")
    s.driver("wait", *DIALOG, f"title={lang_text(LABEL_TITLE)}", "input", "vk=ESCAPE", "gone", "timeout=20000")


def start_with_file(s, what, switches, title_steps):
    h = s.start_host(QUIL, "/LE", *switches, "net.nt3")
    r = s.driver("wait", *DIALOG, f"title={lang_text(OPEN_TITLE)}", "timeout=30000", "dump")
    preset = r.control(1152)["text"]
    expect(preset.lower().endswith("\\net.nt3"), f"{what}: the dialog is preset with the file: {preset!r}")
    if title_steps:
        s.driver(*title_steps)
    titles = [w for w in program_windows(s) if w.get("class") == "KORV_R27K32_384_Titel"]
    expect(not titles, f"{what}: the title window is gone")
    # The preset dialog is in front and active before any key is sent to it.
    r = s.driver("wait", *DIALOG, f"title={lang_text(OPEN_TITLE)}", "foreground")
    dialog = r.first("window")["handle"]
    expect(r.all("foreground", handle=dialog), f"{what}: the open dialog is not in front: {r.text}")
    expect(r.all("active", handle=dialog), f"{what}: the open dialog is not active: {r.text}")
    edits = [w for w in program_windows(s) if w.get("class") == "KORV_R27K32_384_Edit"]
    expect(not edits, f"{what}: an edit window opened before the network: {edits}")
    s.driver("wait", *DIALOG, f"title={lang_text(OPEN_TITLE)}", "input", "vk=ENTER", "gone", "timeout=30000")

    # The network in the first edit window, the only one, in front.
    r = s.driver("wait", EDIT, EXE, "title~=net.nt3", "timeout=60000")
    edit = r.first("window")
    edits = [w for w in program_windows(s) if w.get("class") == "KORV_R27K32_384_Edit"]
    expect(len(edits) == 1, f"{what}: edit windows {[w.get('title') for w in edits]}")
    expect(" 1 " in edit["title"], f"{what}: the network is not in the first window: {edit['title']!r}")
    expect_only_label_dialog(s, f"{what}, after the open dialog's Return")
    expect(foreground(s).get("handle") == edit["handle"], f"{what}: the edit window in front")
    return h, edit


def xdotool(s, *args):
    subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=s.display), check=True)


def held_return_after_dialog(s, edit):
    """Return opens the empty cell's dialog; a Return that ends it and is held on, so that the
    display repeats it, must not reach the edit window. The key goes down and up on the display
    itself: a key held there repeats as a user's does (one held through the driver's input does
    not, as Wine takes the keys' state from the display when the focus moves)."""
    title = lang_text(EMPTY_CELL_TITLE)
    s.driver("wait", EDIT, EXE, "timeout=30000", "input", "vk=ENTER")
    r = s.driver("wait", *DIALOG, f"title={title}", "timeout=30000", "foreground")
    expect(r.all("foreground", handle=r.first("window")["handle"]),
           f"the empty cell's dialog in front: {r.text}")
    try:
        xdotool(s, "keydown", "Return")
        end = time.time() + 20
        while any(w.get("title") == title for w in program_windows(s)):
            expect(time.time() < end, "the held Return does not end the empty cell's dialog")
        # Held on for about a second and a half after the dialog ended: the display repeats a held
        # key after 660 ms, 25 times a second.
        time.sleep(1.5)
    finally:
        xdotool(s, "keyup", "Return")
    r = s.driver("foreground")
    expect(r.all("foreground", handle=edit["handle"]),
           f"the edit window in front after the dialog: {r.text}")
    expect_only_label_dialog(s, "after the held Return")


def test():
    with GuiSession("startup_file") as s:
        copy_fixture("small.nt3", os.path.join(s.dir, "net.nt3"))
        for what, switches, title_steps in CASES:
            h, edit = start_with_file(s, what, switches, title_steps)
            if not switches:
                held_return_after_dialog(s, edit)
            s.driver("wait", "class=KORV_R27K32_384_Status", EXE, "command", "id=266")
            close_with_exit_message(s, "quil.exe", h)


if __name__ == "__main__":
    sys.exit(run(test))
