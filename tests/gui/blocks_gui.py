#!/usr/bin/env python3
"""Blocks of the layout in the real program, through its keys and menu commands: a block of
gui_blocks.nt3 marked with Ctrl+K B and Ctrl+K K (track, two switches, a stop, a text label and a
depot slot) is copied with Ctrl+Ins, pasted elsewhere with Shift+Ins (dialog 106) and into a
running quilview, moved (dialog 62 and its question), enlarged (dialog 64 and its question) and
converted to another track kind (dialog 111), its elements going along each time (the copy text
of the marked block names them at their new places, the cells look as the source's); deleting it
is refused for the depot slot (567), while a block of the switches, the stop and the label is
deleted with them; a paste whose text fails changes nothing (564); the Menu key opens the context
menu at the cursor cell; a saved position with an alarm stops the simulation at its minute and
opens dialog 115 with its name."""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import DATA_DIR, GuiSession, expect, lang_text, run, wine_path  # noqa: E402
from programlib import QUIL, close_with_exit_message, confirm_open_dialog, folder_with  # noqa: E402

EDIT = "class=KORV_R27K32_384_Edit"
STATUS = "class=KORV_R27K32_384_Status"
CELL_W, CELL_H = 32, 16
VK_INSERT, VK_DELETE, VK_APPS = 45, 46, 93
CMD_CONVERT, CMD_SCALE, CMD_START_SIMULATION, CMD_EXIT = 316, 319, 384, 266

# The elements of the source block (100, 102) .. (107, 104) by copy-text section.
SOURCE = (100, 102, 0, 107, 104, 0)
ELEMENTS = {"WEI": {(101, 103, 0), (103, 103, 0)}, "DEP": {(106, 104, 0)},
            "HST": {(105, 103, 0)}, "STRING": {(107, 103, 0)}}
SENTINEL = "nothing copied yet"
SHOTS = os.environ.get("QUIL_SHOT_DIR")


class Program:
    """One running program (quil.exe or quilview.exe) and the driver steps on its windows; steps
    that follow each other go to one driver call (each Wine start costs)."""

    def __init__(self, s, exe_name, handle):
        self.s, self.exe, self.h = s, f"exe={exe_name}", handle
        self.name = exe_name

    def on_edit(self, *steps):
        return ["wait", EDIT, self.exe, "timeout=30000", *steps]

    def on_dialog(self, title, *steps, part=False):
        match = f"title~={title}" if part else f"title={title}"
        return ["wait", "class=#32770", self.exe, match, "timeout=30000", *steps]

    def on_keys(self, *combos):
        """Real key presses at the edit window: each combo a key or (key, modifiers)."""
        steps = []
        for c in combos:
            vk, mods = c if isinstance(c, tuple) else (c, None)
            steps += ["input", f"vk={vk}"] + ([f"mods={mods}"] if mods else [])
        return self.on_edit(*steps)

    def on_go_to(self, x, y, level=0):
        """The cursor to a cell through the go-to dialog (Ctrl+F5)."""
        return self.on_keys(("F5", "ctrl")) + self.on_dialog(
            lang_text(17560), "settext", "id=140", f"text={x}", "settext", "id=141", f"text={y}",
            "settext", "id=142", f"text={level}", "click", "id=1", "gone", "timeout=20000")

    def run(self, *steps, **kw):
        return self.s.driver(*steps, **kw)

    def edit(self, *steps, **kw):
        return self.run(*self.on_edit(*steps), **kw)

    def dialog(self, title, *steps, part=False, **kw):
        return self.run(*self.on_dialog(title, *steps, part=part), **kw)

    def message(self, kind, number):
        """The title of a message box: error (8000), question (8010) or information (8020)."""
        return f"{lang_text(kind)} {lang_text(8040)}{number}"

    def keys(self, *combos):
        self.run(*self.on_keys(*combos))

    def command(self, number):
        self.edit("command", f"id={number}")

    def go_to(self, x, y, level=0):
        self.run(*self.on_go_to(x, y, level))

    def mark(self, x1, y1, x2, y2):
        """Ctrl+K B at the first corner, Ctrl+K K at the second."""
        self.run(*self.on_go_to(x1, y1), *self.on_keys(("K", "ctrl"), "B"),
                 *self.on_go_to(x2, y2), *self.on_keys(("K", "ctrl"), "K"))

    def copy(self):
        """Ctrl+Ins: the copy text of the marked block, parsed."""
        text = clipboard(self, set_clipboard(self, SENTINEL) + self.on_keys((VK_INSERT, "ctrl")))
        end = time.time() + 30
        while text in (None, SENTINEL) and time.time() < end:  # None: emptied, still writing
            time.sleep(0.2)
            text = clipboard(self)
        expect(text and text != SENTINEL, f"{self.name}: Ctrl+Ins put no copy text on the clipboard")
        return CopyText(text)

    def paste(self, x, y, level=0):
        """Shift+Ins at (x, y): dialog 106 proposes the cursor; OK pastes there."""
        r = self.run(*self.on_go_to(x, y, level), *self.on_keys((VK_INSERT, "shift")),
                     *self.on_dialog(lang_text(20156), "dump"))
        got = tuple(r.control(i)["text"].strip() for i in (140, 141, 142))
        expect(got == (str(x), str(y), str(level)), f"dialog 106 proposes the cursor: {got}")
        self.dialog(lang_text(20156), "click", "id=1", "gone", "timeout=20000")

    def expect_message(self, kind, number, text_id, button="id=1"):
        r = self.dialog(self.message(kind, number), "dump")
        texts = [c.get("text", "") for c in r.all("control")]
        expect(any(lang_text(text_id) in t for t in texts), f"message {number}: {texts}")
        self.dialog(self.message(kind, number), "click", button, "gone", "timeout=20000")

    def no_box(self, seconds=1.5):
        r = self.run("wait", "class=#32770", self.exe, f"timeout={int(seconds * 1000)}", "dump",
                     ok=False)
        expect(r.rc != 0, f"{self.name}: an unexpected box is open: {r.text}")


