#!/usr/bin/env python3
"""The drawing-script import in the program: a generated script with every keyword through command
260 (its file dialog, a faulty line answered with the ignore button, a later faulty line then
silent) into a new network; the picture export (command 262) shows the drawn tracks and symbols
where the script put them; the network is saved, reopened and exported again to the same
picture. Then the exports of that network: the text table (command 261) in each of its three
encodings, its options set through command 394 and through the file dialog's options button; the
picture of a marked block at the scale chosen through the options button; No to the question
before replacing a picture (221) keeping the old file; after a restart both exports' options are
shown again."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, lang_text, run, wine_path  # noqa: E402
from programlib import QUIL, close_with_exit_message, confirm_open_dialog, copy_fixture  # noqa: E402
from programlib import exit_after_question, settings  # noqa: E402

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
INFOTEXTFILE note.txt
SETPOSREL -10,0,0
TEXT Imported
SETPOSABS 5,4,0
SYMBOL I 0
SYMBOL D 51201
END
"""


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


def mark_block(s, x1, y1, x2, y2):
    """Ctrl+K B at the first corner, Ctrl+K K at the second."""
    keys = ["wait", EDIT, "exe=quil.exe", "timeout=30000", "input", "vk=K", "mods=ctrl", "input"]
    s.driver(*go_to(x1, y1), *keys, "vk=B", *go_to(x2, y2), *keys, "vk=K")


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
    """A marked block of 10 x 5 cells at scale 2 (two cells a pixel, chosen through the options
    button): its rows 0 and 2 are track, the symbol at (5, 4) is in the block's first square of
    row 4; No to question 221 keeps the file."""
    mark_block(s, 20004, 20000, 20013, 20004)
    block = os.path.join(work, "block.pcx")
    command(s, 262)
    s.driver(*on_dialog(11281, "click", f"id={OPTIONS_BUTTON}"),
             *on_dialog(11290, "click", "id=411", "click", "id=1", "gone", "timeout=20000"))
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


def options_after_restart(s):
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
    expect(r.control(411).get("check") == "1", f"scale 2 is back: {r.text}")
    s.driver(*on_dialog(11290, "click", "id=2", "gone", "timeout=20000"))
    command(s, 266)
    close_with_exit_message(s, "quil.exe", h)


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
            f.write("\ufeffa note from a file".encode("utf-16-le"))
        h = s.start_host(QUIL, "/Q", "/STOP", "/LE", wine_path(net))
        confirm_open_dialog(s, "quil.exe", wine_path(net))
        s.driver("wait", STATUS, "exe=quil.exe", "title~=start.nt3", "timeout=30000")
        command(s, 256)  # a new, empty network
        s.driver("wait", STATUS, "exe=quil.exe", f"title~={lang_text(11060)}", "timeout=30000")

        command(s, 260)
        file_dialog(s, 11740, script)
        # The first faulty line (7: WIDTH 0) opens dialog 110; its ignore button silences the
        # second one (8: LINEMODE zz).
        title = f"{lang_text(8020)} {lang_text(8040)}701"
        r = s.driver("wait", "class=#32770", "exe=quil.exe", f"title={title}", "timeout=30000", "dump")
        texts = " ".join(c.get("text", "") for c in r.all("control"))
        expect(f"{lang_text(23101)} 7:" in texts and "WIDTH" in texts, f"dialog 110 shows: {texts}")
        expect(lang_text(23015) in texts, f"the fault text: {texts}")
        s.driver("wait", "class=#32770", "exe=quil.exe", f"title={title}", "click", "id=121", "gone",
                 "timeout=20000")
        again = s.driver("wait", "class=#32770", "exe=quil.exe", f"title={title}", "timeout=2500", ok=False)
        expect(again.rc != 0, "the later faulty line asked nothing")

        # The drawing, as the picture export shows it: rows 0 and 2 are track from x 0 to 30,
        # row 1 is empty; symbols at (30, 4), (5, 4).
        first = os.path.join(work, "first.pcx")
        export_picture(s, first)
        p = pixels(first)
        width = 1 + max(x for x, _ in p)
        height = 1 + max(y for _, y in p)
        expect((width, height) == (31, 5), f"picture size {width} x {height}")
        background, track = p[(0, 1)], p[(0, 0)]
        expect(background != track, "tracks differ from the background")
        for x in range(31):
            expect(p[(x, 0)] == track and p[(x, 2)] == track and p[(x, 1)] == background,
                   f"column {x}: {p[(x, 0)]} {p[(x, 1)]} {p[(x, 2)]}")
        expect(p[(30, 4)] != background and p[(5, 4)] != background, "the symbols show")

        # Saved, reopened and exported again: the same picture.
        saved = os.path.join(work, "imported.nt3")
        command(s, 259)
        file_dialog(s, 11220, saved)
        wait_for_file(saved)
        s.driver("wait", STATUS, "exe=quil.exe", "title~=imported.nt3", "timeout=30000")
        command(s, 257)
        file_dialog(s, 11200, saved)
        s.driver("wait", STATUS, "exe=quil.exe", "title~=imported.nt3", "timeout=30000")
        second = os.path.join(work, "second.pcx")
        export_picture(s, second)
        with open(first, "rb") as a, open(second, "rb") as b:
            expect(a.read() == b.read(), "the reopened network gives the same picture")

        text_exports(s, work)
        block_picture(s, work)
        exit_after_question(s, "quil.exe", h)
        options_after_restart(s)


if __name__ == "__main__":
    sys.exit(run(test))
