#!/usr/bin/env python3
"""What a new user first sets out to do, with real keys and clicks in quil.exe alone, as the help's
first-steps pages teach it: File > New network; a line from a depot to a buffer stop with a station
of two platform tracks on a passing loop (switches at both ends joined by diagonals and curves), a
main signal at the end of each platform track with a signal system and a contact behind it, a stop
on each platform track, three log points; through the dialogs a line and two trains with vehicles,
each leaving the depot by its schedule; stop times, F11 and the simulation at its highest speed:
the second train waits at its red signal while the first passes it on the other platform track,
and both halt at both stops (the pictures, and the log's lines of both trains at the log points).
The text table lists both trains; the picture export is a PCX picture of the network's size that
shows its track in the track colour; F2 saves (at the highest speed, which the file keeps); Exit
asks nothing after the run; closed and opened again in quil.exe and in quilview.exe the network
shows the same cells, elements, signals, line and trains, and its trains run on. The saved files
are read to check what the keys made; the log tells where the trains were when. The keys and
clicks are counted and printed, and compared with the steps the help's first-steps page names,
in its order. The program is given the
focus as a user gives it: the keys go where the program put the focus, a click gives it."""
import os
import re
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import DATA_DIR, SOURCE_DIR, GuiSession, expect, lang_text, run, wine_path  # noqa: E402
from help_steps import Again, compare, format_groups, page_steps, read_groups  # noqa: E402
from programlib import QUIL, folder_with  # noqa: E402
from draw_loop_gui import decompress, grid_cells, network_without_view, wait_for_file  # noqa: E402
from logfile_gui import log_lines  # noqa: E402
from signals_gui import signals_of  # noqa: E402
from train_file_gui import trains_of, wait_for  # noqa: E402

EDIT = "class=KORV_R27K32_384_Edit"
STATUS = "class=KORV_R27K32_384_Status"
NAME = "passing.nt3"
CELL_W, CELL_H = 32, 16        # a cell of the symbol view at scale 1:1, in pixels
DEPOT = (8, 8)                 # the depot's cell in the edit window (column, row): above the dialogs

# What the keys make, relative to the depot: (dx, dy) -> cell code; the loop's platform tracks
# are the main row (eastbound) and the row below (westbound).
TRACK, SWITCH_W, SWITCH_E, CURVE_DOWN, CURVE_UP = 0, 48, 51, 30, 29
CONTACT_W, CONTACT_E, SIGNAL_W, SIGNAL_E, STOP_W, STOP_E = 394, 395, 442, 443, 266, 267
DEPOT_SLOT, BUFFER_STOP = 136, 171
LAYOUT = {(0, 0): DEPOT_SLOT, (2, 0): CONTACT_W, (4, 0): SWITCH_W, (9, 0): STOP_E,
          (14, 0): SIGNAL_E, (15, 0): SWITCH_E, (16, 0): CONTACT_E, (23, 0): BUFFER_STOP,
          (5, 1): CURVE_DOWN, (6, 1): SIGNAL_W, (10, 1): STOP_W, (14, 1): CURVE_UP}
for _x in range(1, 23):
    LAYOUT.setdefault((_x, 0), TRACK)
for _x in range(7, 14):
    LAYOUT.setdefault((_x, 1), TRACK)
SIGNAL_CELLS = {(14, 0), (6, 1)}            # a signal's code shows its aspect (+8: stop)
STOP_ASPECT = 8
EXIT_SIGNAL = (14, 0)
WAIT_AT_SIGNAL = (13, 0)                     # the cell before the eastbound exit signal
# the cells beside the signals their heads may reach into; the exit signal's head is drawn above it
HEADS = [(x, y + k) for (x, y) in SIGNAL_CELLS for k in (-2, -1, 1) if (x, y + k) not in LAYOUT]
EXIT_HEAD = (EXIT_SIGNAL[0], EXIT_SIGNAL[1] - 1)
# Cells no smoke reaches: a steam engine's smoke rises into its own cell and the cell above it.
SMOKELESS = [c for c in LAYOUT if (c[0], c[1] + 1) not in LAYOUT and c not in SIGNAL_CELLS]
HELP_PAGE = os.path.join(SOURCE_DIR or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."),
                         "tools", "help", "topics", "07140.htm")
# The groups of steps this walk makes, as help_steps_test.py checks them against the page.
WALK_STEPS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "passing_loop_walk_steps.txt")
VK = {"INS": "0x2D", "+": "0xBB"}            # keys the driver knows by their code


def cell_point(dx, dy):
    """The client point of the edit window at the middle of the cell (dx, dy) from the depot."""
    return (DEPOT[0] + dx) * CELL_W + CELL_W // 2, (DEPOT[1] + dy) * CELL_H + CELL_H // 2