def clipboard(p, before=()):
    """The clipboard's text, read after the given steps."""
    f = p.run(*before, *p.on_edit("clipboard")).first("clipboard")
    return f.get("text") if f and "text" in f else None


def set_clipboard(p, text):
    """Puts the text on the clipboard; returns no steps (for joining with the steps after)."""
    path = os.path.join(p.s.dir, "clip.txt")
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(text)
    return p.on_edit("setclipboard", f"file={wine_path(path)}")


class CopyText:
    """A block copy text: its corners, its cell lines and its sections."""

    def __init__(self, text):
        self.text = text
        lines = text.split("\r\n")
        while lines and lines[-1] == "":
            lines.pop()
        head = lines[0].split(",")
        expect(head[0] == "KORVR27K_COPY" and head[1] == "3843", f"copy header {lines[0]!r}")
        self.corners = tuple(int(v) for v in head[2:8])
        first = lines.index("LIN_A")
        self.cells = lines[1:first]
        self.sections = {}
        tag = None
        for line in lines[first:]:
            if tag is None:
                expect(line.endswith("_A"), f"a section opens: {line!r}")
                tag = line[:-2]
                self.sections[tag] = []
            elif line == tag + "_E":
                tag = None
            else:
                self.sections[tag].append(line)
        expect(tag is None and len(self.sections) == 14, f"fourteen sections: {list(self.sections)}")

    def places(self, tag):
        """The positions of a section's element lines (x and y in hexadecimal, then the level)."""
        out = set()
        for line in self.sections[tag]:
            f = line.split(",")
            try:
                out.add((int(f[0], 16), int(f[1], 16), int(f[2])))
            except (ValueError, IndexError):
                pass
        return out

    def codes(self):
        """The cells' codes in order (runs expanded)."""
        out = []
        for item in ",".join(self.cells).split(","):
            if not item:
                continue
            if item[0] in "Ll":
                out += [0xC000] * int(item[1:], 16)
            elif item[0] in "Kk":
                n, code = item[1:].split("-")
                out += [int(code, 16)] * int(n, 16)
            else:
                out.append(int(item, 16))
        return out


def elements_at(copy, mapping, what):
    """Each element section names the source's elements at their mapped places."""
    for tag, places in ELEMENTS.items():
        want = {mapping(p) for p in places}
        expect(copy.places(tag) == want, f"{what}: {tag} at {sorted(copy.places(tag))}, "
               f"expected {sorted(want)}")


def shifted(dx, dy):
    return lambda p: (p[0] + dx, p[1] + dy, p[2])


# ---- pictures ------------------------------------------------------------------------------------
def view_origin(p):
    """The cell at the edit window's top left corner, from the anchor row of twelve track cells
    at (100..111, 100); None until the window shows it."""
    r = p.edit("tiles", "w=32", "h=16")
    drawn = {(int(t["col"]), int(t["row"])) for t in r.all("tile")}
    size = r.first("tiles")
    for col, row in sorted(drawn, key=lambda c: (c[1], c[0])):
        if (col - 1, row) not in drawn and all((col + i, row) in drawn for i in range(12)):
            return 100 - col, 100 - row, int(size["cols"]), int(size["rows"])
    return None


