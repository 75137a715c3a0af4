#!/usr/bin/env python3
"""A train of a newly loaded vehicle set, from the set choice to the reopened network, as a new
user works: Trains > Vehicle sets, the steam group, the shunting engines previewed and loaded;
New train from the Trains menu with a line, schedule B at 0:02 and the demonstration depot as its
home, composed of the new set's two engines (the first rows of the composition list); the unknown
line made. The train table shows it parked at home; its Follow button follows it; at 0:01:50 the
simulation runs and the train leaves and moves on, followed in the title. The clock settings take
speed 12 and a tick delay, the stop time 5:30. Saved and opened again: the train, its vehicles
drawn the same (the new set loaded with the network), the clock and the stop time the same."""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, lang_text, run, wine_path  # noqa: E402
from programlib import QUIL, confirm_open_dialog, exit_after_question  # noqa: E402
from train_file_gui import wait_for  # noqa: E402
from train_dialogs_gui import (  # noqa: E402
    COMPOSE, EDIT, EXE, NEW, NEW_TRAIN, PARKED, RUNNING, SET_TIME, SIMULATION, STATUS, TIME,
    answer, at, by_number, closing, cmd, dialog, row_of, save_again, save_as, state_letter,
    strip_region, table, text, train, wait_value)
from vehicle_sets_gui import CHOOSE, GROUPS, preview_colours  # noqa: E402

CLOCK, STOP = 18470, 18490
CLOCK_CMD, STOP_CMD, SETS_CMD = 385, 387, 375


def close_dialogs(s):
    """Escape from each dialog the program still shows (the set list may open again after a set
    is loaded, then the groups)."""
    def top():
        found = s.driver("list").all("window", exe="quil.exe", **{"class": "#32770"})
        return found[0]["title"] if found else ""

    for _ in range(4):
        title = wait_for(lambda: top() or None, 5)
        if not title:
            return
        s.driver(*at(title), "key", "vk=ESCAPE", "gone")


def composition_rows(s):
    """The rows of the composition list (opened from a new-train form and closed again)."""
    r = s.driver(*cmd(NEW), *at(NEW_TRAIN), "click", "id=121", *at(COMPOSE), "listbox", "id=106",
                 "key", "vk=ESCAPE", "gone", *at(NEW_TRAIN), "key", "vk=ESCAPE", "gone")
    return int(r.first("listbox")["count"])


def forms(s):
    """The clock settings' speed and delay and the stop time's fields, as the forms show them."""
    r = s.driver(*cmd(CLOCK_CMD), *at(CLOCK), "dump", "key", "vk=ESCAPE", "gone")
    clock = [text(r, i) for i in (140, 141)]
    r = s.driver(*cmd(STOP_CMD), *at(STOP), "dump", "key", "vk=ESCAPE", "gone")
    return clock, [text(r, i) for i in (140, 141, 142, 143)]


def composed(s, sub):
    """The strip of train `sub`'s form, where its vehicles are drawn."""
    s.driver(*by_number(sub))
    region = strip_region(s, train(sub), 283)
    r = dialog(s, train(sub), *region, "key", "vk=ESCAPE", "gone")
    return r.first("region")


