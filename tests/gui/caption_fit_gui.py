#!/usr/bin/env python3
"""Button captions against their buttons: the driver's caption check finds a push button and a
check box too narrow for their captions and passes the OK button beside them; waiting for such a
dialog fails (every dialog a test waits for is checked), and a form whose buttons are wide
enough passes. A check box as wide as the German "keep the aspect" box of the background
picture holds its caption's measure but not the caption as the platform draws it disabled: the
check finds it. A disabled check box of the dialog engine writes its caption whole, where the
enabled one stands, in the colour halfway between the enabled caption's and the background."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, run  # noqa: E402

DLG = ("class=#32770", "exe=dialog_host.exe", "timeout=20000")


def control_inks(s, dialog, controls, skip=0):
    """What the controls of the dialog the wait steps select show, each from `skip` pixels from
    its left: [(background, ink, width, height)] (ink as the driver's region step gives it)."""
    steps = ["place"]
    for control in controls:
        steps += ["rect", f"id={control}"]
    r = s.driver("wait", *dialog, "fit=0", *steps)
    place, regions, steps = r.first("place"), [], []
    for rect in r.all("rect"):
        x = int(rect["left"]) - int(place["clientx"]) + skip
        y = int(rect["top"]) - int(place["clienty"])
        w, h = int(rect["right"]) - int(rect["left"]) - skip, int(rect["bottom"]) - int(rect["top"])
        regions.append((w, h))
        steps += ["region", f"x={x}", f"y={y}", f"w={w}", f"h={h}", "ink=1"]
    r = s.driver("wait", *dialog, "fit=0", *steps)
    return [(int(region["most"]), ink, w, h)
            for region, ink, (w, h) in zip(r.all("region"), r.all("ink"), regions)]


def caption_ink(s, dialog, control):
    """The caption's side of a check box (right of its box and the pixel beside it) on the dialog
    the wait steps select: the background and the ink."""
    back, ink, _, _ = control_inks(s, dialog, [control], skip=14)[0]
    return back, ink


def halfway(a, b):
    return sum((((a >> k) & 0xFF) + ((b >> k) & 0xFF)) // 2 << k for k in (0, 8, 16))


def disabled_captions(s):
    title = "title=Disabled captions"
    h = s.start_host("dialog_host", "--data", s.data_dir_wine, "disabled")
    r = s.driver("wait", *DLG, title, "fit=0", "fit", ok=False)
    unfit = r.first("unfit", id="470")
    expect(r.rc == 1 and unfit and int(unfit["width"]) <= int(unfit["room"]) < int(unfit["disabled"])
           and {f["id"] for f in r.all("fits")} >= {"471", "472"},
           f"the box holds the caption's measure, not its disabled drawing: {r.text}")
    back, enabled = caption_ink(s, DLG + (title,), 472)
    back_disabled, disabled = caption_ink(s, DLG + (title,), 471)
    expect(back_disabled == back and int(enabled["count"]) > 100, f"the captions: {enabled} {disabled}")
    expect((disabled["left"], disabled["right"], disabled["top"], disabled["bottom"])
           == (enabled["left"], enabled["right"], enabled["top"], enabled["bottom"]),
           f"the disabled caption stands whole where the enabled one does: {disabled} {enabled}")
    expect(int(disabled["most"]) == halfway(int(enabled["most"]), back),
           f"the disabled caption halfway between the enabled one's colour and the background "
           f"{back:06x}: {disabled} {enabled}")
    s.driver("wait", *DLG, title, "fit=0", "command", "id=1", "gone")
    s.wait_host(h)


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

        disabled_captions(s)

        h = s.start_host("dialog_host", "--data", s.data_dir_wine, "roundtrip")
        r = s.driver("wait", *DLG, "title=Descriptor dialog", "fit")
        expect(len(r.all("fits")) >= 6 and not r.all("unfit"), f"every button of the form fits: {r.text}")
        s.driver("wait", *DLG, "title=Descriptor dialog", "command", "id=2", "gone")
        s.wait_host(h)


if __name__ == "__main__":
    sys.exit(run(test))
