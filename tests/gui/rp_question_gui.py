#!/usr/bin/env python3
"""The question a route point asks for a train steered by hand (dialog 90), answered by real
clicks: the route point's title and buttons from the language texts, the split offered only to a
train of two vehicles or more, the wait to be joined always, the default button by what the route
point's lists gave, and the result each button gives."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, lang_text, run  # noqa: E402

HOST = "switch_host"
EXE = "exe=switch_host.exe"


def question(s, action, vehicles, result, offered, focus, button, want):
    what = f"action {action:#x}, {vehicles} vehicles, result {result:#x}"
    h = s.start_host(HOST, "--data", s.data_dir_wine, "rp", str(action), str(vehicles), str(result))
    r = s.driver("wait", "class=#32770", EXE, "timeout=15000", "dump")
    expect(r.first("title")["_"] == lang_text(15640), f"title {r.first('title')}")
    third = 15524 if action & 0x80 else 15523
    for cid, tid in ((120, 15525), (121, 15526), (122, third), (123, 15028), (124, 15029),
                     (125, 15030)):
        expect(r.control(cid)["text"] == lang_text(tid), f"{what}: button {cid}: {r.control(cid)}")
    expect(r.control(122)["enabled"] == str(offered), f"{what}: third offered {r.control(122)}")
    expect(r.first("focus")["id"] == str(focus), f"{what}: focus {r.first('focus')}")
    s.driver("wait", "class=#32770", EXE, "click", f"id={button}", "gone")
    rc, out = s.wait_host(h)
    expect(rc == 0 and out.get("placed") == "0", f"host {rc} {out}")
    expect(out.get("result") == str(want), f"{what}: answer of button {button}: {out}")
    return out


def test():
    with GuiSession("rp_question") as s:
        question(s, 0x41, 3, 0x41, 1, 122, 122, 0x41)    # the split chosen
        question(s, 0x41, 3, 0x41, 1, 122, 121, 0x101)   # the line changed only
        question(s, 0x41, 1, 0x41, 0, 121, 121, 0x41)    # one vehicle: no split offered
        question(s, 0x81, 1, 0x81, 1, 122, 122, 0x81)    # the wait to be joined chosen
        question(s, 0x81, 1, 0, 1, 120, 120, 0)          # passed, as the lists said
        out = question(s, 0x81, 2, 0x81, 1, 122, 125, 65535)  # the simulation is stopped
        expect(out.get("running") == "0", f"stopped {out}")


if __name__ == "__main__":
    sys.exit(run(test))