class User:
    """Real keys and clicks, counted (a key with or without Ctrl, Shift or Alt, a typed character,
    a typed file name, a click) and kept, one group a window visit, for the comparison with the
    help. The keys go to the window the program has put in front (the driver waits for it, and
    fails when another window is in front); a click gives the focus itself. The test's own looks
    at what a program opened (`own`) are neither counted nor compared; steps the page teaches
    once and the walk makes again (`again`) are counted and marked: the page must name them, but
    they take no place of the page's steps in their order."""

    def __init__(self, s, exe="quil.exe", again=False):
        self.s, self.exe = s, exe
        self.keys = self.typed = self.paths = self.clicks = 0
        self.groups, self.own, self.again = [], False, again

    def record(self, group):
        if not self.own:
            self.groups.append(Again(group) if self.again else group)

    def edit(self):
        return ["wait", EDIT, f"exe={self.exe}", "timeout=30000"]

    def dialog(self, title):
        t = lang_text(title) if isinstance(title, int) else title
        return ["wait", "class=#32770", f"exe={self.exe}", f"title={t}", "timeout=30000"]

    def question(self, number):
        return ["wait", "class=#32770", f"exe={self.exe}", f"title~=No. {number}", "timeout=30000"]

    def key_steps(self, *names):
        """Driver steps of keys named as the help names them: "S", "F7", "alt+F", "shift+HOME",
        "INS", "+", ... (a number before a key: that many times), a text in quotes typed with a key
        a character; counted and kept as one group."""
        steps, group, repeat = [], [], 1
        for name in names:
            if isinstance(name, int):
                repeat = name
            elif name.startswith('"'):
                steps += ["type", f"text={name[1:-1]}", "front=0"]
                group.append(name)
                if not self.own:
                    self.typed += len(name) - 2
            else:
                mods, _, key = name.rpartition("+") if name != "+" else ("", "", "+")
                for _ in range(repeat):
                    steps += ["input", f"vk={VK.get(key, key)}", "front=0"]
                    steps += [f"mods={mods}"] if mods else []
                    group.append(name)
                    if not self.own:
                        self.keys += 1
                repeat = 1
        self.record(group)
        return steps

    def press_keys(self, window, *names, then=()):
        """Keys at a window, then further driver steps (a "gone" when the keys close it)."""
        return self.s.driver(*window, *self.key_steps(*names), *then)

    def type_path(self, window, path):
        """A file's name typed into a file dialog and Enter: one input for the name, whatever
        folder the test runs in, and the key."""
        self.record(["file"])
        if not self.own:
            self.paths += 1
            self.keys += 1
        return self.s.driver(*window, "type", f"text={wine_path(path)}", "front=0",
                             "input", "vk=ENTER", "front=0", "gone", "timeout=30000")

    def click(self, window, x, y):
        self.record(["click"])
        if not self.own:
            self.clicks += 1
        return self.s.driver(*window, "press", f"x={x}", f"y={y}", "front=0")

    def click_cell(self, dx, dy):
        self.click(self.edit(), *cell_point(dx, dy))

    def click_field(self, window, control):
        """A click into a dialog's field (its middle)."""
        r = self.s.driver(*window, "place", "rect", f"id={control}")
        place, rect = r.first("place"), r.first("rect")
        x = (int(rect["left"]) + int(rect["right"])) // 2 - int(place["clientx"])
        y = (int(rect["top"]) + int(rect["bottom"])) // 2 - int(place["clienty"])
        self.click(window, x, y)

    def answer_yes(self, number):
        """A question of the program answered with Enter (its Yes button has the focus)."""
        self.press_keys(self.question(number), "ENTER", then=["gone"])


# ---- drawing ---------------------------------------------------------------------------------------
def element(u, keys, title, *fields, close="ENTER", questions=()):
    """A palette symbol placed with keys at the edit window; its dialog (title) filled by keys
    and clicks (a field is a list of keys, or a control id: a click into that field) and closed
    by a key; then the program's questions (their numbers) answered with Yes."""
    u.press_keys(u.edit(), *keys)
    window = u.dialog(title)
    for field in fields:
        if isinstance(field, int):
            u.click_field(window, field)
        else:
            u.press_keys(window, *field)
    u.press_keys(window, close, then=["gone"])
    for number in questions:
        u.answer_yes(number)


def new_network(u):
    """File > New network, its simulation parameters as they are; a new network runs: Settings >
    Stop simulation stops its clock until the trains are made."""
    u.press_keys(u.edit(), "alt+F", "N")
    u.press_keys(u.dialog(18479), "ENTER", then=["gone"])
    u.press_keys(u.edit(), "alt+S", "T")


