#!/usr/bin/env python3
"""The split question (dialog 91) under Wine: a followed train is split behind its second vehicle
by a route point's command word; the dialog shows the old and the parts' sub-numbers on its
question and buttons, the button of the part that kept the old number has the focus, the cells
under both heads are drawn at its top and bottom, and the user's click (or Enter on the focused
button) decides which part the selection follows on."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, lang_text, run  # noqa: E402

HOST = "split_host"
EXE = "exe=split_host.exe"
DLG = ("class=#32770", EXE, "timeout=15000")


def split(s, command, mark, mode, answer, want):
    h = s.start_host(HOST, "--data", s.data_dir_wine, "split", hex(command), str(mark), str(mode))
    r = s.driver("wait", *DLG, "dump")
    front, rear = (999, 5) if command & 0x08 else (5, 999)
    expect(r.first("title")["_"] == lang_text(19565), f"title {r.first('title')}")
    expect(r.control(190)["text"] == lang_text(19566).replace("%u", "5"), f"question {r.control(190)}")
    expect(r.control(120)["text"] == lang_text(19567).replace("%u", str(front)), f"front {r.control(120)}")
    expect(r.control(121)["text"] == lang_text(19568).replace("%u", str(rear)), f"rear {r.control(121)}")
    expect(r.control(122)["text"] == lang_text(19569), f"neither {r.control(122)}")
    expect(r.first("focus")["id"] == ("120" if front == 5 else "121"), f"focus {r.first('focus')}")
    # The cells under the heads: pictures of more than one colour left of the two labels.
    place = s.driver("wait", *DLG, "place", "rect", "id=191", "rect", "id=192")
    origin = place.first("place")
    for label in place.all("rect"):
        left = int(label["left"]) - int(origin["clientx"])
        top = int(label["top"]) - int(origin["clienty"])
        pic = s.driver("wait", *DLG, "region", "x=4", f"y={max(top - 6, 0)}", f"w={left - 8}", "h=24")
        expect(int(pic.first("region")["distinct"]) > 1, f"a cell picture left of {label}: {pic.text}")
    if answer == "enter":
        s.driver("wait", *DLG, "key", "vk=ENTER", "gone")
    else:
        s.driver("wait", *DLG, "mouse", f"id={answer}", "x=10", "y=6", "gone")
    rc, out = s.wait_host(h)
    expect(rc == 0 and out.get("result") == "0" and out.get("trains") == "2", f"host {rc} {out}")
    expect(out.get("cells") == "ok", f"the grid agrees with both parts: {out}")
    expect(out.get("followed") == str(want), f"answer {answer}: followed {out}")
    if want:
        expect(out.get("mark") == str(mark), f"the mark goes with the part followed: {out}")


def test():
    with GuiSession("split") as s:
        split(s, 0x40, 2, 0, 121, 999)         # the rear part (new number) followed
        split(s, 0x48, 2, 0, 122, 0)           # none followed
        split(s, 0x48, 1, 106, "enter", 5)     # by hand: the focused rear part, the old number
        split(s, 0x40, 2, 0, 120, 5)           # the front part


if __name__ == "__main__":
    sys.exit(run(test))
