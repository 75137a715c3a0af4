#!/usr/bin/env python3
"""The user graphic-file lists and the background picture in the program: opening a network whose
symbol files are missing reports the first (287) and "do not report again" silences the second;
command 480 names a generated .uzg for page 1 and its symbol shows in the cell at once; command 481
shows the vehicle file a train uses locked (both buttons off); command 389 places a bitmap
ImageMagick wrote (the boxes, disabled before, readable; keep-aspect couples the size), Ctrl+H and
pane 38 hide and show it; saved and opened again, the lists are kept and the symbol and the
picture show again; a 16-bit bitmap gives 627."""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import DATA_DIR, GuiSession, expect, lang_text, run, wine_path  # noqa: E402
from programlib import QUIL, confirm_open_dialog, exit_after_question  # noqa: E402
from draw_loop_gui import decompress  # noqa: E402
from netfile_commands_gui import command, wait_for_file  # noqa: E402
from views_gui import EDIT, STATUS, region, steady_for, view_origin, wait_for  # noqa: E402
from caption_fit_gui import caption_ink, halfway  # noqa: E402

SYMBOL_CELL = (104, 105)  # shows symbol 1 of user page 1
PICTURE = (100, 106)      # the background picture's corner: below the track, clear of the symbol
PROBE = (102, 107)        # an empty cell the picture covers
PANE_38 = (783, 40)       # the background indicator of the status window


def report_title(number):
    return f"{lang_text(8020)} {lang_text(8040)}{number}"


def no_report(s):
    titles = [w.get("title") for w in s.driver("list").all("window") if w.get("exe") == "quil.exe"]
    return report_title(287) not in titles


def dialog(s, title, *steps):
    return s.driver("wait", "class=#32770", "exe=quil.exe", f"title={title}", "timeout=30000", *steps)


def choose_picture(s, path):
    """Dialog 118: "choose a file" and the file dialog's name; back in dialog 118."""
    dialog(s, lang_text(11820), "click", "id=120", "gone", "timeout=20000")
    dialog(s, lang_text(11840), "settext", "id=1152", f"text={wine_path(path)}", "click", "id=1", "gone",
           "timeout=20000")


def background(s, work, probe):
    """Command 389 loads the ImageMagick bitmap (23 x 9 pixels): placed below the track, keep-aspect
    couples height to width; the picture shows behind the grid, Ctrl with the letter at position 14
    of text 921 hides it, pane 38 shows it again."""
    empty = probe()
    command(s, 389)
    # without a picture its boxes are disabled, their captions readable: in the colour halfway
    # between the dialog's text colour (black) and its background
    dlg = ("class=#32770", "exe=quil.exe", f"title={lang_text(11820)}", "timeout=30000")
    for box in (470, 471):
        back, ink = caption_ink(s, dlg, box)
        expect(int(ink["count"]) > 50 and int(ink["most"]) == halfway(0, back),
               f"the disabled box {box} on {back:06x}: {ink}")
    choose_picture(s, os.path.join(work, "im40.bmp"))
    r = dialog(s, lang_text(11820), "dump")
    expect(r.control(471)["check"] == "1", "a chosen picture is shown")
    dialog(s, lang_text(11820), "click", "id=470", "settext", "id=141", f"text={PICTURE[0]}",
           "settext", "id=142", f"text={PICTURE[1]}", "mouse", "id=143", "x=4", "y=4")
    # the width field couples while it has the focus (the click is posted: wait for it)
    focused = wait_for("focus", lambda: dialog(s, lang_text(11820), "dump").first("focus").get("id") == "143")
    expect(focused, "a click gives the width field the focus")
    dialog(s, lang_text(11820), "settext", "id=143", "text=46")
    r = dialog(s, lang_text(11820), "dump")
    expect(r.control(144)["text"] == "18", f"keep-aspect: 46 x 9 / 23 = 18, not {r.control(144)}")
    dialog(s, lang_text(11820), "click", "id=1", "gone", "timeout=20000")
    shown = steady_for("picture", lambda: (lambda c: c if c != empty else None)(probe()))
    expect(shown, f"the picture shows behind the grid: {probe()} {empty}")
    s.driver("wait", EDIT, "exe=quil.exe", "input", f"vk={lang_text(921)[14]}", "mods=ctrl")
    expect(wait_for("hidden", lambda: probe() == empty), "Ctrl+H hides the picture")
    s.driver("wait", STATUS, "exe=quil.exe", "mouse", f"x={PANE_38[0]}", f"y={PANE_38[1]}")
    expect(wait_for("shown", lambda: probe() == shown), "pane 38 shows it again")
    return empty, shown


def lists_in(path):
    """The general section's file names as the saved file holds them (UTF-16 texts)."""
    with open(path, "rb") as f:
        data = f.read()
    return decompress(data[data.index(b"\x1a") + 7:])