def draw(u):
    """The line from the depot to the buffer stop and the loop's second platform track, the
    cursor stepping on after each symbol; the depot's slot last (its signal system is made by the
    contact beside it)."""
    # main row, east from the cell beside the depot
    u.click_cell(1, 0)
    u.press_keys(u.edit(), "S", "2")
    element(u, ["G", "2"], 41104, ["TAB", "TAB", '"BlkW+"', "TAB", '"BlkW"'], questions=[958])
    u.press_keys(u.edit(), "S", "2")
    element(u, ["W", "F7", "4"], 21300, close="1")
    u.press_keys(u.edit(), "S", 4, "2")
    element(u, ["H", "4"], 19110)
    u.press_keys(u.edit(), "S", 4, "2")
    element(u, ["G", 5, "F7", "1"], 41109, ["TAB", "TAB", "TAB", '"BlkE"'], questions=[958])
    element(u, ["W", "F7", "7"], 21300, close="2")
    element(u, ["G", "3"], 41104, ["TAB", "TAB", '"BlkE+"', "TAB", '"BlkE"'])
    u.press_keys(u.edit(), "S", 6, "2")
    element(u, ["B", "4"], 19160, ['"120"'])
    # the second platform track, west to east from the switch's branch
    u.click_cell(5, 1)
    u.press_keys(u.edit(), "C", "F7", "7")
    element(u, ["G", 5, "F7", "0"], 41109, ["TAB", "TAB", "TAB", '"BlkW"'])
    u.press_keys(u.edit(), "S", 3, "2")
    element(u, ["H", "3"], 19110)
    u.press_keys(u.edit(), "S", 3, "2")
    u.press_keys(u.edit(), "C", "F7", "6")
    # the depot: its symbol, then Enter on it for the slot "Yard:1" with the system BlkW
    u.click_cell(0, 0)
    u.press_keys(u.edit(), "E", "1", "LEFT", "ENTER")
    window = u.dialog(18259)
    u.press_keys(window, '"Yard:1"', 3, "TAB", '"BlkW"', "ENTER", then=["gone"])
    u.answer_yes(316)


# (a log point's name is one word)
LOG_POINTS = {(9, 0): "Upper", (10, 1): "Lower", WAIT_AT_SIGNAL: "Exit"}


def log_points(u):
    """A log point on each stop's cell and on the cell before the eastbound exit signal (Ctrl+E,
    Edit > Element settings)."""
    for cell, name in LOG_POINTS.items():
        u.click_cell(*cell)
        u.press_keys(u.edit(), "ctrl+E")
        u.press_keys(u.dialog(18780), f'"{name}"', "ENTER", then=["gone"])


# ---- trains ----------------------------------------------------------------------------------------
def new_train(u, number, departure, first):
    """Trains > New train: line S1 (made when the form asks), the number, a departure of schedule B
    from the home depot the form offers; the first train loads the steam engines' set and is
    composed of its engine and tender, the second keeps that composition."""
    u.press_keys(u.edit(), "alt+T", "N")
    form = u.dialog(19330)
    if first:
        u.press_keys(form, '"S1"', "TAB", f'"{number}"', "alt+V")
        u.answer_yes(429)                                       # no vehicle graphics loaded yet
        u.press_keys(u.dialog(19485), "ENTER")                  # the steam locomotives
        u.press_keys(u.dialog(19487), "ENTER", then=["gone"])   # their first set, loaded
        u.press_keys(u.dialog(19487), "ESCAPE", then=["gone"])  # no further set
        u.press_keys(u.dialog(19485), "ESCAPE", then=["gone"])
        u.press_keys(u.dialog(19370), "HOME", "INS", "DOWN", "INS", "ENTER", then=["gone"])
        u.click_field(form, 171)                                # a wait of 30 s at every stop
        u.press_keys(form, "END", "shift+HOME", '"30"')
        u.click_field(form, 145)
        u.press_keys(form, f'"{departure}"', "ENTER", then=["gone"])
        u.answer_yes(660)                                       # the line S1 is made
        u.press_keys(u.dialog(19330), "ENTER", then=["gone"])
    else:
        u.click_field(form, 145)
        u.press_keys(form, "END", "shift+HOME", f'"{departure}"', "ENTER", then=["gone"])


# ---- the run -----------------------------------------------------------------------------------------
def tiles(s, exe="quil.exe"):
    """{(column, row): hash} of the edit window's 32 x 16 tiles that are not of one colour."""
    r = s.driver("wait", EDIT, f"exe={exe}", "timeout=30000", "tiles", "w=32", "h=16")
    return {(int(t["col"]), int(t["row"])): t["hash"] for t in r.all("tile")}


