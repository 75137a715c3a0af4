#!/usr/bin/env python3
"""Loading and removing vehicle sets in the real program with real keys and clicks: Trains >
Vehicle sets offers the groups (the user-file button greyed without a named user file, the steam
group the default); the steam group lists its two sets not loaded at start, the selected set's
vehicles are drawn in the preview, a typed "m" moves to the mountain engines and Enter loads them;
the list opens again with the last set. The search finds "Royal" by name and "#16-31" by number
(the set of key 16 was not loaded yet, and the list holds only sets not loaded); the only set of
the name search loaded brings the groups back. Removing vehicle sets offers the loaded sets (none
is used by a train), "Remove all unused" removes them, and the command then tells that none is
loaded."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, lang_text, run  # noqa: E402
from programlib import QUIL, exit_after_question, folder_with  # noqa: E402

EDIT = "class=KORV_R27K32_384_Edit"
STATUS = "class=KORV_R27K32_384_Status"
EXE = "exe=quil.exe"
DLG = ("class=#32770", EXE)
GROUPS, CHOOSE, SEARCH, REMOVE = 19485, 19487, 19488, 19489


def dialog(s, title_id, *steps, timeout="30000"):
    return s.driver("wait", *DLG, f"title={lang_text(title_id)}", f"timeout={timeout}", *steps)


def count(s):
    r = dialog(s, CHOOSE, "listbox", "id=106")
    return int(r.first("listbox")["count"]), int(r.first("listbox")["sel"])


def settled_count(s, wanted, seconds=30):
    """count(s) once wanted(count) holds, or the last count after the time."""
    end = time.time() + seconds
    while True:
        c = count(s)
        if wanted(c) or time.time() > end:
            return c
        time.sleep(0.2)


def preview_colours(s):
    """The distinct colours where the list dialog draws the selected set's vehicles, once the
    picture is there (polled)."""
    end, distinct = time.time() + 30, 0
    while time.time() < end:
        r = dialog(s, CHOOSE, "place", "rect", "id=283")
        place, rect = r.first("place"), r.first("rect")
        x = int(rect["left"]) - int(place["clientx"])
        y = int(rect["top"]) - int(place["clienty"])
        w = int(rect["right"]) - int(rect["left"])
        h = int(rect["bottom"]) - int(rect["top"])
        r = dialog(s, CHOOSE, "region", f"x={x}", f"y={y}", f"w={w}", f"h={h}")
        distinct = int(r.first("region")["distinct"])
        if distinct > 2:
            break
        time.sleep(0.3)
    return distinct


def test():
    with GuiSession("vehicle_sets") as s:
        exe = folder_with("vehicle_sets", QUIL, True)
        h = s.start_host(exe, "/Q", "/N", "/STOP", "/LE")
        s.driver("wait", EDIT, EXE, "timeout=30000")

        # The groups: the user files greyed, the first group the default.
        s.driver("wait", STATUS, EXE, "command", "id=375")
        r = dialog(s, GROUPS, "dump")
        expect(r.control(137)["enabled"] == "0", f"user-file button: {r.control(137)}")
        expect(r.control(120).get("default") == "1", f"steam the default: {r.control(120)}")
        dialog(s, GROUPS, "click", "id=120", "gone")

        # Steam: the two sets not loaded at start, the first one previewed.
        c = count(s)
        expect(c == (2, 0), f"steam sets: {c}")
        expect(preview_colours(s) > 2, "the preview shows the selected set's vehicles")
        # The list is read until it has taken each key (a busy dialog answers the reading first).
        dialog(s, CHOOSE, "key", "vk=DOWN", "id=106")
        c = settled_count(s, lambda c: c[1] == 1)
        expect(c == (2, 1), f"Down selects the second set: {c}")
        dialog(s, CHOOSE, "input", "vk=M")
        c = settled_count(s, lambda c: c[1] == 0)
        expect(c[1] == 0, f"the typed m selects the mountain engines: {c}")
        dialog(s, CHOOSE, "key", "vk=ENTER", "gone")
        c = count(s)
        expect(c == (1, 0), f"the list again without the loaded set: {c}")
        dialog(s, CHOOSE, "key", "vk=ESCAPE", "gone")

        # By name: the only set found, loaded, brings the groups back.
        dialog(s, GROUPS, "click", "id=136", "gone")
        dialog(s, SEARCH, "settext", "id=140", "text=Royal", "key", "vk=ENTER", "gone")
        c = count(s)
        expect(c == (1, 0), f"one royal set: {c}")
        dialog(s, CHOOSE, "key", "vk=ENTER", "gone")
        # By number: sets 16..31, the list opened again after the first is loaded.
        dialog(s, GROUPS, "click", "id=136", "gone")
        dialog(s, SEARCH, "settext", "id=140", "text=#16-31", "key", "vk=ENTER", "gone")
        c = count(s)
        expect(c[0] == 8, f"the eight sets of keys 16..31: {c}")
        dialog(s, CHOOSE, "key", "vk=ENTER", "gone")
        c = count(s)
        expect(c[0] == 7, f"one of them loaded: {c}")
        dialog(s, CHOOSE, "key", "vk=ESCAPE", "gone")
        dialog(s, GROUPS, "key", "vk=ESCAPE", "gone")

        # Removing: the nine default sets and the three loaded, none used by a train.
        s.driver("wait", STATUS, EXE, "command", "id=376")
        r = dialog(s, REMOVE, "listbox", "id=106")
        expect(r.first("listbox")["count"] == "12", f"unused sets offered: {r.first('listbox')}")
        dialog(s, REMOVE, "click", "id=120", "gone")
        r = dialog(s, REMOVE, "listbox", "id=106")
        expect(r.first("listbox")["count"] == "11", f"one removed: {r.first('listbox')}")
        dialog(s, REMOVE, "click", "id=121", "gone")
        s.driver("wait", STATUS, EXE, "command", "id=376")
        s.driver("wait", *DLG, "title~=496", "timeout=30000", "key", "vk=ENTER", "gone")
        exit_after_question(s, "quil.exe", h)


if __name__ == "__main__":
    sys.exit(run(test))
