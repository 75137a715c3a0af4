#!/usr/bin/env python3
"""The split question (dialog 91) under Wine, in the program's frame: a followed train is split
behind its second vehicle by a route point's command word; the dialog shows the old and the parts'
sub-numbers on its question and buttons, the button of the part that kept the old number has the
focus, the cells under both heads are drawn with the program's symbols at its top and bottom, and
the user's click (or Enter on the focused button) decides which part the selection follows on.
An edit window that follows the train goes on following the part chosen: its title names it, and
after a split by hand with the simulation stopped it does so at once, also while the following is
paused."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import BIN_DIR, GuiSession, expect, lang_text, run  # noqa: E402
from programlib import close_with_exit_message, folder_with  # noqa: E402

EXE = "split_host.exe"
CONTROL = ("wait", "title=split host", f"exe={EXE}", "visible=0", "timeout=30000")
DLG = ("wait", "class=#32770", f"exe={EXE}", f"title={lang_text(19565)}", "timeout=30000")
EDIT = ("wait", "class=KORV_R27K32_384_Edit", f"exe={EXE}", "timeout=30000")
SPLIT_DLG = ("wait", "class=#32770", f"exe={EXE}", f"title={lang_text(19561)}", "timeout=30000")


def title_naming(s, part, timeout=30):
    """The first edit window's title once it holds `part` (the train's "/<sub-number>. ")."""
    end = time.time() + timeout
    title = ""
    while time.time() < end:
        title = s.driver(*EDIT, "dump").first("title")["_"]
        if part in title:
            return title
    expect(False, f"the edit window's title names {part!r}: {title!r}")


def split(s, h, n, rear_keeps, answer, want, mark):
    s.driver(*CONTROL, "command", f"id={100 + n}")
    r = s.driver(*DLG, "dump")
    front, rear = (999, 5) if rear_keeps else (5, 999)
    expect(r.control(190)["text"] == lang_text(19566).replace("%u", "5"), f"question {r.control(190)}")
    expect(r.control(120)["text"] == lang_text(19567).replace("%u", str(front)), f"front {r.control(120)}")
    expect(r.control(121)["text"] == lang_text(19568).replace("%u", str(rear)), f"rear {r.control(121)}")
    expect(r.control(122)["text"] == lang_text(19569), f"neither {r.control(122)}")
    expect(r.first("focus")["id"] == ("121" if rear_keeps else "120"), f"focus {r.first('focus')}")
    # The cells under the heads: pictures of more than one colour left of the two labels.
    place = s.driver(*DLG, "place", "rect", "id=191", "rect", "id=192")
    origin = place.first("place")
    for label in place.all("rect"):
        left = int(label["left"]) - int(origin["clientx"])
        top = int(label["top"]) - int(origin["clienty"])
        pic = s.driver(*DLG, "region", "x=4", f"y={max(top - 8, 0)}", f"w={left - 8}", "h=28")
        expect(int(pic.first("region")["distinct"]) > 1, f"a cell picture left of {label}: {pic.text}")
    if answer == "enter":
        s.driver(*DLG, "key", "vk=ENTER", "gone")
    else:
        s.driver(*DLG, "mouse", f"id={answer}", "x=10", "y=6", "gone")
    k = str(n)
    result = s.wait_output(h, "result" + k, timeout=30)
    out = s.host_output(h)
    expect(result == "0" and out.get("trains" + k) == "2", f"split {n}: {out}")
    expect(out.get("cells" + k) == "ok", f"the grid agrees with both parts: {out}")
    expect(out.get("followed" + k) == str(want), f"answer {answer}: followed {out}")
    if want:
        expect(out.get("mark" + k) == str(mark), f"the mark goes with the part followed: {out}")


def split_by_hand(s, h):
    """The followed train split by hand (dialog 92) with the simulation stopped, after the user's
    click in the edit window paused the following: the title names the part chosen as soon as the
    split is done, read once (a paused following is not renewed by the idle step)."""
    s.driver(*CONTROL, "command", "id=105")
    title_naming(s, "/5. ")
    s.driver(*EDIT, "press", "x=40", "y=40")
    s.driver(*CONTROL, "command", "id=107")
    s.driver(*SPLIT_DLG, "settext", "id=140", "text=2", "key", "vk=ENTER", "gone")
    r = s.driver(*DLG, "dump")
    expect(r.control(120)["text"] == lang_text(19567).replace("%u", "999"), f"front {r.control(120)}")
    s.driver(*DLG, "mouse", "id=120", "x=10", "y=6", "gone")
    expect(s.wait_output(h, "result6", timeout=30) == "0", f"split by hand: {s.host_output(h)}")
    out = s.host_output(h)
    expect(out.get("trains6") == "2" and out.get("followed6") == "999", f"followed on: {out}")
    expect(out.get("running6") == "0", f"the simulation stays stopped: {out}")
    expect(out.get("mode6") == "2,2", f"the click paused the following, and it stays paused: {out}")
    title = s.driver(*EDIT, "dump").first("title")["_"]
    expect("/999. " in title and "/5. " not in title,
           f"at once after the split the title names the part followed: {title!r}")


def exit_after_questions(s, h, timeout=60):
    """Command 266 (exit): the split by hand left events in the event display (dialog 3, message
    298: go on with button 120) and changed the network (question 299: No); then the running-time
    message ends the run."""
    s.driver("wait", "class=KORV_R27K32_384_Status", f"exe={EXE}", "command", "id=266")
    answers = {f"{lang_text(8010)} {lang_text(8040)}298": "id=120",
               f"{lang_text(8010)} {lang_text(8040)}299": "id=7"}
    end = time.time() + timeout
    while time.time() < end:
        titles = [w.get("title") for w in s.driver("list").all("window") if w.get("exe") == EXE]
        if lang_text(1362) in titles:
            break
        for title, button in answers.items():
            if title in titles:
                s.driver("wait", "class=#32770", f"exe={EXE}", f"title={title}", "click", button,
                         "gone", "timeout=20000")
        time.sleep(0.3)
    return close_with_exit_message(s, EXE, h)


def test():
    with GuiSession("split") as s:
        exe = folder_with("split", os.path.join(BIN_DIR, EXE), True)
        h = s.start_host(exe, "/Q", "/N")
        s.wait_output(h, "ready", timeout=90)
        split(s, h, 1, False, 121, 999, 2)     # the rear part (the new number) followed
        split(s, h, 2, True, 122, 0, 2)        # none followed
        split(s, h, 3, True, "enter", 5, 1)    # by hand: the focused rear part, the old number
        split(s, h, 4, False, 120, 5, 2)       # the front part
        # Followed by the edit window, split with the front part (the new number) chosen.
        s.driver(*CONTROL, "command", "id=105")
        title_naming(s, "/5. ")
        s.driver(*CONTROL, "command", "id=106")
        s.driver(*DLG, "mouse", "id=120", "x=10", "y=6", "gone")
        expect(s.wait_output(h, "result5", timeout=30) == "0", f"split 5: {s.host_output(h)}")
        expect(s.host_output(h).get("followed5") == "999", f"followed on: {s.host_output(h)}")
        title = title_naming(s, "/999. ")
        expect("/5. " not in title, f"the old train is gone from the title: {title!r}")
        split_by_hand(s, h)
        out = exit_after_questions(s, h)
        expect(out.get("exit") == "0", f"the loop ended: {out}")


if __name__ == "__main__":
    sys.exit(run(test))