def steady_tiles(s, exe="quil.exe"):
    """The edit window's tiles once two looks in a row agree."""
    last = [None]

    def same():
        now = tiles(s, exe)
        agree = now == last[0]
        last[0] = now
        return agree

    expect(wait_for(same, 60), "the edit window's picture stands still")
    return last[0]


def tile_of(cell):
    return DEPOT[0] + cell[0], DEPOT[1] + cell[1]


def layout_picture(tiles):
    """The tiles of the network's cells and of the signals' heads above their cells; a cell drawn
    in one colour (nothing drawn) is None."""
    return {cell: tiles.get(tile_of(cell)) for cell in list(LAYOUT) + HEADS}


def expect_drawn(tiles, what):
    """Every cell of the network and the exit signal's head is drawn (a blank window fails)."""
    blank = sorted(c for c in list(LAYOUT) + [EXIT_HEAD] if tiles.get(tile_of(c)) is None)
    expect(not blank, f"{what}: cells not drawn: {blank}")


def set_stop_time(u, minute):
    """Settings > Stop time: the simulation stops at 0:minute."""
    u.press_keys(u.edit(), "alt+S", "I")
    u.press_keys(u.dialog(18490), '"0"', "TAB", f'"{minute}"', "ENTER", then=["gone"])


def run_to_stop_time(u):
    """Settings > Start simulation; it runs until the stop time stops it and asks for a new one."""
    u.press_keys(u.edit(), "alt+S", "T")
    r = u.s.driver(*u.dialog(18490)[:-1], "timeout=180000", "dump", timeout=200)
    expect(r.control(6) and r.control(7), "the stop time asks for a new one (Yes, No)")


def next_stop_time(u, minute=None):
    """The question for a new stop time (titled as the stop time's form): Yes and the next
    minute, or No (Tab, Enter)."""
    if minute is None:
        u.press_keys(u.dialog(18490), "TAB", "ENTER", then=["gone"])
        return
    u.press_keys(u.dialog(18490), "ENTER", then=["gone"])
    u.press_keys(u.dialog(18490), "TAB", f'"{minute}"', "ENTER", then=["gone"])


def differs(now, before, cells):
    return [c for c in cells if now.get(tile_of(c)) != before.get(tile_of(c))]


def the_log(s):
    logs = [f for f in os.listdir(s.dir) if f.endswith(".log")]
    expect(len(logs) == 1, f"one log file: {logs}")
    return os.path.join(s.dir, logs[0])


def events(entries, train, place):
    """[(event, seconds)] of a train at a log point, in the log's order."""
    return [(e[0], e[1]) for e in entries if e[2] == train and e[3] == place]


def first(evs, kind, after=-1):
    """The time of the first event of the kind after a time, or None."""
    return next((t for k, t in evs if k == kind and t > after), None)


def the_meeting(u, before, log):
    """The run to 0:04 and on to 0:05, the stops answered; the pictures of both moments."""
    run_to_stop_time(u)
    at4 = steady_tiles(u.s)
    check_0_04(log_entries(log), at4, before)
    next_stop_time(u, 5)
    run_to_stop_time(u)
    at5 = steady_tiles(u.s)
    check_0_05(log_entries(log), at5, before)
    next_stop_time(u)
    return at4, at5


LOWER = [(x, 1) for x in range(7, 14)]       # the second platform track


def check_0_04(entries, at4, before):
    """At 0:04 the second train stands before the exit signal (it has come into the cell before
    it and not left it) while the first, which passed that cell and has not come back into the
    loop, stands at the buffer stop; the second platform track is free."""
    enters, leaves = lang_text(6051), lang_text(6050)
    kinds = [k for k, _ in events(entries, 2, "Exit")]
    expect(kinds == [enters], f"at 0:04 train 2 stands in the cell before the exit signal: {kinds}")
    kinds = [k for k, _ in events(entries, 1, "Exit")]
    expect(kinds == [enters, leaves], f"at 0:04 train 1 has passed the exit signal: {kinds}")
    expect(not events(entries, 1, "Lower"), f"at 0:04 train 1 is not back: {entries}")
    expect_drawn(at4, "at 0:04")
    expect(differs(at4, before, [WAIT_AT_SIGNAL, (22, 0)]) == [WAIT_AT_SIGNAL, (22, 0)],
           "at 0:04 the pictures show a train before the exit signal and one at the buffer stop")
    expect(not differs(at4, before, LOWER),
           f"the second platform track is free at 0:04: {differs(at4, before, LOWER)}")


