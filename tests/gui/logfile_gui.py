#!/usr/bin/env python3
"""The log file in the real program: a network written by a harness (a train running east on a row
of track past the switched-off log point "Quiet" to the log point "Gate") opens stopped from the
command line, the option file naming a log folder of its own, the separator ";" and the comment
character "#". Real F11 opens "quil_00.log" there with its header and the main title names it;
started, the train entering and leaving "Gate" writes its two lines (the switched-off point none);
F11 again closes the file with its closing lines and the title no longer names it. The viewer,
opening the same network, takes "quil_01.log" (the first file kept as it was) and names itself in
the header. The files are read as the programs wrote them (UTF-16 after the mark, or narrow
text)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import DATA_DIR, GuiSession, expect, lang_text, run, wine_path  # noqa: E402
from programlib import QUIL, confirm_open_dialog, exit_after_question, folder_with  # noqa: E402
from train_file_gui import wait_for  # noqa: E402

EDIT = "class=KORV_R27K32_384_Edit"
STATUS = "class=KORV_R27K32_384_Status"
CMD_SIMULATION = 384
NAME = "logged.nt3"
LOG, VIEWER_LOG = "quil_00.log", "quil_01.log"
GATE, QUIET = (120, 110), (110, 110)


def log_lines(path):
    """The file's lines: UTF-16 after its mark, else narrow text; a last line without its end is
    left out (the program may be writing it)."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        return None
    if data.startswith(b"\xff\xfe"):
        text = data[2:len(data) - len(data) % 2].decode("utf-16-le", "replace")
    else:
        text = data.decode("cp1252", "replace")
    return text.split("\r\n")[:-1]


def main_title(s, exe):
    return s.driver("wait", STATUS, f"exe={exe}", "timeout=30000", "dump").first("title")["_"]


def f11(s, exe):
    s.driver("wait", EDIT, f"exe={exe}", "timeout=30000", "input", "vk=F11")


def start(s, exe, net):
    """The program (quil.exe or quilview.exe) in a folder of its own whose option file (quil.ini or
    quilview.ini) names the log folder, the separator and the comment character, opening the
    network stopped."""
    logs = os.path.join(s.dir, "logs")
    name = os.path.basename(exe)
    with open(os.path.join(os.path.dirname(exe), os.path.splitext(name)[0] + ".ini"), "wb") as f:
        f.write(f"\ufeff[QUIL_384]\r\nPfad_log={wine_path(logs)}\\\r\nLog_Sep=;\r\nLog_Comm=#\r\n"
                .encode("utf-16-le"))
    h = s.start_host(exe, "/Q", "/LE", "/STOP", wine_path(net))
    confirm_open_dialog(s, name, wine_path(net))
    s.driver("wait", EDIT, f"exe={name}", "title~=" + NAME, "timeout=30000")
    return h


def open_log(s, exe, log, program):
    """F11: the file is made in the log folder with its header naming the program; the title
    names it. Its lines."""
    expect(log not in main_title(s, exe), "no log named in the title before F11")
    f11(s, exe)
    s.driver("wait", STATUS, f"exe={exe}", f"title~={lang_text(8124)}{log}", "timeout=30000")
    path = os.path.join(s.dir, "logs", log)
    expect(wait_for(lambda: len(log_lines(path) or []) >= 6, 30), f"the header of {path}")
    lines = log_lines(path)
    want = ["#" + lang_text(6120),
            f"#{lang_text(6121)} {lang_text(program)} ({lang_text(804)}) {lang_text(805)}",
            "#" + lang_text(6122), f"#{lang_text(6124)} {NAME} {lang_text(6125)} ",
            f"#{lang_text(6126)} {lang_text(6127)} {lang_text(6129)} {lang_text(6128)} {lang_text(6129)}",
            "#" + lang_text(6131)]
    for i, begin in enumerate(want):
        expect(lines[i].startswith(begin), f"header line {i}: {lines[i]!r}, expected {begin!r}")
    return lines


