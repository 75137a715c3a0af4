#!/usr/bin/env python3
"""The train dialogs in the real program with the demonstration network, as a new user works with
them: New train from the Trains menu (the radio groups choose apart); in the composition two
vehicles of the loaded sets are added by double clicks and the whole train turned (the strips
change, the new-train form draws the same row); the unknown line is offered and made; the
demonstration depot is the home and schedule B names 0:02, two minutes ahead. The train table
(filtered by the depot and Monday) shows the parked train on both pages, the schedule page's rows
two lines high. The clock is set to 0:01:50: the train leaves, Follow train (command 377, form 79)
follows it, and the edit window carries its label in its title. The table's Go to brings the cursor
onto the train; the context menu, opened with the Menu key, takes it by hand and gives it back and
opens its form, where its speed is changed. A second train is made from the table, with the kept
composition and one vehicle more, and started at once. Send trains home sends the first one
back; followed with the whole view (the context menu again) it is asked for at the switch below
the depot spur and sent in, where it parks. The second one, out on the line, is split with F5
(the split dialog draws its vehicles); the new part is turned round. The text export lists the
trains. Saved, reopened and saved again, the trains, the line, the schedules and the vehicles are
the same."""
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, lang_text, run, wine_path  # noqa: E402
from programlib import QUIL, confirm_open_dialog, exit_after_question  # noqa: E402
from draw_loop_gui import wait_for_file  # noqa: E402
from train_file_gui import saved_anew, trains_of, wait_for  # noqa: E402

EDIT = "class=KORV_R27K32_384_Edit"
STATUS = "class=KORV_R27K32_384_Status"
EXE = "exe=quil.exe"
DLG = ("class=#32770", EXE)
NEW_TRAIN, TRAIN, COMPOSE, SPLIT = 19330, 19331, 19370, 19561
BY_NUMBER, HOME, TIME, LIST_OPTIONS, FOLLOW_FORM = 19402, 19192, 18473, 19660, 19197
SWITCHING = 15020  # the question at a switch for a train followed with the whole view
# Menu commands.
NEW, BY_NUMBER_CMD, SEND_HOME, TABLE, FOLLOW = 368, 370, 373, 374, 377
SIMULATION, SET_TIME, SAVE, EXPORT_TEXT = 384, 386, 258, 261
VK_APPS = 93  # the Menu key
ROW = 17  # the composition list's rows (pixels)
TABLES = lang_text(19620) + " ("  # the train table's title
PARKED, MANUAL, RUNNING = (lang_text(i)[0] for i in (19012, 19015, 19011))


def dialog(s, title, *steps, part=False, timeout="30000"):
    return s.driver(*at(title, part, timeout), *steps)


def at(title, part=False, timeout="30000"):
    """The steps that wait for the program's dialog with the title (a text id or a text)."""
    t = lang_text(title) if isinstance(title, int) else title
    return ["wait", *DLG, ("title~=" if part else "title=") + t, f"timeout={timeout}"]


def cmd(*ids):
    """The steps that post the menu or context commands to the program's main window."""
    steps = ["wait", STATUS, EXE, "timeout=30000"]
    for i in ids:
        steps += ["command", f"id={i}"]
    return steps


def command(s, *ids):
    s.driver(*cmd(*ids))


def access_key(text_id):
    """The access key of a caption (the character after its '&')."""
    t = lang_text(text_id)
    return t[t.index("&") + 1].upper()


def context(text_id):
    """The steps that open the edit window's context menu with the Menu key (at the cursor cell)
    and choose the item of that caption by its access key."""
    return ["wait", EDIT, EXE, "timeout=30000", "input", f"vk={VK_APPS}", "wait", "class=#32768",
            EXE, "timeout=20000", "input", f"vk={access_key(text_id)}", "gone"]


def answer(number, button):
    """The steps that answer message box `number` with the button (6 Yes, 7 No, 1 OK)."""
    return ["wait", *DLG, f"title~=No. {number}", "timeout=30000", "click", f"id={button}", "gone"]


def text(r, control):
    return r.control(control)["text"]


def checks(r, title):
    """The check states of the last dump of the dialog with that title: {control id: check}."""
    out, inside = {}, False
    for kind, fact in r.facts:
        if kind == "title":
            inside = fact["_"] == (lang_text(title) if isinstance(title, int) else title)
            if inside:
                out = {}
        elif inside and kind == "control" and "check" in fact:
            out[int(fact["id"])] = int(fact["check"])
    return out