def check_0_05(entries, at5, before):
    """At 0:05 the first train has come into the second platform track and stands at its stop;
    the second has left the cell before the exit signal."""
    enters, leaves = lang_text(6051), lang_text(6050)
    t2, t1 = events(entries, 2, "Exit"), events(entries, 1, "Lower")
    expect(first(t2, leaves) is not None, f"at 0:05 train 2 has left the exit signal: {t2}")
    expect(first(t1, enters) is not None, f"at 0:05 train 1 is in the second platform track: {t1}")
    expect_drawn(at5, "at 0:05")
    expect(differs(at5, before, LOWER[3:]) == LOWER[3:],
           "at 0:05 the pictures show a train at the stop of the second platform track")
    expect(not differs(at5, before, [WAIT_AT_SIGNAL]), "the cell before the exit signal is free")


def check_exit_heads(at4, at5, before):
    """The exit signal's head shows at 0:04 the stop that the file saved at 0:05 holds (the
    same picture), and not what it showed before the first train passed the contact."""
    heads = [EXIT_HEAD]
    looks = [(c, at4.get(tile_of(c)), at5.get(tile_of(c)), before.get(tile_of(c))) for c in heads]
    expect(not differs(at4, at5, heads) and differs(at4, before, heads) and
           all(at4.get(tile_of(c)) for c in heads), f"at 0:04 the exit signal shows stop: {looks}")


def log_entries(path):
    """[(event, seconds of the day, train number, place)] of the log's lines at log points."""
    entries = []
    for line in log_lines(path) or []:
        fields = [f.strip() for f in line.split(",")]
        if len(fields) < 11 or fields[0].startswith(";"):
            continue
        m = re.match(r"(\d+):(\d\d):(\d\d)(AM|PM)?$", fields[2])
        if not m or fields[10] not in LOG_POINTS.values():
            continue
        hour = int(m.group(1)) % 12 + (12 if m.group(4) == "PM" else 0) if m.group(4) else int(m.group(1))
        entries.append((fields[0], hour * 3600 + int(m.group(2)) * 60 + int(m.group(3)),
                        int(fields[6]), fields[10]))
    return entries


def check_log(path):
    """Both trains halt at both platforms; the second stands at the exit signal for more than a
    minute and the first comes into the loop as it leaves (each line required, the first of its
    kind taken)."""
    entries = log_entries(path)
    for train in (1, 2):
        for place in ("Upper", "Lower"):
            kinds = [k for k, _ in events(entries, train, place)]
            expect(kinds[:4] == [lang_text(i) for i in (6051, 6053, 6052, 6050)],
                   f"train {train} halts at {place}: {kinds} ({entries})")
    enters, leaves = lang_text(6051), lang_text(6050)
    at_signal, lower = events(entries, 2, "Exit"), events(entries, 1, "Lower")
    came = first(at_signal, enters)
    expect(came is not None, f"train 2 comes to the exit signal: {at_signal}")
    left = first(at_signal, leaves, came)
    expect(left is not None and left - came > 60, f"train 2 waits at the exit signal: {at_signal}")
    back = first(lower, enters)
    expect(back is not None and abs(back - left) < 30,
           f"train 1 comes into the loop as train 2 leaves: {lower} {at_signal}")


# ---- files -------------------------------------------------------------------------------------------
def file_dialog(u, title, path):
    """A file dialog: the file's name typed, Enter."""
    u.type_path(u.dialog(title), path)
    wait_for_file(path)


def written(path):
    """Whether a file the program writes is complete: it has a size that stays the same."""
    size = os.path.getsize(path)
    time.sleep(0.5)
    return size > 0 and os.path.getsize(path) == size


def text_table(u, path, again=False):
    """File > Export text table; the table's text. The page teaches the exports' file name once:
    with `again`, the table's is marked as made again (the picture's is the page's)."""
    u.press_keys(u.edit(), "alt+F", "T")
    u.again, was = again or u.again, u.again
    file_dialog(u, 11260, path)
    u.again = was
    expect(wait_for(lambda: written(path), 30), "the text table is written")
    return read_text(path)


def read_text(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] in (b"\xff\xfe", b"\xfe\xff"):
        return data.decode("utf-16")
    return data.decode("cp1252")


def trains_listed(table):
    return sorted(int(m.group(1)) for m in re.finditer(r"^\s+S1\s+(\d+)\.\s+S1\s", table, re.M))


def exit_program(u, handle):
    """Alt+X after a run: as the page says, no question comes (a run changes nothing to save,
    and this one leaves the event display empty: neither 299, save the changes?, nor 298, discard
    the events?); the running-time message closed with Enter."""
    u.press_keys(u.edit(), "alt+X")
    title, question = lang_text(1362), f"{lang_text(8010)} {lang_text(8040)}"

    def shown():
        titles = [w.get("title") for w in u.s.driver("list").all("window", exe=u.exe)]
        return next((t for t in titles if t == title or t.startswith(question)), None)

    seen = wait_for(shown, 60)
    expect(seen == title, f"{u.exe}: Alt+X after the run asks nothing and ends: {seen}")
    u.press_keys(u.dialog(title), "ENTER", then=["gone"])
    rc, _ = u.s.wait_host(handle, timeout=60)
    expect(rc == 0, f"{u.exe} ended with {rc}")


