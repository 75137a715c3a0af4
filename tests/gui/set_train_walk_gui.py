#!/usr/bin/env python3
"""A train of a newly loaded vehicle set, from the set choice to the reopened network, as a new
user works: Trains > Vehicle sets, the steam group, the shunting engines previewed and loaded;
New train from the Trains menu with a line, schedule B at 0:02 and the demonstration depot as its
home, composed of the new set's two engines (the first rows of the composition list); the unknown
line made; removing vehicle sets offered the new set before and no longer does now that the train
uses it. The train table shows it parked at home; its Follow button follows it; at 0:01:50 the
simulation runs and the train leaves and moves on, followed in the title. The simulation settings
take the cell scale 8 while it runs: it passes far fewer cells in a simulated minute, the cells of
its speed at 8 cells a kilometre. The clock settings take speed 12 and a tick delay, the stop time
5:30. Saved and opened again: the train, its vehicles drawn the same (the new set loaded with the
network), the clock and the stop time the same."""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, lang_text, run, wine_path  # noqa: E402
from programlib import QUIL, confirm_open_dialog, exit_after_question  # noqa: E402
from train_file_gui import wait_for  # noqa: E402
from train_dialogs_gui import (  # noqa: E402
    COMPOSE, EDIT, EXE, NEW, NEW_TRAIN, PARKED, RUNNING, SET_TIME, SIMULATION, STATUS, TIME,
    answer, at, by_number, closing, cmd, dialog, row_of, save_again, save_as, shown, state_letter,
    strip_region, table, text, train, wait_value)
from vehicle_sets_gui import CHOOSE, GROUPS, preview_colours, settled_count  # noqa: E402

CLOCK, STOP, PARAMETERS, REMOVE = 18470, 18490, 18479, 19489
CLOCK_CMD, STOP_CMD, SCALE_CMD, SETS_CMD, REMOVE_CMD = 385, 387, 388, 375, 376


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


def removable_sets(s):
    """The number of sets that Removing vehicle sets offers (0 when it tells that every loaded set
    is used, message 495); the dialog is left with Escape."""
    s.driver(*cmd(REMOVE_CMD))

    def showing():
        titles = [w.get("title", "") for w in s.driver("list").all("window", exe="quil.exe")]
        if lang_text(REMOVE) in titles:
            return "list"
        return "none" if any("No. 495" in t for t in titles) else None

    if wait_for(showing, 30) == "none":
        s.driver(*answer(495, 1))
        return 0
    r = dialog(s, REMOVE, "listbox", "id=106", "key", "vk=ESCAPE", "gone")
    return int(r.first("listbox")["count"])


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


def composed(s, sub, want=None):
    """The strip of train `sub`'s form, where its vehicles are drawn. The form paints its strip
    after it shows (late on a busy machine), so the strip is looked at until two looks agree on a
    picture of more than two colours, or until it shows the hash `want`."""
    s.driver(*by_number(sub))
    region = strip_region(s, train(sub), 283)
    seen = []

    def painted():
        seen.append(dialog(s, train(sub), *region).first("region"))
        if want is not None:
            return seen[-1]["hash"] == want or None
        return (len(seen) > 1 and int(seen[-1]["distinct"]) > 2
                and seen[-1]["hash"] == seen[-2]["hash"]) or None

    wait_for(painted, 30)
    dialog(s, train(sub), "key", "vk=ESCAPE", "gone")
    return seen[-1]


