#!/usr/bin/env python3
"""The drawing-script import in the program: a generated script with every keyword through command
260 (its file dialog, a faulty line answered with the ignore button, a later faulty line then
silent) into a new network; the edit window shows the drawn tracks, symbols and label where the
script put them, the label dialog and the info-text dialog at their cells show the label and both
info texts (the script's own and the one from a file); the picture export (command 262, 8 bits a
pixel) shows the cells in the colours of their classes; the network is saved, reopened and shows
the same cells, texts and picture. Then the exports of that network: the text table (command 261)
in each of its three encodings, its options set through command 394 and through the file dialog's
options button; the monochrome picture of a marked block at the scale chosen through the options
button; No to the question before replacing a picture (221) keeping the old file; after a restart
both exports' options are shown again, and the text table of a generated network with a record of
every kind holds each owner's table in the writers' order."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, lang_text, run, wine_path  # noqa: E402
from programlib import QUIL, close_with_exit_message, confirm_open_dialog, copy_fixture  # noqa: E402
from programlib import exit_after_question, settings  # noqa: E402
from labels_gui import label_runs  # noqa: E402
from views_gui import steady_for  # noqa: E402

STATUS = "class=KORV_R27K32_384_Status"
EDIT = "class=KORV_R27K32_384_Edit"
OPTIONS_BUTTON = 121  # the file dialog's options button

SCRIPT = """QNAFILEVERSION 3840
; every keyword once, two faulty lines among them
ORIGIN 20000,20000,0
LINEMODE T1
WIDTH 1
LINEABS 30,0
WIDTH 0
LINEMODE zz
SETPOSABS 0,2,0
LINEREL 30,0
SETPOSREL 0,2,0
SYMBOL X C801
INFOTEXT "imported note"
SETPOSABS 0,2,0
INFOTEXTFILE note.txt
SETPOSABS 20,4,0
TEXT Imported
SETPOSABS 5,4,0
SYMBOL I 0
SYMBOL D 51201
END
"""
ORIGIN = (20000, 20000)
# The info texts and the label, each at its cell from the origin ("Imported" takes two cells,
# centred on x 20).
NOTE, NOTE_CELL = "imported note", (30, 4)
FILE_NOTE, FILE_NOTE_CELL = "a note from a file", (0, 2)
LABEL = (19, 4)
# "SYMBOL I 0" draws one of the industry symbols at random, some of them animated (smoke, lamps):
# the looks of its cell and of the cell above, which a tall picture reaches into, may change with
# time; only whether they are drawn is compared.
RANDOM_SYMBOL = (5, 4)
MAY_MOVE = (RANDOM_SYMBOL, (RANDOM_SYMBOL[0], RANDOM_SYMBOL[1] - 1))
# The colours of the classes in an 8-bit picture: the colour table's defaults of entries 98
# (track of codes 4096..6143, the kinds T0..T3), 91 (symbols C800..CAFF), 93 (symbols CB00..CCFF)
# and 133 (the background of level 0), colour numbers 4, 2, 8 and 0.
CLASS_RGB = {98: "168,0,0", 91: "0,168,0", 93: "84,84,84", 133: "0,0,0"}


def command(s, cmd_id):
    s.driver("wait", STATUS, "exe=quil.exe", "command", f"id={cmd_id}")


def file_dialog(s, title_id, path):
    s.driver("wait", "class=#32770", "exe=quil.exe", f"title={lang_text(title_id)}", "timeout=30000",
             "settext", "id=1152", f"text={wine_path(path)}", "click", "id=1", "gone", "timeout=20000")


def wait_for_file(path, timeout=60):
    end = time.time() + timeout
    while time.time() < end:
        if os.path.exists(path) and os.path.getsize(path) > 0:
            return
        time.sleep(0.05)
    expect(False, f"{os.path.basename(path)} was not written")


def pixels(path):
    """Every pixel of the picture as ImageMagick reads it: {(x, y): "r,g,b"} and the size."""
    out = subprocess.run(["convert", path, "-depth", "8", "txt:-"], capture_output=True, text=True,
                         check=True).stdout
    result = {}
    for line in out.splitlines():
        if line.startswith("#") or ": (" not in line:
            continue
        xy, rest = line.split(": (", 1)
        x, y = (int(v) for v in xy.split(","))
        result[(x, y)] = rest.split(")", 1)[0]
    return result


def export_picture(s, path):
    command(s, 262)
    file_dialog(s, 11280, path)
    wait_for_file(path)


def on_dialog(title_id, *steps):
    return ["wait", "class=#32770", "exe=quil.exe", f"title={lang_text(title_id)}", "timeout=30000",
            *steps]


def text_options(*steps):
    """Steps in the text-table options (dialog 101): encodings are radio buttons 400-402 (the
    program's own, UTF-16, plain text), the separator's code is field 140."""
    return on_dialog(11310, *steps)


def export_text(s, path):
    """Command 261 into a new file: its bytes."""
    command(s, 261)
    file_dialog(s, 11260, path)
    wait_for_file(path)
    with open(path, "rb") as f:
        return f.read()


def go_to(x, y):
    """The cursor to a cell through the go-to dialog (Edit - Go to position, command 312), which
    gives the edit window the keyboard back when it closes."""
    return ["wait", STATUS, "exe=quil.exe", "command", "id=312",
            *on_dialog(17560, "settext", "id=140", f"text={x}", "settext", "id=141", f"text={y}",
                       "settext", "id=142", "text=0", "click", "id=1", "gone", "timeout=20000")]


def drawing_in_view(s):
    """The cells of the drawing as the edit window shows them (32 x 16 tiles): ({(x, y): hash} of
    the drawn cells by their place from the drawing's origin, the rows in view from the origin
    on), found from the two rows of track of 31 cells two rows apart with nothing between them.
    None until the window shows them."""
    r = s.driver("wait", EDIT, "exe=quil.exe", "timeout=30000", "tiles", "w=32", "h=16")
    drawn = {(int(t["col"]), int(t["row"])): int(t["hash"]) for t in r.all("tile")}
    for col, row in sorted(drawn, key=lambda c: (c[1], c[0])):
        if any((col + i, y) in drawn for i in (-1, 31) for y in (row, row + 2)):
            continue
        if all((col + i, row) in drawn and (col + i, row + 2) in drawn and
               (col + i, row + 1) not in drawn for i in range(31)):
            cells = {(c - col, r - row): h for (c, r), h in drawn.items()}
            return cells, int(r.first("tiles")["rows"]) - row
    return None


def without_moving(cells):
    """The cells' looks, those that may change with time only as drawn (None)."""
    return {c: (None if c in MAY_MOVE else h) for c, h in cells.items()}


def check_drawing(s, what):
    """With the cursor on the empty cell (15, 3) of the drawing: rows 0 and 2 are track from x 0 to
    30 and row 1 is empty, the symbols at (5, 4) and (30, 4) and the label's two cells show and
    differ from every track cell, other cells of row 4 are empty. The hashes of these cells (of the
    random symbol's, only that it is drawn)."""
    s.driver(*go_to(ORIGIN[0] + 15, ORIGIN[1] + 3))
    seen = steady_for("drawing", lambda: drawing_in_view(s),
                      key=lambda look: (without_moving(look[0]), look[1]))
    if not seen:
        r = s.driver("wait", EDIT, "exe=quil.exe", "timeout=30000", "tiles", "w=32", "h=16")
        size = r.first("tiles")
        drawn = {(int(t["col"]), int(t["row"])) for t in r.all("tile")}
        rows = ["".join("#" if (c, y) in drawn else "." for c in range(int(size["cols"])))
                for y in range(int(size["rows"]))]
        expect(False, f"{what}: the edit window shows the drawing's track rows:\n" + "\n".join(rows))
    cells, rows = seen
    expect(rows >= 5, f"{what}: the drawing's rows are in view ({rows})")
    track = [(x, y) for y in (0, 2) for x in range(31)]
    symbols = [(5, 4), (30, 4), LABEL, (LABEL[0] + 1, LABEL[1])]
    track_looks = {cells[c] for c in track}
    expect(all(c in cells and cells[c] not in track_looks for c in symbols),
           f"{what}: the symbols and the label show: {[cells.get(c) for c in symbols]}")
    empty = [(x, 1) for x in range(31)] + [(x, 4) for x in (0, 10, 25)]
    expect(not [c for c in empty if c in cells], f"{what}: empty cells stay empty {sorted(cells)}")
    return without_moving({c: cells[c] for c in track + symbols})


def check_texts(s, what):
    """The info-text dialog (command 309) at the cells of both info texts and the label dialog
    (command 308, key Space) at the label's first cell show the script's texts (the cursor goes to
    each cell through the go-to dialog)."""
    def info(x, y):
        return [*go_to(ORIGIN[0] + x, ORIGIN[1] + y), "wait", STATUS, "exe=quil.exe", "command",
                "id=309", *on_dialog(18760, "dump", "key", "vk=ESCAPE", "gone", "timeout=20000")]

    steps = [*info(*FILE_NOTE_CELL), *info(*NOTE_CELL),
             *go_to(ORIGIN[0] + LABEL[0], ORIGIN[1] + LABEL[1]), "wait", STATUS, "exe=quil.exe",
             "command", "id=308",
             *on_dialog(18520, "dump", "key", "vk=ESCAPE", "gone", "timeout=20000")]
    shown = [c["text"] for c in s.driver(*steps, timeout=120).all("control", id="140")]
    expect(shown == [FILE_NOTE, NOTE, "Imported"], f"{what}: the info texts and the label: {shown}")


def mark_block(s, x1, y1, x2, y2):
    """The block's corners at the cursor (commands 505 and 506 of the context menu, which switch
    the marking on): keys typed at once after a dialog closes may reach the window before it has
    the keyboard back."""
    corner = ["wait", STATUS, "exe=quil.exe", "command"]
    s.driver(*go_to(x1, y1), *corner, "id=505", *go_to(x2, y2), *corner, "id=506")


def text_exports(s, work):
    """The text table in each encoding: UTF-16 and the separator set through command 394, the
    program's own form (UTF-16 under this system) the same bytes, plain text through the options
    button the same text without a mark."""
    s.driver("wait", STATUS, "exe=quil.exe", "command", "id=394",
             *text_options("click", "id=401", "settext", "id=140", "text=59", "click", "id=1",
                           "gone", "timeout=20000"))
    wide = export_text(s, os.path.join(work, "wide.dat"))
    expect(wide[:2] == b"\xff\xfe", f"UTF-16 begins with its mark: {wide[:8]!r}")
    text = wide[2:].decode("utf-16-le")
    # The overview of the drawing: the network's name and its width of 31 cells.
    pieces = lang_text(11452).split("%u")
    expect(lang_text(11443).replace("%s", "").strip() in text and "imported" in text,
           f"the overview's first line: {text[:120]!r}")
    expect(f"{pieces[2]}31{pieces[3]}" in text, f"the width of the drawing: {text[:600]!r}")

    r = s.driver("wait", STATUS, "exe=quil.exe", "command", "id=394", *text_options("dump"))
    expect(r.control(401).get("check") == "1" and r.control(140)["text"] == "59",
           f"dialog 101 shows what was set: {r.text}")
    s.driver(*text_options("click", "id=400", "click", "id=1", "gone", "timeout=20000"))
    own = export_text(s, os.path.join(work, "own.dat"))
    expect(own == wide, f"the program's own form is UTF-16 here: {own[:8]!r}")

    # The options button: the separator set through 394 is shown; plain text chosen there.
    command(s, 261)
    r = s.driver(*on_dialog(11260, "click", f"id={OPTIONS_BUTTON}"), *text_options("dump"))
    expect(r.control(140)["text"] == "59" and r.control(400).get("check") == "1",
           f"dialog 101 from the options button shows the options: {r.text}")
    s.driver(*text_options("click", "id=402", "click", "id=1", "gone", "timeout=20000"))
    narrow = os.path.join(work, "narrow.dat")
    file_dialog(s, 11260, narrow)
    wait_for_file(narrow)
    with open(narrow, "rb") as f:
        plain = f.read()
    expect(plain[:2] != b"\xff\xfe" and b"\0" not in plain, f"plain text: {plain[:8]!r}")
    expect(plain == text.encode("cp1252", "replace"),
           "the plain text table says what the UTF-16 one says")


def block_picture(s, work):
    """A marked block of 10 x 5 cells in monochrome at scale 2 (two cells a pixel, both chosen
    through the options button): its rows 0 and 2 are track, the symbol at (5, 4) is in the
    block's first square of row 4; No to question 221 keeps the file."""
    mark_block(s, 20004, 20000, 20013, 20004)
    block = os.path.join(work, "block.pcx")
    command(s, 262)
    s.driver(*on_dialog(11281, "click", f"id={OPTIONS_BUTTON}"),
             *on_dialog(11290, "click", "id=400", "click", "id=411", "click", "id=1", "gone",
                        "timeout=20000"))
    file_dialog(s, 11281, block)
    wait_for_file(block)
    p = pixels(block)
    size = (1 + max(x for x, _ in p), 1 + max(y for _, y in p))
    expect(size == (5, 3), f"the block's picture at scale 2: {size}")
    drawn, background = p[(0, 0)], p[(1, 2)]
    expect(drawn != background, "the drawing and the background differ")
    rows = [[p[(x, y)] for x in range(5)] for y in range(3)]
    expect(rows == [[drawn] * 5, [drawn] * 5, [drawn] + [background] * 4],
           f"the block's squares: {rows}")

    before = os.stat(block)
    command(s, 262)
    s.driver(*on_dialog(11281, "settext", "id=1152", f"text={wine_path(block)}", "click", "id=1",
                        "gone", "timeout=20000"))
    question = f"{lang_text(8010)} {lang_text(8040)}221"
    r = s.driver("wait", "class=#32770", "exe=quil.exe", f"title={question}", "timeout=30000",
                 "dump")
    expect(any(lang_text(11023).lstrip("#1") in c.get("text", "") for c in r.all("control")),
           f"question 221 asks to replace: {r.text}")
    # The options dialog opened next shows that the command has ended.
    s.driver("wait", "class=#32770", "exe=quil.exe", f"title={question}", "click", "id=7", "gone",
             "timeout=20000", "wait", STATUS, "exe=quil.exe", "command", "id=393",
             *on_dialog(11290, "click", "id=2", "gone", "timeout=20000"))
    after = os.stat(block)
    expect((after.st_ino, after.st_mtime_ns, after.st_size) ==
           (before.st_ino, before.st_mtime_ns, before.st_size), "No keeps the old picture")
    expect(not [f for f in os.listdir(work) if f.lower().startswith("block") and f != "block.pcx"],
           f"nothing beside the picture: {os.listdir(work)}")


def options_after_restart(s, work):
    """The option file holds both exports' options; a new start shows them in dialogs 101 and
    100."""
    values = settings(os.path.join(os.path.dirname(QUIL), "quil.ini"))
    expect(values.get("Stat_Sep") == '";"' and values.get("Stat_Opt") == "47FF",
           f"the text table's options written: {values.get('Stat_Sep')} {values.get('Stat_Opt')}")
    h = s.start_host(QUIL, "/Q", "/N", "/LE")
    s.driver("wait", EDIT, "exe=quil.exe", "timeout=30000")
    r = s.driver("wait", STATUS, "exe=quil.exe", "command", "id=394", *text_options("dump"))
    expect(r.control(402).get("check") == "1" and r.control(401).get("check") == "0",
           f"plain text is back: {r.text}")
    expect(r.control(140)["text"] == "59", f"the separator is back: {r.control(140)}")
    r = s.driver(*text_options("click", "id=2", "gone", "timeout=20000"),
                 "wait", STATUS, "exe=quil.exe", "command", "id=393", *on_dialog(11290, "dump"))
    expect(r.control(400).get("check") == "1" and r.control(411).get("check") == "1",
           f"monochrome at scale 2 is back: {r.text}")
    s.driver(*on_dialog(11290, "click", "id=2", "gone", "timeout=20000"))
    owners_table(s, work)
    command(s, 266)
    close_with_exit_message(s, "quil.exe", h)


def owners_table(s, work):
    """The text table (plain text, every kind with info texts, as set before the restart) of a
    generated network with a record of every kind: each owner's heading once and in the writers'
    order, each record under its own heading, the info texts of the depot slot and the TP element
    in their tables."""
    net = copy_fixture("owners.nt3", os.path.join(work, "owners.nt3"))
    command(s, 257)
    file_dialog(s, 11200, net)
    # The train's vehicles take their flags from the program's vehicle file, which the load notes.
    note = f"title={lang_text(8020)} {lang_text(8040)}104"
    s.driver("wait", "class=#32770", "exe=quil.exe", note, "timeout=30000", "key", "vk=ENTER",
             "gone", "timeout=20000",
             "wait", STATUS, "exe=quil.exe", "title~=owners.nt3", "timeout=30000")
    text = export_text(s, os.path.join(work, "owners.dat")).decode("cp1252")

    def heading(text_id, value=None):
        t = lang_text(text_id).strip()
        return t if value is None else t.replace("%s", value).replace("%u", value)

    tables = [(heading(11443, "owners.nt3"), "Levels"),
              (heading(12100, "3"), "Bus42"),
              (heading(7100), "Nordhafen"),
              (heading(19280) + " 1", "S1"),
              (heading(9000), "Halt Nord"),
              (heading(9600, "1"), "East yard"),
              (heading(15000, "2"), lang_text(15041) + "2"),
              (heading(15680, "1"), heading(15640)),
              (heading(14000), "Timed"),
              (heading(14001), "V1")]
    places = [text.find(h) for h, _ in tables]
    expect(all(p >= 0 for p in places), f"every owner's heading: {places} in {text!r}")
    expect(places == sorted(places), f"the headings in the writers' order: {places}")
    for i, (h, record) in enumerate(tables):
        expect(text.count(h) == 1, f"one heading {h!r}")
        end = places[i + 1] if i + 1 < len(tables) else len(text)
        expect(record in text[places[i]:end], f"{record!r} under {h!r}: {text[places[i]:end]!r}")
    for note, owner in (("Depot gate", 2), ("Halt note", 4)):
        expect(places[owner] < text.find(note) < places[owner + 1],
               f"the info text {note!r} in its table")


def test():
    with GuiSession("script_import") as s:
        work = os.path.join(s.dir, "nets")
        os.makedirs(work)
        net = os.path.join(work, "start.nt3")
        copy_fixture("small.nt3", net)
        script = os.path.join(work, "draw.qna")
        with open(script, "w", newline="\r\n") as f:
            f.write(SCRIPT)
        with open(os.path.join(work, "note.txt"), "wb") as f:
            f.write(("\ufeff" + FILE_NOTE).encode("utf-16-le"))
        h = s.start_host(QUIL, "/Q", "/STOP", "/LE", wine_path(net))
        confirm_open_dialog(s, "quil.exe", wine_path(net))
        s.driver("wait", STATUS, "exe=quil.exe", "title~=start.nt3", "timeout=30000")
        # A new, empty network: its simulation parameters are left as they are, and its clock,
        # which a new network starts, is stopped (command 384), so that every export of it shows
        # the same time.
        command(s, 256)
        s.driver("wait", STATUS, "exe=quil.exe", f"title~={lang_text(11060)}", "timeout=30000",
                 *on_dialog(18479, "key", "vk=ESCAPE", "gone", "timeout=20000"),
                 "wait", STATUS, "exe=quil.exe", "command", "id=384")

        command(s, 260)
        file_dialog(s, 11740, script)
        # The first faulty line (7: WIDTH 0) opens dialog 110; its ignore button silences the
        # second one (8: LINEMODE zz).
        title = f"{lang_text(8000)} {lang_text(8040)}701"  # an error
        r = s.driver("wait", "class=#32770", "exe=quil.exe", f"title={title}", "timeout=30000", "dump")
        texts = " ".join(c.get("text", "") for c in r.all("control"))
        expect(f"{lang_text(23101)} 7:" in texts and "WIDTH" in texts, f"dialog 110 shows: {texts}")
        expect(lang_text(23015) in texts, f"the fault text: {texts}")
        s.driver("wait", "class=#32770", "exe=quil.exe", f"title={title}", "click", "id=121", "gone",
                 "timeout=20000")
        again = s.driver("wait", "class=#32770", "exe=quil.exe", f"title={title}", "timeout=2500", ok=False)
        expect(again.rc != 0, "the later faulty line asked nothing")

        # The drawing in the edit window, its label and info texts.
        shown = check_drawing(s, "imported")
        check_texts(s, "imported")

        # The drawing, as the picture export in 8 bits (chosen through command 393) shows it:
        # rows 0 and 2 are track from x 0 to 30, row 1 is empty; symbols at (30, 4), (5, 4);
        # each pixel in the colour of its class.
        s.driver("wait", STATUS, "exe=quil.exe", "command", "id=393",
                 *on_dialog(11290, "click", "id=402", "click", "id=1", "gone", "timeout=20000"))
        first = os.path.join(work, "first.pcx")
        export_picture(s, first)
        p = pixels(first)
        width = 1 + max(x for x, _ in p)
        height = 1 + max(y for _, y in p)
        expect((width, height) == (31, 5), f"picture size {width} x {height}")
        background, track = CLASS_RGB[133], CLASS_RGB[98]
        for x in range(31):
            expect(p[(x, 0)] == track and p[(x, 2)] == track and p[(x, 1)] == background,
                   f"column {x}: {p[(x, 0)]} {p[(x, 1)]} {p[(x, 2)]}")
        expect(p[(30, 4)] == CLASS_RGB[91] and p[(5, 4)] == CLASS_RGB[93],
               f"the symbols in their classes' colours: {p[(30, 4)]} {p[(5, 4)]}")

        # Saved, reopened and exported again: the same picture.
        saved = os.path.join(work, "imported.nt3")
        command(s, 259)
        file_dialog(s, 11220, saved)
        wait_for_file(saved)
        s.driver("wait", STATUS, "exe=quil.exe", "title~=imported.nt3", "timeout=30000")
        command(s, 257)
        file_dialog(s, 11200, saved)
        s.driver("wait", STATUS, "exe=quil.exe", "title~=imported.nt3", "timeout=30000")
        runs = [r[:4] for r in label_runs(saved)]
        expect(runs == [(ORIGIN[0] + LABEL[0], ORIGIN[1] + LABEL[1], 0, "Imported")],
               f"the label is saved: {runs}")
        expect(check_drawing(s, "reopened") == shown, "the reopened network shows the same cells")
        check_texts(s, "reopened")
        second = os.path.join(work, "second.pcx")
        export_picture(s, second)
        with open(first, "rb") as a, open(second, "rb") as b:
            expect(a.read() == b.read(), "the reopened network gives the same picture")

        text_exports(s, work)
        block_picture(s, work)
        exit_after_question(s, "quil.exe", h)
        options_after_restart(s, work)


if __name__ == "__main__":
    sys.exit(run(test))