def open_network(u, net):
    """File > Open (F3): the network's name typed."""
    u.press_keys(u.edit(), "F3")
    file_dialog(u, 11200, net)
    u.s.driver("wait", STATUS, f"exe={u.exe}", f"title~={NAME}", "timeout=30000")


def picture_pixels(path):
    """((width, height), {(x, y): (r, g, b)}) of a black-and-white PCX picture (one bit a pixel,
    one plane), each bit through the picture's own palette in its header: ImageMagick, which
    checks the file, reads such a picture without that palette. The size is ImageMagick's too."""
    out = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True)
    expect(out.returncode == 0, f"ImageMagick reads {path}: {out.stderr}")
    size = tuple(int(v) for v in out.stdout.split())
    with open(path, "rb") as f:
        data = f.read()
    bits, x1, y1, x2, y2 = data[3], *struct.unpack_from("<4H", data, 4)
    planes, line_bytes = data[65], struct.unpack_from("<H", data, 66)[0]
    expect(data[0] == 10 and bits == 1 and planes == 1, f"{path}: a PCX picture of one bit a pixel")
    expect(size == (x2 - x1 + 1, y2 - y1 + 1), f"{path}: the header's size is ImageMagick's: {size}")
    palette = [tuple(data[16 + 3 * i:16 + 3 * i + 3]) for i in range(2)]
    rows, at, line = [], 128, bytearray()
    while len(rows) < size[1]:
        expect(at < len(data), f"{path}: {len(rows)} of {size[1]} lines")
        b = data[at]
        at += 1
        run = 1
        if b >= 0xC0:
            run, b = b - 0xC0, data[at]
            at += 1
        line += bytes([b]) * run
        while len(line) >= line_bytes and len(rows) < size[1]:
            rows.append(line[:line_bytes])
            line = line[line_bytes:]
    return size, {(x, y): palette[rows[y][x >> 3] >> (7 - (x & 7)) & 1]
                  for y in range(size[1]) for x in range(size[0])}


# A picture in black and white (the export's default): track black, the rest white.
TRACK_RGB, GROUND_RGB = (0, 0, 0), (255, 255, 255)


def check_picture(path):
    """The exported picture has the network's size, one pixel a cell, and shows the track: every
    cell of the network in the track colour, every other pixel in the ground's."""
    size, pixels = picture_pixels(path)
    expect(size == (24, 2), f"the picture has the network's size, 24 x 2 cells: {size}")
    wrong = sorted(c for c, rgb in pixels.items() if rgb != (TRACK_RGB if c in LAYOUT else GROUND_RGB))
    expect(not wrong, f"the picture shows the track in its colour, the rest as ground: wrong at "
                      f"{[(c, pixels[c]) for c in wrong]}")


def general_values(net):
    """(speed level, hour, minute) of a saved network's general section."""
    with open(net, "rb") as f:
        data = f.read()
    eof = data.index(b"\x1a")
    body = decompress(data[eof + 7:])
    expect(body[:4] == b"GENL", "the general section comes first")
    at = 4 + 4 + 4 + 5                      # view origin x, y; cursor
    (count,) = struct.unpack_from("<I", body, at)
    at += 4
    for _ in range(count):                  # saved positions: place, alarm, name
        at += 5 + 4
        while struct.unpack_from("<H", body, at)[0]:
            at += 2
        at += 2
    at += 5 + 4 * 4 + 4 + 4 * 2             # home; marked block, its level; construction point
    speed, _, hour, minute = body[at:at + 4]   # speed level, weekday, hour, minute
    return speed, hour, minute


