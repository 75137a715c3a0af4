#!/usr/bin/env python3
"""A save never costs the network file. The program is killed while it saves a large network (as
soon as the temporary file appears): the network's own name still holds the old file, whole, and
the next run saves over what the killed one left. A save that cannot copy the old file to the first
backup (a folder holds the copy's temporary name) asks question 232; No, three times with real keys,
leaves the file and all three backups byte for byte; autosave asks it too, at each interval: No
keeps everything, Yes saves without a backup. A read-only network file is never replaced: Save asks
question 232 (no backup possible), Yes shows message 242, and the file stays as it was. A read-only
first backup cannot move up: three saves by hand and three autosaves each ask question 232, and No
keeps the network file and its three backups byte for byte."""
import os
import stat
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, lang_text, run, wine_path  # noqa: E402
from programlib import QUIL, exit_after_question  # noqa: E402

STATUS = "class=KORV_R27K32_384_Status"
EDIT = "class=KORV_R27K32_384_Edit"
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "netfixture",
                        "make_fixtures.py")
TRAINS = 5000  # a network whose save takes long enough to be caught while it writes


def read(path):
    with open(path, "rb") as f:
        return f.read()


def open_network(s, path):
    """The program without a network; the network opened through the open command."""
    h = s.start_host(QUIL, "/Q", "/N", "/STOP", "/LE")
    s.driver("wait", STATUS, "exe=quil.exe", "timeout=30000", "command", "id=257")
    s.driver("wait", "class=#32770", "exe=quil.exe", f"title={lang_text(11200)}", "timeout=30000", "settext",
             "id=1152", f"text={wine_path(path)}", "click", "id=1", "gone", "timeout=20000")
    s.driver("wait", STATUS, "exe=quil.exe", f"title~={os.path.basename(path)}", "timeout=120000")
    return h


def killed_while_saving(s, work, net, original):
    temp = net + ".~tmp"
    h = open_network(s, net)
    proc = s.hosts[h][0]
    seen = {}

    def watch():
        end = time.time() + 60
        while time.time() < end:
            if os.path.exists(temp):
                proc.kill()  # as a crash or a power cut would end it
                seen["temp"] = True
                return
            time.sleep(0.0005)

    watcher = threading.Thread(target=watch)
    watcher.start()
    s.driver("wait", STATUS, "exe=quil.exe", "command", "id=258")  # File > Save
    watcher.join()
    expect(seen.get("temp"), "the save wrote no temporary file")
    proc.wait(timeout=30)
    names = sorted(os.listdir(work))
    expect(os.path.exists(temp), f"the kill came after the save had ended: {names}")
    expect(os.path.exists(net), f"the network's own name is gone after the kill: {names}")
    expect(read(net) == original, f"the network file is not the old one, whole: {names}")
    expect(not os.path.exists(os.path.join(work, "net.000.nt2")),
           f"the backups were rotated before the new file was whole: {names}")
    return names