def wait_for(condition, seconds=30):
    end = time.time() + seconds
    while True:
        value = condition()
        if value or time.time() > end:
            return value
        time.sleep(0.3)


def pictures(p, x1, y1, x2, y2):
    """{(dx, dy): hash} of the cells of a box, relative to its first corner, once two looks
    agree (the window may still be drawing); the cursor is first moved out of the way."""
    first = p.on_go_to(113, 101)

    def look():
        r = p.run(*first, *p.on_edit("tiles", "w=32", "h=16"))
        first.clear()
        tiles = {(int(t["col"]), int(t["row"])): int(t["hash"]) for t in r.all("tile")}
        size = r.first("tiles")
        cols, rows = int(size["cols"]), int(size["rows"])
        for col, row in sorted(tiles, key=lambda c: (c[1], c[0])):  # the anchor row
            if (col - 1, row) not in tiles and all((col + i, row) in tiles for i in range(12)):
                ox, oy = 100 - col, 100 - row
                expect(0 <= x1 - ox and x2 - ox < cols and 0 <= y1 - oy and y2 - oy < rows,
                       f"the box ({x1}, {y1}) .. ({x2}, {y2}) lies in the view at {ox}, {oy}")
                return {(dx, dy): tiles.get((x1 - ox + dx, y1 - oy + dy), 0)
                        for dx in range(x2 - x1 + 1) for dy in range(y2 - y1 + 1)}
        return None
    before = wait_for(look)
    expect(before, "the edit window shows the anchor row")
    for _ in range(20):
        time.sleep(0.3)
        now = look()
        if now == before:
            return now
        before = now
    return before


def shot(p, name):
    """A picture of the screen for a person to look at (when QUIL_SHOT_DIR names a folder)."""
    if SHOTS:
        env = dict(os.environ, DISPLAY=p.s.display)
        subprocess.run(["import", "-window", "root", os.path.join(SHOTS, name + ".png")], env=env)


def drawn_cells(picture):
    return [c for c, h in picture.items() if h != 0]


# ---- the steps -----------------------------------------------------------------------------------
def copy_and_paste(p):
    """The block copied and pasted four rows below: its cells and elements go along, except the
    depot slot, which the network has already (information 983)."""
    p.mark(100, 102, 107, 104)
    source = p.copy()
    expect(source.corners == SOURCE, f"the marked block's corners: {source.corners}")
    elements_at(source, lambda q: q, "the copy")
    look = pictures(p, 100, 102, 107, 104)
    expect(len(drawn_cells(look)) >= 8, f"the source cells are drawn: {look}")
    p.paste(100, 106)
    p.expect_message(8020, 983, 20050)
    p.no_box()
    pasted = p.copy()
    expect(pasted.corners == (100, 106, 0, 107, 108, 0), f"the pasted block is marked: {pasted.corners}")
    expect(pasted.codes() == source.codes(), "the pasted cells are the copied ones")
    expect(not pasted.sections["DEP"], f"no depot slot pasted twice: {pasted.sections['DEP']}")
    for tag in ("WEI", "HST", "STRING"):
        want = {(x, y + 4, level) for x, y, level in ELEMENTS[tag]}
        expect(pasted.places(tag) == want, f"the paste: {tag} at {sorted(pasted.places(tag))}")
    again = pictures(p, 100, 106, 107, 108)
    shot(p, "pasted")
    expect(again == look, f"the pasted cells look as the source's: {again} {look}")
    return source, look


def start_viewer(s, name):
    """A quilview beside the running program, with an empty network; its Program once its edit
    window shows."""
    exe = folder_with(name, os.path.join(DATA_DIR, "quilview.exe"), True)
    h = s.start_host(exe, "/Q", "/N", "/STOP", "/LE")
    v = Program(s, "quilview.exe", h)
    # A second instance keeps no settings: without an option file of its own it says so (211)
    # before its windows come.
    second = v.message(8020, 211)
    end = time.time() + 90
    while time.time() < end:
        shown = [w for w in s.driver("list").all("window") if w.get("exe") == "quilview.exe"]
        if any(w.get("title") == second for w in shown):
            v.dialog(second, "click", "id=1", "gone", "timeout=20000")
        elif any(w.get("class") == EDIT.split("=")[1] for w in shown):
            break
        time.sleep(0.5)
    v.edit()
    return v