def first_run(s, exe, work):
    """From an empty network to the meeting; saved at 0:05 with both trains out; the run goes
    on to 0:09 with the log open; the text table and the picture. The pictures before the run
    and at 0:04 and 0:05 are returned."""
    net = os.path.join(work, NAME)
    h = s.start_host(exe, "/Q", "/LE")
    u = User(s)
    s.driver(*u.edit())
    new_network(u)
    draw(u)
    log_points(u)
    new_train(u, 1, "0:01", True)
    new_train(u, 2, "0:02", False)
    # the picture before the run, once the window is drawn again under the closed dialogs: every
    # cell drawn, and two plain track cells look alike
    def drawn():
        now = steady_tiles(s)
        return (all(now.get(tile_of(c)) for c in list(LAYOUT) + [EXIT_HEAD]) and
                len({now.get(tile_of((x, 1))) for x in (7, 8, 9)}) == 1)
    expect(wait_for(drawn, 60), f"the edit window shows the drawn network: {layout_picture(tiles(s))}")
    before = steady_tiles(s)
    expect_drawn(before, "before the run")
    set_stop_time(u, 4)
    u.press_keys(u.edit(), "F11", 5, "+")         # the log opened; the speed raised to 20 (the
                                                  # file saved at 0:05 holds it)
    s.driver("wait", STATUS, "exe=quil.exe", f"title~={lang_text(8124)}", "timeout=30000")
    log = the_log(s)
    at4, at5 = the_meeting(u, before, log)
    u.press_keys(u.edit(), "F2")
    file_dialog(u, 11220, net)
    s.driver("wait", STATUS, "exe=quil.exe", f"title~={NAME}", "timeout=30000")
    with open(net, "rb") as f:
        saved = f.read()
    check_at_0_05(net)
    expect(general_values(net) == (20, 0, 5),
           f"saved at 0:05 with the speed at 20, the highest: (speed, hour, minute) {general_values(net)}")
    check_exit_heads(at4, at5, before)
    set_stop_time(u, 9)
    run_to_stop_time(u)
    next_stop_time(u)
    u.press_keys(u.edit(), "F11")                 # the log closed
    check_log(log)
    table = text_table(u, os.path.join(work, "table.txt"), again=True)
    expect(trains_listed(table) == [1, 2], f"the text table lists both trains: {trains_listed(table)}")
    u.press_keys(u.edit(), "alt+F", "P")
    pcx = os.path.join(work, "passing.pcx")
    file_dialog(u, 11280, pcx)
    expect(wait_for(lambda: written(pcx), 30), "the picture is written")
    check_picture(pcx)
    exit_program(u, h)
    return u, saved, before, at5


def relative_cells(net):
    """{(dx, dy): code} of a saved network's cells, from the depot; the depot's grid cell."""
    cells = grid_cells(net)
    x0 = min(x for x, y, _ in cells)
    y0 = min(y for x, y, _ in cells)
    return {(x - x0, y - y0): c for (x, y, _), c in cells.items()}, (x0, y0)


def check_at_0_05(net):
    """The network saved at 0:05: the second train has passed the exit signal and the contact
    behind it (its head east of them, the system BlkE occupied, the signal's code shows stop);
    the first is on the second platform track (its head there) with BlkW free and the westbound
    signal showing go. (A train's speed is saved as 0 at a stop time: the log tells the halts.)"""
    found, (x0, y0) = relative_cells(net)
    _, trains = trains_of(net)
    heads = {t[1]: (t[3] - x0, t[4] - y0, t[5]) for t in trains}
    expect(sorted(heads) == [1, 2], f"two trains: {trains}")
    x, y, _ = heads[2]
    expect(y == 0 and x > EXIT_SIGNAL[0] + 2, f"train 2 is east of the exit signal and its contact: {heads}")
    x, y, _ = heads[1]
    expect(y == 1 and 7 <= x <= 13, f"train 1 is on the second platform track: {heads}")
    _, systems = signals_of(net)
    expect(systems == {"BlkE": 1, "BlkW": 0}, f"BlkE occupied, BlkW free: {systems}")
    expect(found.get(EXIT_SIGNAL) == SIGNAL_E + STOP_ASPECT and found.get((6, 1)) == SIGNAL_W,
           f"the exit signal shows stop, the westbound one go: {found.get(EXIT_SIGNAL)} {found.get((6, 1))}")


def check_saved(net):
    """The saved network holds what the keys made: the cells, the two systems, two trains of line
    S1 out on the line."""
    found, _ = relative_cells(net)
    expect(set(found) == set(LAYOUT), f"the cells drawn: {sorted(found)}")
    for cell, code in LAYOUT.items():
        want = (code, code + STOP_ASPECT) if cell in SIGNAL_CELLS else (code,)
        expect(found[cell] in want, f"cell {cell}: {found[cell]} instead of {code}")
    _, systems = signals_of(net)
    expect(sorted(systems) == ["BlkE", "BlkW"], f"the signal systems: {systems}")
    _, trains = trains_of(net)
    expect(sorted((t[0], t[1]) for t in trains) == [(1, 1), (1, 2)], f"two trains of S1: {trains}")
    check_at_0_05(net)