def dumps(r, title):
    """What each dump of the dialog with that title showed: [{control id: text, "focus": id}]."""
    out, inside = [], False
    for kind, fact in r.facts:
        if kind == "title":
            inside = fact["_"] == (lang_text(title) if isinstance(title, int) else title)
            if inside:
                out.append({})
        elif inside and kind == "control":
            out[-1][int(fact["id"])] = fact.get("text", "")
        elif inside and kind == "focus":
            out[-1]["focus"] = fact.get("id")
    expect(out, f"no dump of {title} in:\n{r.text}")
    return out


def shown(r, title):
    return dumps(r, title)[-1]


def wait_value(what, read, want, seconds=30):
    end = time.time() + seconds
    while True:
        got = read()
        if got == want:
            return got
        expect(time.time() < end, f"{what}: {got!r}, expected {want!r}")
        time.sleep(0.3)


STRIPS = {}


def strip_region(s, title, control):
    """The region step of an invisible strip control of the dialog (the pixels drawn there)."""
    if (title, control) not in STRIPS:
        r = dialog(s, title, "place", "rect", f"id={control}")
        place, rect = r.first("place"), r.first("rect")
        x, y = int(rect["left"]) - int(place["clientx"]), int(rect["top"]) - int(place["clienty"])
        w, h = int(rect["right"]) - int(rect["left"]), int(rect["bottom"]) - int(rect["top"])
        STRIPS[(title, control)] = ["region", f"x={x}", f"y={y}", f"w={w}", f"h={h}"]
    return STRIPS[(title, control)]


def table(s, depot="", day="", page_keys=0, then=()):
    """Trains menu: the list options with the depot and weekday typed, then the train table, and
    the steps `then` in it. Returns (title, footer, rows) of each page shown (Insert switches to
    the next page)."""
    steps = cmd(TABLE) + at(LIST_OPTIONS) + ["settext", "id=142", f"text={depot}", "settext",
                                             "id=143", f"text={day}", "click", "id=1", "gone"]
    for k in range(page_keys + 1):
        steps += at(TABLES, True) + ["dump", "listbox", "id=106", "texts=1"]
        if k < page_keys:
            steps += ["key", "vk=45", "gone"]
    r = s.driver(*steps, *then)
    table.last = r
    pages = []
    for kind, fact in r.facts:  # the facts of each page: its title, its footer, its rows
        if kind == "title" and fact["_"].startswith(TABLES):
            pages.append([fact["_"], None, []])
        elif kind == "control" and fact.get("id") == "192" and pages and pages[-1][1] is None:
            pages[-1][1] = fact["text"]
        elif kind == "entry" and pages:
            pages[-1][2].append(fact["text"])
    return [tuple(p) for p in pages]


def closing(button=1):
    return at(TABLES, True) + ["click", f"id={button}", "gone"]


def state_letter(row):
    """The first state letter of a table row (after the type and category letters)."""
    m = re.search(r"/\S\S (\S)", row)
    expect(m, f"state letters in {row!r}")
    return m.group(1)


def row_of(rows, sub):
    found = [r for r in rows if re.match(rf"\s*Shuttle\s+{sub}\.", r)]
    expect(len(found) == 1, f"train Shuttle {sub} in {rows}")
    return found[0]


def compose(s, opening, rows, want_before, want_after):
    """The steps `opening` open the composition dialog; double clicks on the rows there; the
    count field before and after."""
    clicks = []
    for row in rows:
        clicks += ["mouse", "id=106", "x=40", f"y={row * ROW + ROW // 2}", "double=1"]
    r = s.driver(*opening, *at(COMPOSE), "dump", "listbox", "id=106", *clicks)
    shown = r.all("title")[-1]["_"]
    expect(shown == lang_text(COMPOSE), f"the composition: {shown}")
    lists = r.all("listbox")
    expect(int(lists[-1]["count"]) > 2, f"vehicles of the loaded sets: {lists[-1]}")
    counts = [c["text"] for c in r.all("control", id=192)]
    expect(counts[-1] == want_before, f"composition before: {counts[-1]!r}")
    wait_value("composition", lambda: text(dialog(s, COMPOSE, "dump"), 192), want_after)
    return r


def train(sub):
    return f"{lang_text(TRAIN)} Shuttle {sub}"


def by_number(sub):
    """The steps that open the edit form of train Shuttle `sub` by its number and show it."""
    return cmd(BY_NUMBER_CMD) + at(BY_NUMBER) + [
        "settext", "id=141", "text=Shuttle", "settext", "id=140", f"text={sub}", "key", "vk=ENTER",
        "gone"] + at(train(sub)) + ["dump"]