def into_viewer(s, pasted):
    v = start_viewer(s, "blocks-viewer")
    h = v.h
    v.run(*set_clipboard(v, pasted.text))
    v.paste(16000, 16000)
    v.no_box()
    got = v.copy()
    shot(v, "viewer")
    expect(got.corners == (16000, 16000, 0, 16007, 16002, 0), f"the viewer's marked block: {got.corners}")
    expect(got.codes() == pasted.codes(), "the viewer pasted the cells")
    elements_at(got, shifted(16000 - 100, 16000 - 102), "the viewer's paste")
    v.command(CMD_EXIT)
    close_with_exit_message(s, "quilview.exe", h)


def move(p, look):
    """Ctrl+K V moves the source block eight rows down after dialog 62 and its question; the old
    place is empty, the new one looks as the source did."""
    p.mark(100, 102, 107, 104)
    r = p.run(*p.on_go_to(100, 110), *p.on_keys(("K", "ctrl"), "V"),
              *p.on_dialog(lang_text(20150), "dump", part=True))
    got = tuple(r.control(i)["text"].strip() for i in (140, 141, 142))
    expect(got == ("0", "8", "0"), f"dialog 62 proposes the offset to the cursor: {got}")
    p.dialog(lang_text(20150), "click", "id=1", "gone", "timeout=20000", part=True)
    r = p.dialog(lang_text(8020), "dump")
    expect(any(lang_text(20144) in c.get("text", "") for c in r.all("control")), "the move question")
    p.dialog(lang_text(8020), "click", "id=6", "gone", "timeout=20000")
    p.no_box()
    moved = p.copy()
    expect(moved.corners == (100, 110, 0, 107, 112, 0), f"the marked block moved: {moved.corners}")
    elements_at(moved, shifted(0, 8), "the move")
    expect(pictures(p, 100, 110, 107, 112) == look, "the moved cells look as the source's")
    shot(p, "moved")
    expect(not drawn_cells(pictures(p, 100, 102, 107, 104)), "the old place is empty")
    return moved


def scale(p, moved):
    """Command 319 enlarges the marked block twice in x (dialog 64, then its question)."""
    p.command(CMD_SCALE)
    title = lang_text(20161)
    r = p.dialog(title, "dump", part=True)
    p.dialog(title, "settext", "id=140", "text=2", "settext", "id=141", "text=1", "settext",
             "id=142", "text=1", "settext", "id=143", "text=1", "click", "id=1", "gone",
             "timeout=20000", part=True)
    r = p.dialog(lang_text(8020), "dump")
    expect(any(lang_text(20165) in c.get("text", "") for c in r.all("control")), "the scale question")
    p.dialog(lang_text(8020), "click", "id=6", "gone", "timeout=20000")
    p.no_box()
    scaled = p.copy()
    scaled.look = pictures(p, 100, 110, 114, 112)
    shot(p, "scaled")
    expect(scaled.corners == (100, 110, 0, 114, 112, 0), f"the marked block grew: {scaled.corners}")
    elements_at(scaled, lambda q: (100 + 2 * (q[0] - 100), q[1] + 8, q[2]), "the enlargement")
    return scaled


def convert(p, scaled):
    """Command 316 (dialog 111) turns the block's track of kind 0x0000 into kind 0x0400."""
    p.command(CMD_CONVERT)
    title = lang_text(20240)
    p.dialog(title, "click", "id=404", "click", "id=425", "click", "id=442", "click", "id=452")
    p.dialog(title, "click", "id=1", "gone", "timeout=20000")
    p.no_box()
    converted = p.copy()
    look = pictures(p, 100, 110, 114, 112)
    shot(p, "converted")
    changed = [c for c in look if look[c] != scaled.look[c]]
    expect(len(changed) >= 10, f"the converted cells look different: {changed}")
    want = [c if c >= 0x4000 else (c & 0x01FF) | 0x0400 | (c & 0x0200) for c in scaled.codes()]
    expect(converted.codes() == want, f"the track kind changed: {converted.cells} {scaled.cells}")
    elements_at(converted, lambda q: (100 + 2 * (q[0] - 100), q[1] + 8, q[2]), "the conversion")
    return converted


def delete(p, converted):
    """Ctrl+Del: the block with the depot slot is refused (567); the pasted copy, which holds the
    switches, the stop and the label but no depot slot, is deleted with them."""
    p.keys((VK_DELETE, "ctrl"))
    p.expect_message(8010, 565, 20042, button="id=6")
    p.expect_message(8000, 567, 20037)
    again = p.copy()
    expect(again.text == converted.text, "the refused delete changed nothing")
    p.mark(100, 106, 107, 108)
    p.keys((VK_DELETE, "ctrl"))
    p.expect_message(8010, 565, 20042, button="id=6")
    p.no_box()
    gone = p.copy()
    expect(gone.codes() == [0xC000] * 24, f"the block's cells are empty: {gone.cells}")
    for tag in ("WEI", "HST", "STRING", "DEP"):
        expect(not gone.sections[tag], f"no {tag} element is left: {gone.sections[tag]}")
    p.keys(("K", "ctrl"), "H")  # marking off: no frame in the cells
    expect(not drawn_cells(pictures(p, 100, 106, 107, 108)), "the deleted cells are empty")


