#!/usr/bin/env python3
"""Button captions against their buttons: the driver's caption check finds a push button and a
check box too narrow for their captions and passes the OK button beside them; waiting for such a
dialog fails (every dialog a test waits for is checked), and a form whose buttons are wide
enough passes."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, run  # noqa: E402

DLG = ("class=#32770", "exe=dialog_host.exe", "timeout=20000")


def test():
    with GuiSession("caption_fit") as s:
        h = s.start_host("dialog_host", "--data", s.data_dir_wine, "narrow")
        r = s.driver("wait", *DLG, "title=Narrow buttons", "fit=0", "fit", ok=False)
        expect(r.rc == 1, f"the fit step fails on narrow buttons: {r.text}")
        unfit = {f["id"] for f in r.all("unfit")}
        fits = {f["id"] for f in r.all("fits")}
        expect(unfit == {"120", "470"}, f"the narrow button and check box are found: {r.text}")
        expect(fits == {"1"}, f"the OK button fits: {r.text}")
        r = s.driver("wait", *DLG, "title=Narrow buttons", ok=False)
        expect(r.rc == 1 and "captions do not fit" in r.text, f"waiting checks the captions: {r.text}")
        s.driver("wait", *DLG, "title=Narrow buttons", "fit=0", "command", "id=1", "gone")
        rc, out = s.wait_host(h)
        expect(out.get("result") == "2", f"OK ends the form (as the engine counts it, 2): {out}")

        h = s.start_host("dialog_host", "--data", s.data_dir_wine, "roundtrip")
        r = s.driver("wait", *DLG, "title=Descriptor dialog", "fit")
        expect(len(r.all("fits")) >= 6 and not r.all("unfit"), f"every button of the form fits: {r.text}")
        s.driver("wait", *DLG, "title=Descriptor dialog", "command", "id=2", "gone")
        s.wait_host(h)


if __name__ == "__main__":
    sys.exit(run(test))