def save_then_read_only(s, work, net, original):
    h = open_network(s, net)
    # The next save writes over the temporary file the killed run left.
    s.driver("wait", STATUS, "exe=quil.exe", "command", "id=258")
    backup = os.path.join(work, "net.000.nt2")
    end = time.time() + 60
    while time.time() < end and not (os.path.exists(backup) and not os.path.exists(net + ".~tmp")):
        time.sleep(0.05)
    expect(os.path.exists(backup) and read(backup) == original, "the old file became the first backup")
    expect(not os.path.exists(net + ".~tmp"), "a temporary file is left")
    saved = read(net)
    expect(saved.find(b"\x1a") > 0, "the saved file is a network file")
    copy_refused_three_times(s, work, net, saved)

    # Read-only: question 232, Yes, then message 242; the file stays, read-only.
    os.chmod(net, stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)
    s.driver("wait", STATUS, "exe=quil.exe", "command", "id=258")
    question = f"{lang_text(8010)} {lang_text(8040)}232"
    s.driver("wait", "class=#32770", "exe=quil.exe", f"title={question}", "timeout=30000", "click", "id=6",
             "gone", "timeout=20000")
    error = f"{lang_text(8000)} {lang_text(8040)}242"
    r = s.driver("wait", "class=#32770", "exe=quil.exe", f"title={error}", "timeout=60000", "dump")
    texts = " ".join(c.get("text", "") for c in r.all("control"))
    expect(lang_text(11108) in texts, f"message 242's text: {texts!r}")
    s.driver("wait", "class=#32770", "exe=quil.exe", f"title={error}", "key", "vk=ENTER", "gone",
             "timeout=20000")
    expect(read(net) == saved, "the read-only network file was replaced")
    expect(not os.stat(net).st_mode & stat.S_IWUSR, "the network file is writable again")
    expect(not os.path.exists(net + ".~tmp"), "a temporary file is left beside the read-only file")
    expect(read(backup) == original, "the backups moved for a save that did not happen")
    exit_after_question(s, "quil.exe", h)
    os.chmod(net, stat.S_IRUSR | stat.S_IWUSR)


def answer_232(s, net, answer):
    """Question 232 (no backup can be made) comes: Space presses Yes (the default), Tab and Space No;
    returns once the program has removed its new file or moved it onto the name."""
    question = f"{lang_text(8010)} {lang_text(8040)}232"
    keys = ("input", "vk=TAB", "input", "vk=SPACE") if answer == "no" else ("input", "vk=SPACE")
    s.driver("wait", "class=#32770", "exe=quil.exe", f"title={question}", "timeout=60000", *keys, "gone",
             "timeout=20000")
    end = time.time() + 20
    while time.time() < end and os.path.exists(net + ".~tmp"):
        time.sleep(0.05)


def autosave_every_4_seconds(s):
    """General options: autosave on, also for an unchanged network, every 4 seconds of real time."""
    s.driver("wait", STATUS, "exe=quil.exe", "command", "id=390")
    s.driver("wait", "class=#32770", "exe=quil.exe", f"title={lang_text(17820)}", "timeout=30000", "click",
             "id=402", "click", "id=404", "settext", "id=144", "text=0:00:04", "input", "vk=ENTER", "gone",
             "timeout=20000")


def copy_refused_three_times(s, work, net, saved):
    """Three backups of different versions; the old file's copy cannot be made: F2, question 232,
    Tab and Space (No), three times. Every backup and the network file stay byte for byte, nothing else is
    said, and no temporary file is left."""
    for k, text in ((1, b"the version before"), (2, b"the oldest version")):
        with open(os.path.join(work, f"net.00{k}.nt2"), "wb") as f:
            f.write(text)
    names = [os.path.join(work, f"net.00{k}.nt2") for k in range(3)]
    before = [read(n) for n in names]
    blocker = os.path.join(work, "net.000.nt2.~tmp")
    os.makedirs(blocker)
    for attempt in range(3):
        s.driver("wait", EDIT, "exe=quil.exe", "timeout=30000", "input", "vk=F2")
        answer_232(s, net, "no")
        after = [read(n) if os.path.exists(n) else None for n in names]
        expect(after == before, f"save {attempt + 1} answered No changed the backups: {sorted(os.listdir(work))}")
        expect(read(net) == saved, f"save {attempt + 1} answered No changed the network file")
        expect(not os.path.exists(net + ".~tmp"), "the new file's temporary file is left")
        expect(not os.path.exists(os.path.join(work, "net.003.nt2")), "a backup moved up")
    # Nothing more was said: no box of the program is left.
    boxes = s.driver("list").all("window", exe="quil.exe", **{"class": "#32770"})
    expect(not boxes, f"a message followed question 232: {boxes}")
    os.rmdir(blocker)
    for n in names[1:]:
        os.remove(n)