def failed_paste(p, source):
    """A copy text whose switch section does not read: the paste fails with 564 and the target
    stays empty."""
    lines = source.text.split("\r\n")
    at = lines.index("WEI_A")
    lines.insert(at + 1, "#,#")
    p.run(*set_clipboard(p, "\r\n".join(lines)))
    p.paste(100, 102)
    p.expect_message(8000, 564, 20041)
    expect(not drawn_cells(pictures(p, 100, 102, 107, 104)), "the failed paste left nothing")


def context_menu(p):
    """The Menu key opens the context menu at the cursor cell."""
    p.go_to(103, 104)
    seen = wait_for(lambda: view_origin(p))
    expect(seen, "the edit window shows the anchor row")
    ox, oy = seen[0], seen[1]
    place = p.edit("place").first("place")
    p.keys(VK_APPS)
    r = p.s.driver("wait", "class=#32768", p.exe, "timeout=20000", "rect")
    rect = r.first("rect")
    x = int(place["clientx"]) + (103 - ox) * CELL_W
    y = int(place["clienty"]) + (104 - oy) * CELL_H
    expect(abs(int(rect["left"]) - x) <= 2 and abs(int(rect["top"]) - y) <= 2,
           f"the context menu at the cursor cell ({x}, {y}): {rect}")
    p.s.driver("wait", "class=#32768", p.exe, "key", "vk=ESCAPE", "to=window", "gone",
               "timeout=20000")


def alarm(p):
    """Saved position 1 rings at 8:31: the simulation stops, the window shows the position and
    dialog 115 its name."""
    p.command(CMD_START_SIMULATION)
    title = f"{lang_text(2421)}1"
    r = p.dialog(title, "dump")
    texts = [c.get("text", "") for c in r.all("control")]
    expect(any("Wecker" in t for t in texts), f"dialog 115 shows the position's name: {texts}")
    p.dialog(title, "click", "id=1", "gone", "timeout=20000")
    # The window shows the position, which went along with the block it lay in (moved eight rows
    # down, then x doubled from 100): the cursor stands on it.
    p.keys(("F5", "ctrl"))
    r = p.dialog(lang_text(17560), "dump")
    p.dialog(lang_text(17560), "key", "vk=ESCAPE", "gone", "timeout=20000")
    got = tuple(r.control(i)["text"].strip() for i in (140, 141, 142))
    expect(got == ("108", "111", "0"), f"the cursor went to the saved position: {got}")
    # Stopped: the clock pane's seconds stand still.
    def clock():
        f = p.s.driver("wait", STATUS, p.exe, "region", "x=104", "y=40", "w=64", "h=16").first("region")
        return int(f["distinct"]), int(f["hash"])
    first = clock()
    time.sleep(2.5)
    expect(first[0] >= 2 and clock() == first, f"the simulated time stands still: {first} {clock()}")


def step(name, f, *args):
    start = time.time()
    result = f(*args)
    print(f"-- {name}: {time.time() - start:.1f} s", flush=True)
    return result


def test():
    with GuiSession("blocks") as s:
        work = os.path.join(s.dir, "nets")
        os.makedirs(work)
        net = os.path.join(work, "blocks.nt3")
        shutil.copy2(os.path.join(DATA_DIR, "netfixtures", "gui_blocks.nt3"), net)
        h = s.start_host(QUIL, "/Q", "/STOP", "/LE", wine_path(net))
        confirm_open_dialog(s, "quil.exe", wine_path(net))
        p = Program(s, "quil.exe", h)
        p.edit("title~=blocks.nt3")
        source, look = step("copy and paste", copy_and_paste, p)
        step("paste into the viewer", into_viewer, s, source)
        p.edit()
        moved = step("move", move, p, look)
        scaled = step("enlarge", scale, p, moved)
        converted = step("convert", convert, p, scaled)
        step("delete", delete, p, converted)
        step("failed paste", failed_paste, p, source)
        step("context menu", context_menu, p)
        step("alarm", alarm, p)
        p.command(CMD_EXIT)
        p.dialog(p.message(8010, 299), "click", "id=7", "gone", "timeout=20000")  # not saved
        close_with_exit_message(s, "quil.exe", h)


if __name__ == "__main__":
    sys.exit(run(test))
