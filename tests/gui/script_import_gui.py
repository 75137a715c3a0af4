#!/usr/bin/env python3
"""The drawing-script import in the program: a generated script with every keyword through command
260 (its file dialog, a faulty line answered with the ignore button, a later faulty line then
silent) into a new network; the picture export (command 262) shows the drawn tracks and symbols
where the script put them; the network is saved, reopened and exported again to the same
picture."""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import DATA_DIR, GuiSession, expect, lang_text, run, wine_path  # noqa: E402
from programlib import QUIL, close_with_exit_message, confirm_open_dialog  # noqa: E402

STATUS = "class=KORV_R27K32_384_Status"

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


def test():
    with GuiSession("script_import") as s:
        work = os.path.join(s.dir, "nets")
        os.makedirs(work)
        net = os.path.join(work, "start.nt3")
        shutil.copy2(os.path.join(DATA_DIR, "netfixtures", "small.nt3"), net)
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
        command(s, 266)
        close_with_exit_message(s, "quil.exe", h)


if __name__ == "__main__":
    sys.exit(run(test))