def first_run(s, net):
    h = s.start_host(QUIL, "/Q", "/STOP", "/LE")
    s.driver("wait", EDIT, EXE, "timeout=30000")
    before = composition_rows(s)

    # Vehicle sets: the steam group lists its two sets not loaded (the mountain engines, then the
    # shunting engines of key 16); the second one previewed and loaded with Enter.
    s.driver(*cmd(SETS_CMD), *at(GROUPS), "click", "id=120", "gone")
    r = dialog(s, CHOOSE, "key", "vk=DOWN", "id=106", "listbox", "id=106")
    expect((r.first("listbox")["count"], r.first("listbox")["sel"]) == ("2", "1"),
           f"the steam sets not loaded: {r.first('listbox')}")
    expect(preview_colours(s) > 2, "the preview shows the selected set's vehicles")
    dialog(s, CHOOSE, "key", "vk=ENTER", "gone")
    close_dialogs(s)

    # New train: the new set's two engines, the first rows of the composition list (the sets are
    # listed by their keys, and key 16 is the lowest), added by keys and the Append button; the
    # unknown line made.
    opening = cmd(NEW) + at(NEW_TRAIN) + [
        "settext", "id=141", "text=Shuttle", "settext", "id=140", "text=1", "settext", "id=145",
        "text=0:02", "click", "id=410", "click", "id=121"]
    r = s.driver(*opening, *at(COMPOSE), "listbox", "id=106", "key", "vk=HOME", "id=106", "click",
                 "id=122", "key", "vk=DOWN", "id=106", "click", "id=122")
    rows = int(r.first("listbox")["count"])
    expect(rows == before + 2, f"the new set's two engines in the composition: {before} {rows}")
    wait_value("composition", lambda: text(dialog(s, COMPOSE, "dump"), 192)[:3], "  2")
    region = strip_region(s, COMPOSE, 283)
    drawn = dialog(s, COMPOSE, *region, "click", "id=1", "gone").first("region")
    expect(int(drawn["distinct"]) > 2, f"the composition strip draws the vehicles: {drawn}")
    s.driver(*at(NEW_TRAIN), "click", "id=1", "gone", *answer(660, 6), *at(NEW_TRAIN), "click",
             "id=1", "gone")

    # Parked at home in the table, followed; at 0:01:50 the simulation runs and the train leaves.
    depot = f"{lang_text(1380)}: 1"
    (_, _, rows), = table(s, lang_text(1380), lang_text(17021), 0, closing(123) + answer(458, 7))
    row = row_of(rows, 1)
    expect(depot in row and state_letter(row) == PARKED, f"parked at home: {row!r}")
    s.driver(*cmd(SET_TIME), *at(TIME), "settext", "id=141", "text=01", "settext", "id=142",
             "text=50", "key", "vk=ENTER", "gone", *cmd(SIMULATION))

    def distance():  # the followed train's state letter and distance run, from the title
        title = s.driver("wait", EDIT, EXE, "dump").first("title")["_"]
        state = re.search(rf"Shuttle/1\..* {lang_text(16003)}=(\S)", title)
        run = re.search(rf" {lang_text(16008)}=(\d+\.\d+)", title)
        return (state.group(1), float(run.group(1))) if state and run else None

    def moved(beyond):
        seen = distance()
        return seen and seen[0] == RUNNING and seen[1] > beyond and seen[1]

    first = wait_for(lambda: moved(0.0), 120)
    expect(first, "the train of the new set left, followed in the title")
    expect(wait_for(lambda: moved(first), 60), f"the train runs on beyond {first}")
    s.driver(*cmd(SIMULATION))

    # The clock: speed 12 and a tick delay; the stop time 5:30.
    s.driver(*cmd(CLOCK_CMD), *at(CLOCK), "settext", "id=140", "text=12", "settext", "id=141",
             "text=250", "key", "vk=ENTER", "gone", *cmd(STOP_CMD), *at(STOP), "settext",
             "id=140", "text=5", "settext", "id=141", "text=30", "key", "vk=ENTER", "gone")
    kept = forms(s)
    expect(kept[0] == ["12", "250"] and kept[1][:2] == [" 5", "30"], f"the forms: {kept}")
    looks = composed(s, 1)
    expect(int(looks["distinct"]) > 2, f"the train's form draws its vehicles: {looks}")
    section, trains = save_as(s, net)
    expect([t[1] for t in trains if t[1] == 1], f"train 1 saved: {trains}")
    exit_after_question(s, "quil.exe", h)
    return section, kept, looks


def second_run(s, net, section, kept, looks):
    h = s.start_host(QUIL, wine_path(net), "/Q", "/STOP", "/LE")
    confirm_open_dialog(s, "quil.exe")
    s.driver("wait", STATUS, EXE, f"title~={os.path.basename(net)}", "timeout=30000")
    again = composed(s, 1)
    expect(again["hash"] == looks["hash"], f"its vehicles drawn the same: {again} {looks}")
    expect(forms(s) == kept, f"clock and stop time after reopening: {forms(s)} {kept}")
    again_section, trains = save_again(s, net, "second")
    expect(again_section == section, f"saved again: the same train: {trains}")
    exit_after_question(s, "quil.exe", h)


def test():
    with GuiSession("set_train_walk") as s:
        work = os.path.join(s.dir, "nets")
        os.makedirs(work)
        net = os.path.join(work, "settrain.nt3")
        second_run(s, net, *first_run(s, net))


if __name__ == "__main__":
    sys.exit(run(test))