def first_run(s, net):
    h = s.start_host(QUIL, "/Q", "/STOP", "/LE")
    s.driver("wait", EDIT, EXE, "timeout=30000")
    before = composition_rows(s)

    # Vehicle sets: the steam group lists its two sets not loaded (the mountain engines, then the
    # shunting engines of key 16); the second one previewed and loaded with Enter.
    # (the list is read until it has taken the key: a busy dialog answers the reading first)
    s.driver(*cmd(SETS_CMD), *at(GROUPS), "click", "id=120", "gone")
    dialog(s, CHOOSE, "key", "vk=DOWN", "id=106")
    c = settled_count(s, lambda c: c[1] == 1)
    expect(c == (2, 1), f"the steam sets not loaded, the second one selected: {c}")
    expect(preview_colours(s) > 2, "the preview shows the selected set's vehicles")
    dialog(s, CHOOSE, "key", "vk=ENTER", "gone")
    close_dialogs(s)
    unused = removable_sets(s)
    expect(unused >= 1, f"the new set is offered for removal while no train uses it: {unused}")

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
    # Now that the train uses the new set, removing vehicle sets no longer offers it.
    left = removable_sets(s)
    expect(left == unused - 1, f"the set the train uses is not offered: {unused} then {left}")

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

    # The cell scale set to 8 while the train runs: it passes far fewer cells in a simulated minute
    # than at 64 cells a kilometre, the cells of its speed at 8 (at 64 the train may lose time at
    # each cell it enters, so it passes at most the cells of its speed there). Measured from
    # 0.2 km on, past the depot's exit; the simulation stands while the clock and the title are
    # read. The clock runs at speed 20 for it (the fastest; the pace counts simulated time).
    r = s.driver(*cmd(CLOCK_CMD), *at(CLOCK), "settext", "id=140", "text=20", "key", "vk=ENTER",
                 "gone", *cmd(SCALE_CMD), *at(PARAMETERS), "dump", "key", "vk=ESCAPE", "gone")
    old = int(text(r, 140))
    expect(wait_for(lambda: moved(0.2), 120), "the train past the depot's exit")
    readings = []

    def reading(*then):
        """The simulated time, the distance run and the speed of the followed train; the steps
        `then` follow."""
        r = s.driver(*cmd(SIMULATION, SET_TIME), *at(TIME), "dump", "key", "vk=ESCAPE", "gone",
                     "wait", EDIT, EXE, "dump", *then)
        form = shown(r, TIME)
        seconds = int(form[140]) * 3600 + int(form[141]) * 60 + int(form[142])
        title = r.all("title")[-1]["_"]
        km = re.search(rf" {lang_text(16008)}=(\d+\.\d+)", title)
        speed = re.search(rf" {lang_text(16004)}=(\d+\.\d+)", title)
        expect(km and speed, f"distance and speed in the title: {title!r}")
        readings.append((seconds, km.group(1), speed.group(1)))
        return seconds, float(km.group(1)), float(speed.group(1))

    def pace(scale, cells):
        """Cells passed per simulated minute over at least `cells` cells, the speed at the end and
        the distance shown there."""
        start, km, _ = reading(*cmd(SIMULATION))
        expect(wait_for(lambda: moved(km + cells / scale), 120), f"{cells} cells run: {readings}")
        end, km_end, speed = reading()
        return (km_end - km) * scale * 60 / (end - start), speed, km_end

    before = pace(old, 8)
    s.driver(*cmd(SIMULATION, SCALE_CMD), *at(PARAMETERS), "settext", "id=140", "text=8", "key",
             "vk=ENTER", "gone")
    # The title shows the distance anew with the next cell the train passes (at 8 cells a
    # kilometre more than twice what it showed at 64).
    expect(wait_for(lambda: moved(2 * before[2]), 60), f"the title after the change: {readings}")
    after = pace(8, 3)
    # km/h times cells a kilometre, a minute being a sixtieth of an hour
    cells = [speed * scale / 60 for scale, speed in ((old, before[1]), (8, after[1]))]
    expect(0.6 * cells[1] < after[0] < 1.7 * cells[1],
           f"at scale 8 {after[0]:.1f} cells a minute, {cells[1]:.1f} expected: {readings}")
    expect(old == 64 and 2.5 * after[0] < before[0] < 1.7 * cells[0],
           f"at scale {old} {before[0]:.1f} cells a minute, at 8 {after[0]:.1f}: {readings}")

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
    again = composed(s, 1, looks["hash"])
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