def autosave_asks(s, work, net):
    """Autosave every 4 seconds of real time (General options, on also for an unchanged network; the
    simulation stands) while the old file's copy cannot be made: question 232 comes by itself; No
    (Tab, Space) keeps the file and the backups, the next interval asks again, and Yes (Space)
    saves without a backup."""
    h = open_network(s, net)
    names = [os.path.join(work, f"net.00{k}.nt2") for k in range(3)]
    for k in (1, 2):
        with open(names[k], "wb") as f:
            f.write(f"backup {k}".encode())
    before = [read(n) if os.path.exists(n) else None for n in names]
    saved = read(net)
    blocker = os.path.join(work, "net.000.nt2.~tmp")
    os.makedirs(blocker)
    autosave_every_4_seconds(s)
    for answer in ("no", "yes"):
        answer_232(s, net, answer)
        after = [read(n) if os.path.exists(n) else None for n in names]
        expect(after == before, f"autosave answered {answer} changed the backups: {sorted(os.listdir(work))}")
        expect(not os.path.exists(net + ".~tmp"), f"autosave answered {answer} left its temporary file")
        if answer == "no":
            expect(read(net) == saved, "autosave answered No changed the network file")
            mtime = os.stat(net).st_mtime_ns
    end = time.time() + 20
    while time.time() < end and os.stat(net).st_mtime_ns == mtime:
        time.sleep(0.05)
    expect(os.stat(net).st_mtime_ns != mtime, "autosave answered Yes did not save")
    expect(read(net).find(b"\x1a") > 0, "the autosaved file is a network file")
    s.hosts[h][0].kill()  # the next interval would ask again
    s.hosts[h][0].wait(timeout=30)
    os.rmdir(blocker)


def read_only_first_backup(s, work, net):
    """Three backups of different versions, the first one read-only: it cannot move up, so no backup
    can be made. F2 three times, then autosave every 4 seconds three times: question 232 each time,
    Tab and Space (No); the network file and all three backups stay byte for byte, no temporary file
    is left and nothing else is said."""
    h = open_network(s, net)
    names = [os.path.join(work, f"net.00{k}.nt2") for k in range(3)]
    for k, n in enumerate(names):
        with open(n, "wb") as f:
            f.write(f"version {k} before".encode())
    os.chmod(names[0], stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)
    files = [net] + names
    before = [read(n) for n in files]

    def answered_no(what):
        answer_232(s, net, "no")
        left = sorted(n for n in os.listdir(work) if "~" in n)
        expect(not left, f"{what} answered No left temporary files: {left}")
        after = [read(n) if os.path.exists(n) else None for n in files]
        expect(after == before, f"{what} answered No changed a file: {sorted(os.listdir(work))}")

    for attempt in range(3):
        s.driver("wait", EDIT, "exe=quil.exe", "timeout=30000", "input", "vk=F2")
        answered_no(f"save {attempt + 1}")
    boxes = s.driver("list").all("window", exe="quil.exe", **{"class": "#32770"})
    expect(not boxes, f"a message followed question 232: {boxes}")
    autosave_every_4_seconds(s)
    for attempt in range(3):
        answered_no(f"autosave {attempt + 1}")
    s.hosts[h][0].kill()  # the next interval would ask again
    s.hosts[h][0].wait(timeout=30)
    os.chmod(names[0], stat.S_IRUSR | stat.S_IWUSR)
    for n in names:
        os.remove(n)


def test():
    with GuiSession("save_kill") as s:
        work = os.path.join(s.dir, "nets")
        os.makedirs(work)
        net = os.path.join(work, "net.nt3")
        subprocess.run([sys.executable, FIXTURES, "--running-trains", str(TRAINS), net], check=True, stdout=subprocess.DEVNULL)
        original = read(net)
        killed_while_saving(s, work, net, original)
        save_then_read_only(s, work, net, original)
        autosave_asks(s, work, net)
        read_only_first_backup(s, work, net)


if __name__ == "__main__":
    sys.exit(run(test))