def state(s, sub):
    """The first state letter of train Shuttle `sub` as its edit form shows it."""
    r = s.driver(*by_number(sub), "key", "vk=ESCAPE", "gone")
    return shown(r, train(sub))[193][0]


def save_as(s, net):
    s.driver("wait", EDIT, EXE, "timeout=30000", "input", "vk=F2")
    dialog(s, 11220, "settext", "id=1152", f"text={wine_path(net)}", "click", "id=1", "gone")
    wait_for_file(net)
    s.driver("wait", STATUS, EXE, f"title~={os.path.basename(net)}", "timeout=30000")
    return trains_of(net)


def save_again(s, net, backup):
    before = os.stat(net)
    command(s, SAVE)
    work = os.path.dirname(net)
    expect(wait_for(lambda: saved_anew(work, os.path.basename(net), before)), f"saved again ({backup})")
    return trains_of(net)


def first_run(s, net, export):
    h = s.start_host(QUIL, "/Q", "/STOP", "/LE")
    r = s.driver("wait", EDIT, EXE, "timeout=30000", *cmd(SET_TIME), *at(TIME), "dump", "key",
                 "vk=ESCAPE", "gone")
    expect([text(r, i) for i in (140, 141, 142)] == [" 0", "00", "00"], f"the clock: {r.text}")

    # New train: line, number, goods type, schedule B two minutes ahead; two vehicles added by
    # double clicks (the first of the list takes no coupling in front), the train turned round.
    form = cmd(NEW) + at(NEW_TRAIN) + [
        "dump", "settext", "id=141", "text=Shuttle", "settext", "id=140", "text=1", "settext",
        "id=145", "text=0:02", "click", "id=410", "dump", "click", "id=121"]
    r = compose(s, form, (1, 2), "  0/  0", "  2/  1")
    new = shown(r, NEW_TRAIN)
    depot = f"{lang_text(1380)}: 1"  # the demonstration depot is offered as the home
    expect(new[142] == depot and new[283] == lang_text(19340), f"a new train: {new}")
    chosen = checks(r, NEW_TRAIN)  # each radio group keeps its own choice
    expect(all(chosen.get(i) == 1 for i in (400, 403, 410, 416, 426)) and
           sum(chosen.get(i, 0) for i in range(406, 416)) == 1, f"the radio groups: {chosen}")
    region = strip_region(s, COMPOSE, 283)
    drawn = dialog(s, COMPOSE, *region).first("region")
    expect(int(drawn["distinct"]) > 2, f"the composition strip draws the vehicles: {drawn}")

    def turned_strip():
        h = dialog(s, COMPOSE, *region).first("region")["hash"]
        return h if h != drawn["hash"] else None

    dialog(s, COMPOSE, "click", "id=125")
    turned = wait_for(turned_strip)
    expect(turned, "turning the train changed its strip")
    r = dialog(s, COMPOSE, "dump", "click", "id=1", "gone")
    expect(text(r, 192) == "  2/  1", "turned: the same vehicles")
    # The form draws the same row; the unknown line is made and the form opens again on it.
    # The form paints its strip after it shows: look until it has (a busy machine paints late).
    form_strip = strip_region(s, NEW_TRAIN, 283)
    last = {}

    def form_draws_the_row():
        last["hash"] = dialog(s, NEW_TRAIN, *form_strip).first("region")["hash"]
        return last["hash"] == turned or None

    expect(wait_for(form_draws_the_row), f"the new-train form draws the composed row: {last}")
    r = s.driver(*at(NEW_TRAIN), "click", "id=1", "gone", *answer(660, 6), *at(NEW_TRAIN), "dump",
                 "click", "id=1", "gone")
    expect(shown(r, NEW_TRAIN)["focus"] == "141", f"the form again on the line: {r.text}")

    # The table filtered by the home depot and Monday: the parked train on both pages, the
    # schedule page's rows two lines high.
    (title0, footer, rows0), (title1, _, rows1) = table(
        s, lang_text(1380), lang_text(17021), 1, closing())
    expect(f": {lang_text(1380)} " in title0 and lang_text(17001) in title0, f"filters: {title0}")
    expect(footer == f"{lang_text(19670)} 1" and len(rows0) == 1, f"one train: {footer} {rows0}")
    row = row_of(rows0, 1)
    expect(depot in row and state_letter(row) == PARKED, f"parked at home: {row!r}")
    expect(len(rows1) == 1 and re.search(rf"B:\s+0:02 {depot}", rows1[0]) and
           re.search(r"\n\s+A:", rows1[0]), f"schedules on two lines: {rows1}")
    heights = [int(b["height"]) for b in table.last.all("listbox")]
    expect(heights == [18, 36], f"row heights of the pages: {heights}")

    # 0:01:50: the train leaves at 0:02; Follow train follows it (the head marked), and the
    # window carries its label in its title.
    s.driver(*cmd(SET_TIME), *at(TIME), "settext", "id=141", "text=01", "settext", "id=142",
             "text=50", "key", "vk=ENTER", "gone", *cmd(SIMULATION))

    expect(wait_for(lambda: state(s, 1) != PARKED, 120), "the train left its depot")
    r = s.driver(*cmd(FOLLOW), *at(FOLLOW_FORM), "dump", "settext", "id=141", "text=Shuttle",
                 "settext", "id=140", "text=1", "key", "vk=ENTER", "gone", *answer(458, 7))
    expect(r.control(120)["enabled"] == "0", f"nothing followed yet: {r.text}")

    def label():
        # the state letter, the speed and the distance run in the followed train's label
        title = s.driver("wait", EDIT, EXE, "dump").first("title")["_"]
        found = [re.search(rf"Shuttle/1\..* {lang_text(16003)}=(\S)", title)] + [
            re.search(rf" {lang_text(i)}=(\d+\.\d+)", title) for i in (16004, 16008)]
        return (found[0].group(1), float(found[1].group(1)), float(found[2].group(1))) if all(
            found) else None

    def moving(beyond):  # running on the grid (not held up behind another train)
        seen = label()
        return seen and seen[0] == RUNNING and seen[1] > 0 and seen[2] >= beyond and seen[2]

    run = wait_for(lambda: moving(0.05), 120)
    expect(run, "the train runs, followed in the title")
    r = s.driver(*cmd(SIMULATION, SET_TIME), *at(TIME), "dump", "key", "vk=ESCAPE", "gone")
    expect(text(r, 140) == " 0" and int(text(r, 141)) >= 2, f"left at 0:02: {r.text}")

    # Go to in the table puts the cursor on it; the context menu takes it by hand and gives it
    # back and opens its form, where its speed is changed.
    hand = closing(122) + context(1270) + context(1275) + at(train(1)) + [
        "dump", "key", "vk=ESCAPE", "gone"] + context(1271) + context(1275) + at(train(1)) + [
        "dump", "settext", "id=144", "text=20.000", "key", "vk=ENTER", "gone"] + context(
        1275) + at(train(1)) + ["dump", "key", "vk=ESCAPE", "gone"]
    table(s, lang_text(1380), lang_text(17021), 0, hand)
    manual, running, faster = dumps(table.last, train(1))
    expect(manual[193][0] == MANUAL and manual[126] == lang_text(19396), f"by hand: {manual}")
    expect(running[193][0] == RUNNING and running[126] == lang_text(19395), f"back: {running}")
    expect(faster[144] == "20.000", f"the speed changed: {faster[144]!r}")

    # A second train from the table's New train: the kept vehicles and one more, started at once.
    opening = cmd(TABLE) + at(LIST_OPTIONS) + ["click", "id=1", "gone"] + closing(124) + at(
        NEW_TRAIN) + ["dump", "settext", "id=145", "text=", "click", "id=121"]
    new = shown(compose(s, opening, (1,), "  2/  1", "  3/  1"), NEW_TRAIN)
    expect(new[140] == "2", f"the next free number: {new[140]!r}")
    s.driver(*at(COMPOSE), "click", "id=1", "gone", *at(NEW_TRAIN), "click", "id=120", "gone",
             *closing())

    # The first train sent home and, through the context menu, followed with the whole view: at
    # the switch below the depot spur the user is asked and sends it into the spur, where it
    # reaches its depot and parks. Meanwhile the second train leaves the depot.
    r = s.driver(*cmd(SEND_HOME), *at(HOME), "settext", "id=141", "text=Shuttle", "settext",
                 "id=140", "text=1", "key", "vk=ENTER", "gone", *by_number(1), "key",
                 "vk=ESCAPE", "gone", *context(1273), *cmd(SIMULATION))
    home = shown(r, train(1))
    expect(home[122] == lang_text(19399), f"on its way home: {home[122]!r}")
    # (no form is opened meanwhile: the simulation runs undisturbed until the question comes)
    s.driver("wait", *DLG, f"title={lang_text(SWITCHING)}", "timeout=150000", "click", "id=121",
             "gone")  # exit 2: into the spur
    parked = wait_for(lambda: state(s, 1) == PARKED, 60)
    command(s, SIMULATION)
    expect(parked, f"the first train parked at home again: {table(s, page_keys=1, then=closing())}")

    # Out on the line, the second train is split behind its first vehicle with F5; the split
    # dialog draws its vehicles. While another train holds the cell ahead the split is refused
    # (482): the train runs on a little.
    split_strip = None
    for attempt in range(6):
        s.driver(*by_number(2), "key", "vk=F5", *at(SPLIT))
        if split_strip is None:
            split_strip = strip_region(s, SPLIT, 283)
            seen = wait_for(
                lambda: int(dialog(s, SPLIT, *split_strip).first("region")["distinct"]) > 2)
            expect(seen, "the split dialog draws the train's vehicles")
        s.driver(*at(SPLIT), "settext", "id=140", "text=1", "key", "vk=ENTER", "gone")
        r = s.driver("wait", *DLG, "timeout=4000", "dump", ok=False)
        if r.rc != 0:
            break  # split: no message
        refused = r.first("title")["_"]
        expect(re.search(r"No\. 48[26]$", refused) and attempt < 5, f"not split: {r.text}")
        s.driver(*at(refused), "key", "vk=ENTER", "gone", *at(SPLIT), "key", "vk=ESCAPE", "gone",
                 *cmd(SIMULATION))
        time.sleep(1)  # the simulation runs on a moment
        command(s, SIMULATION)
    attributes = lang_text(19675) + ")"
    rows = [p for p in table(s, page_keys=1, then=closing()) if p[0].endswith(attributes)][0][2]
    expect(len(rows) == 4, f"the demonstration train, trains 1 and 2 and the new part: {rows}")
    parts = [r for r in rows if re.match(r"\s*Shuttle\s+(2|999)\.", r)]
    expect(len(parts) == 2, f"the parts 2 and 999: {rows}")
    expect(state_letter(row_of(rows, 1)) == PARKED, f"train 1 parked: {rows}")
    section, split = save_as(s, net)

    # The new part turned round.
    s.driver(*by_number(999), "click", "id=124", "gone")
    section, trains = save_again(s, net, "first")
    before = {(t[0], t[1]): t for t in split}
    after = {(t[0], t[1]): t for t in trains}
    expect(before.keys() == after.keys(), f"the same trains: {before.keys()} {after.keys()}")
    shuttle = [t[0] for t in trains if t[1] == 999][0]
    for key, t in after.items():
        mine = key[0] == shuttle
        expect(bool((t[2] ^ before[key][2]) & 0x20) == (mine and key[1] == 999),
               f"only the new part turned round: {t} {before[key]}")
    first = after[(shuttle, 1)]
    expect(first[2] & 2 and not first[2] & 1, f"train 1 parked, nothing pending: {first}")
    pages = table(s, page_keys=1, then=closing())

    # The text export lists the trains.
    s.driver(*cmd(EXPORT_TEXT), *at(11260), "settext", "id=1152", f"text={wine_path(export)}",
             "click", "id=1", "gone")
    wait_for_file(export)
    with open(export, "rb") as f:
        data = f.read()
    listed = data.decode("utf-16") if data[:2] in (b"\xff\xfe", b"\xfe\xff") else \
        data.decode("utf-8", "replace")
    expect(lang_text(19281).strip() in listed, "the export has the train list")
    for sub in (1, 2, 999):
        expect(re.search(rf" Shuttle\s+{sub}\.", listed), f"train {sub} in the export")
    exit_after_question(s, "quil.exe", h)
    return section, pages


def second_run(s, net, section, pages):
    h = s.start_host(QUIL, wine_path(net), "/Q", "/STOP", "/LE")
    confirm_open_dialog(s, "quil.exe")
    s.driver("wait", STATUS, EXE, f"title~={os.path.basename(net)}", "timeout=30000")
    again = table(s, page_keys=1, then=closing())
    # (the table opens on the page it showed last: the list mode is kept in the option file)
    expect(sorted(again) == sorted(pages), f"the table after reopening: {again} {pages}")
    again_section, again_trains = save_again(s, net, "second")
    if again_section != section:
        with open(os.path.join(s.dir, "sections.txt"), "w") as f:
            f.write(f"{section.hex()}\n{again_section.hex()}\n")
    expect(again_section == section, f"saved again: the same trains: {again_trains}")
    exit_after_question(s, "quil.exe", h)


def test():
    with GuiSession("train_dialogs") as s:
        work = os.path.join(s.dir, "nets")
        os.makedirs(work)
        net, export = os.path.join(work, "trains.nt3"), os.path.join(work, "trains.dat")
        section, pages = first_run(s, net, export)
        second_run(s, net, section, pages)


if __name__ == "__main__":
    sys.exit(run(test))