def test():
    with GuiSession("userfiles") as s:
        work = os.path.join(s.dir, "nets")
        os.makedirs(work)
        net = os.path.join(work, "net.nt3")
        shutil.copy2(os.path.join(DATA_DIR, "netfixtures", "gui_userfiles.nt3"), net)
        shutil.copy2(os.path.join(DATA_DIR, "vehicle_tests", "user1.nfz"), work)
        # the user symbol file of the fixture generator (one colour) under a name of its own
        shutil.copy2(os.path.join(DATA_DIR, "netfixtures", "a.uzg"), os.path.join(work, "gen.uzg"))
        for bmp in ("im40.bmp", "gen_16.bmp"):
            shutil.copy2(os.path.join(DATA_DIR, "bitmap_tests", bmp), work)

        h = s.start_host(QUIL, "/Q", "/STOP", "/LE", wine_path(net))
        confirm_open_dialog(s, "quil.exe", wine_path(net))
        # a.uzg (entry 1) is missing: report 287; "do not report again" keeps b.uzg's silent
        r = s.driver("wait", "class=#32770", "exe=quil.exe", f"title={report_title(287)}",
                     "timeout=30000", "dump")
        expect(r.control(190)["text"] == '"a.uzg"', f"the missing file {r.control(190)}")
        expect(r.control(191)["text"] == lang_text(11125), f"what is wrong {r.control(191)}")
        s.driver("wait", "class=#32770", "exe=quil.exe", f"title={report_title(287)}", "click", "id=120",
                 "gone", "timeout=20000")
        s.driver("wait", EDIT, "exe=quil.exe", "title~=net.nt3", "timeout=30000")
        seen = wait_for("origin", lambda: view_origin(s))
        expect(seen, "the edit window shows the track of the file")
        ox, oy = seen[0], seen[1]
        cell = lambda: region(s, EDIT, 32 * (SYMBOL_CELL[0] - ox), 16 * (SYMBOL_CELL[1] - oy), 32, 16)
        probe = lambda: region(s, EDIT, 32 * (PROBE[0] - ox), 16 * (PROBE[1] - oy), 32, 16)
        expect(PROBE[1] - oy < seen[3], f"the probe cell lies in the view {seen}")
        before = cell()
        expect(before[0] > 1, f"the default symbol of page 1 shows its marks {before}")

        # Command 480: entry 1 names gen.uzg; OK loads it and the cell shows its one colour.
        command(s, 480)
        r = s.driver("wait", "class=#32770", "exe=quil.exe", f"title={lang_text(11640)}", "timeout=30000",
                     "dump")
        expect(no_report(s), "b.uzg was not reported")
        expect(r.control(120)["enabled"] == "1" and r.control(121)["enabled"] == "1",
               "entry 1 named: both buttons on")
        s.driver("wait", "class=#32770", "exe=quil.exe", f"title={lang_text(11640)}", "click", "id=120",
                 "gone", "timeout=20000")
        s.driver("wait", "class=#32770", "exe=quil.exe", f"title={lang_text(11660)}", "timeout=30000",
                 "settext", "id=1152", f"text={wine_path(os.path.join(work, 'gen.uzg'))}", "click", "id=1",
                 "gone", "timeout=20000")
        s.driver("wait", "class=#32770", "exe=quil.exe", f"title={lang_text(11640)}", "timeout=30000",
                 "click", "id=1", "gone", "timeout=20000")
        after = steady_for("symbol", lambda: (lambda c: c if c[0] == 1 else None)(cell()))
        expect(after, f"the cell shows the new symbol in one colour: {cell()}")
        expect(no_report(s), "no report after OK")

        # Command 481: the train's file is in use: its row (the first, selected) is locked.
        command(s, 481)
        r = s.driver("wait", "class=#32770", "exe=quil.exe", f"title={lang_text(11720)}", "timeout=30000",
                     "dump")
        expect(r.control(120)["enabled"] == "0" and r.control(121)["enabled"] == "0",
               f"entry 1 in use: both buttons off {r.control(120)} {r.control(121)}")
        expect(r.control(199)["text"] == lang_text(11731), "the note on files in use")
        s.driver("wait", "class=#32770", "exe=quil.exe", f"title={lang_text(11720)}", "click", "id=2",
                 "gone", "timeout=20000")

        empty, picture = background(s, work, probe)

        # Saved and opened again: the lists are in the file and the symbol shows again.
        command(s, 258)
        wait_for_file(s, os.path.join(work, "net.000.nt2"))
        wait_for_file(s, net)
        body = lists_in(net)
        for name in ("gen.uzg", "b.uzg", "user1.nfz"):
            expect(name.encode("utf-16-le") + b"\x00\x00" in body, f"{name} saved")
        expect("a.uzg".encode("utf-16-le") not in body, "a.uzg replaced")
        command(s, 257)
        s.driver("wait", "class=#32770", "exe=quil.exe", f"title={lang_text(11200)}", "timeout=30000",
                 "settext", "id=1152", f"text={wine_path(net)}", "click", "id=1", "gone", "timeout=20000")
        s.driver("wait", EDIT, "exe=quil.exe", "title~=net.nt3", "timeout=30000")
        again = wait_for("origin", lambda: view_origin(s))
        expect(again, "the reopened network shows its track")
        ox, oy = again[0], again[1]
        shown = wait_for("symbol", lambda: (lambda c: c if c == after else None)(cell()))
        expect(shown, f"reopened: the cell shows the symbol of gen.uzg {cell()} {after}")
        expect(no_report(s), "reports stay off for the run")
        expect(wait_for("picture", lambda: probe() == picture), f"reopened: the picture shows {probe()}")

        # A 16-bit bitmap is not supported: 627, and the picture is gone.
        command(s, 389)
        choose_picture(s, os.path.join(work, "gen_16.bmp"))
        dialog(s, report_title(627), "click", "id=1", "gone", "timeout=20000")
        dialog(s, lang_text(11820), "click", "id=8", "gone", "timeout=20000")
        expect(wait_for("no picture", lambda: probe() == empty), "the 16-bit file shows no picture")
        exit_after_question(s, "quil.exe", h)


if __name__ == "__main__":
    sys.exit(run(test))