def close_log(s, exe, log, lines):
    """F11 again: the closing lines end the file after the lines it had; the title names no log."""
    f11(s, exe)
    expect(wait_for(lambda: log not in main_title(s, exe), 30), "the title names no log after F11")
    closed = log_lines(os.path.join(s.dir, "logs", log))
    expect(closed[-2].startswith("#" + lang_text(6132)) and
           closed[-1].startswith(f"#{lang_text(6124)} {NAME} {lang_text(6125)} "),
           f"the closing lines: {closed[-3:]}")
    expect(closed[:len(lines)] == lines, "the lines before the closing lines stay")


def point_lines(lines, place):
    """The log lines written at a point, each split at the separator."""
    out = []
    for line in lines[6:]:
        fields = line.split(";")
        if len(fields) >= 11 and ";".join(fields[10:]) == place:
            out.append(fields)
    return out


def test():
    # Real keys (the window must stay in front): an X server of its own.
    with GuiSession("logfile") as s:
        work = os.path.join(s.dir, "nets")
        logs = os.path.join(s.dir, "logs")
        os.makedirs(work)
        os.makedirs(logs)
        h = s.start_host("signals_host", "--data", s.data_dir_wine, "logs", wine_path(work) + "\\", NAME)
        rc, out = s.wait_host(h, timeout=60)
        expect(rc == 0 and out.get("saved") == "0" and out.get("logpoints") == "2" and out.get("trains") == "1",
               f"harness {rc} {out}")
        net = os.path.join(work, NAME)
        q = start(s, folder_with("logfile", QUIL, True), net)
        lines = open_log(s, "quil.exe", LOG, 800)
        expect(os.listdir(logs) == [LOG], f"one log file: {os.listdir(logs)}")
        path = os.path.join(logs, LOG)

        # Started: the train enters and leaves "Gate" (each a line at its cell); "Quiet", which it
        # passed before, is switched off.
        s.driver("wait", STATUS, "exe=quil.exe", "command", f"id={CMD_SIMULATION}")
        expect(wait_for(lambda: len(point_lines(log_lines(path) or [], "Gate")) >= 2, 150),
               f"the train's lines at the gate: {log_lines(path)}")
        s.driver("wait", STATUS, "exe=quil.exe", "command", f"id={CMD_SIMULATION}")
        lines = log_lines(path)
        gate = point_lines(lines, "Gate")
        expect([g[0] for g in gate[:2]] == [lang_text(6051), lang_text(6050)],
               f"enters, then leaves: {gate}")
        for g in gate[:2]:
            expect(g[1].strip() == "0" and g[3].strip() == "" and g[6].strip() == "1",
                   f"day 0, no wait time, train 1: {g}")
            expect((int(g[7]), int(g[8]), g[9]) == (GATE[0], GATE[1], "+0"), f"at the gate's cell: {g}")
        expect(not point_lines(lines, "Quiet"), f"nothing at the switched-off point: {lines}")

        close_log(s, "quil.exe", LOG, lines)
        expect(os.listdir(logs) == [LOG], f"still one log file: {os.listdir(logs)}")
        exit_after_question(s, "quil.exe", q)
        with open(path, "rb") as f:
            kept = f.read()

        # The viewer takes the next free name, quil_00.log being kept, and names itself.
        v = start(s, folder_with("logfile-viewer", os.path.join(DATA_DIR, "quilview.exe"), True), net)
        lines = open_log(s, "quilview.exe", VIEWER_LOG, 810)
        close_log(s, "quilview.exe", VIEWER_LOG, lines)
        expect(sorted(os.listdir(logs)) == [LOG, VIEWER_LOG], f"two log files: {os.listdir(logs)}")
        with open(path, "rb") as f:
            expect(f.read() == kept, "the first log file is kept as it was")
        exit_after_question(s, "quilview.exe", v)


if __name__ == "__main__":
    sys.exit(run(test))