def reopened(s, exe, net, work, counted, before, at5):
    """The program started again, the network opened with F3: its picture (the trains where
    they stood at 0:05) and text table; the simulation started, a train leaves a cell it stood
    on. quil.exe saves it again with F2 first (the same network comes back). The page teaches
    the exit once (the first run's) and the viewer's visit as "the same way": both are marked as
    made again."""
    name = os.path.basename(exe)
    h = s.start_host(exe, "/Q", "/LE")
    u = User(s, name, again=name != "quil.exe")
    s.driver(*u.edit())
    u.press_keys(u.edit(), "alt+S", "T")          # the demonstration stopped: the network opens so
    open_network(u, net)
    picture = steady_tiles(s, name)
    expect_drawn(picture, f"{name} opened the network")
    expect(layout_picture(picture) == layout_picture(at5),
           f"{name} shows the network as it was at 0:05: "
           f"{[c for c, t in layout_picture(picture).items() if t != layout_picture(at5)[c]]}")
    u.own = True
    if name == "quil.exe":
        with open(net, "rb") as f:
            saved = f.read()
        first_ino = os.stat(net).st_ino
        u.press_keys(u.edit(), "F2")
        # saved into a new file that then takes the network's name
        expect(wait_for(lambda: os.path.exists(net) and os.stat(net).st_ino != first_ino, 30),
               f"saved again: {s.driver('list').text} {os.listdir(work)}")
        expect(network_without_view(net) == network_without_view_of(saved),
               "opened and saved again: the same network")
    table = text_table(u, os.path.join(work, f"table-{name}.txt"))
    u.own = False
    standing = differs(picture, before, SMOKELESS)
    expect(standing, f"{name} shows the trains on the line")
    u.press_keys(u.edit(), "alt+S", "T")
    expect(wait_for(lambda: moved_on(standing, tiles(s, name), before), 60),
           f"the trains run on in {name}: {standing}")
    u.again = True
    exit_program(u, h)
    counted.append(u)
    return picture, table


def moved_on(standing, now, before):
    """A cell no smoke reaches that showed a train (it differed from the picture before the
    run) shows it gone: the picture before the run is back there."""
    return any(now.get(tile_of(c)) == before.get(tile_of(c)) for c in standing)


def network_without_view_of(data):
    """network_without_view of a file's bytes."""
    eof = data.index(b"\x1a")
    body = decompress(data[eof + 7:])
    return data[:eof + 7] + body[:4] + body[12:]


def test():
    with GuiSession("passing_loop_walk") as s:
        work = os.path.join(s.dir, "nets")
        os.makedirs(work)
        net = os.path.join(work, NAME)
        exe = folder_with("passing_loop_walk", QUIL, True)
        u, saved, before, at5 = first_run(s, exe, work)
        check_saved(net)
        counted = [u]
        picture, table = reopened(s, exe, net, work, counted, before, at5)
        viewer = folder_with("passing_loop_viewer", os.path.join(DATA_DIR, "quilview.exe"), True)
        view_picture, view_table = reopened(s, viewer, net, work, counted, before, at5)
        expect(layout_picture(view_picture) == layout_picture(picture),
               "the viewer shows the network as quil.exe does")
        expect(strip_clock(view_table) == strip_clock(table),
               "the viewer's text table lists the same line, depot, trains and signals")
        keys = sum(c.keys for c in counted)
        typed = sum(c.typed for c in counted)
        paths = sum(c.paths for c in counted)
        clicks = sum(c.clicks for c in counted)
        print(f"walk: {keys} keys, {typed} typed characters, {paths} file names, {clicks} clicks, "
              f"{keys + typed + paths + clicks} in all (the first run: {u.keys} keys, {u.typed} "
              f"characters, {u.paths} file names, {u.clicks} clicks)")
        # Every step is one the help's first-steps page names, the walk makes the page's steps
        # in its order, each once but where it is marked as made again, and every step the page
        # names (the reopened programs' F2 and text tables are this test's own looks).
        groups = [g for c in counted for g in c.groups]
        unnamed, left_off, unmade = compare(page_steps(HELP_PAGE), groups)
        print(f"steps the help does not name: {unnamed or 'none'}")
        print(f"steps made out of the page's order or more often than it names them: {left_off or 'none'}")
        print(f"steps the help names that the walk does not make: {unmade or 'none'}")
        expect(not unnamed and not left_off and not unmade,
               "the walk makes the steps of the help's first-steps page")
        # help_steps_test.py deletes each step from a copy of the page against these groups
        kept = read_groups(WALK_STEPS) if os.path.exists(WALK_STEPS) else []
        expect(format_groups(kept) == format_groups(groups),
               f"{os.path.basename(WALK_STEPS)} holds the walk's steps; they are now:\n{format_groups(groups)}")


def strip_clock(table):
    """A text table without the lines that name the program's run (clock and running time)."""
    return "\n".join(l for l in table.splitlines() if not l.startswith(("Clock:", "Running time")))


if __name__ == "__main__":
    sys.exit(run(test))
