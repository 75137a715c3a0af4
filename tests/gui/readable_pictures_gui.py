#!/usr/bin/env python3
"""What a new user reads at a glance, in the real program with real keys and clicks: a text
label written with Space, its own background darker at night and the default text colour, shows
its text on the background in the colours the dialog's previews showed; a main signal placed from
the palette (G, F7 four times, 8) whose condition names a new installation shows a green lamp and
no red one while the installation is free, and after F4 on it (the installation occupied) a red
lamp and no green one, at zoom 1 and at zoom 2, where F4 frees it again."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, lang_text, run  # noqa: E402
from programlib import QUIL, exit_after_question, folder_with  # noqa: E402
from small_dialogs_gui import go_to  # noqa: E402
from views_gui import steady_for  # noqa: E402

EDIT = "class=KORV_R27K32_384_Edit"
EXE = "exe=quil.exe"
DLG = ("class=#32770", EXE)
LIT_GREEN, LIT_RED = 0x3CEC7C, 0xFC3C50  # the signal lamps' lit colours (colours 64 and 65)
LABEL_AT, LABEL_CELLS = (2, 3), 5  # "Audit label, test" fills five cells
SIGNAL_AT = (6, 8)
ASIDE = (12, 12)  # where the cursor stands while the pictures are read


def on_dialog(title, *steps):
    return ["wait", *DLG, title, "timeout=30000", *steps]


def control_box(s, title, cid):
    """The client rectangle (left, top, right, bottom) of a dialog's control."""
    r = s.driver(*on_dialog(title, "place", "rect", f"id={cid}"))
    p, c = r.first("place"), r.first("rect")
    ox, oy = int(p["clientx"]), int(p["clienty"])
    return (int(c["left"]) - ox, int(c["top"]) - oy, int(c["right"]) - ox, int(c["bottom"]) - oy)


def press_control(s, title, cid, *after):
    """A real click in the middle of a dialog's control."""
    left, top, right, bottom = control_box(s, title, cid)
    s.driver(*on_dialog(title, "press", f"x={(left + right) // 2}", f"y={(top + bottom) // 2}",
                        *after))


def swatch(s, title, cid):
    """The colour a colour preview of the dialog shows (most of the inside of its control)."""
    left, top, right, bottom = control_box(s, title, cid)
    r = s.driver(*on_dialog(title, "region", f"x={left + 3}", f"y={top + 3}",
                            f"w={right - left - 6}", f"h={bottom - top - 6}"))
    return int(r.first("region")["most"])


def label(s):
    """Space on an empty cell: the label's text, own background darker at night, default text
    colour; what each of its cells shows then."""
    title = f"title={lang_text(18520)}"
    go_to(s, *LABEL_AT, 0)
    s.driver("wait", EDIT, EXE, "timeout=30000", "input", "vk=SPACE")
    s.driver(*on_dialog(title, "settext", "id=140", "text=Audit label, test"))
    press_control(s, title, 401)
    press_control(s, title, 403)
    r = s.driver(*on_dialog(title, "dump"))
    expect(r.control(401).get("check") == "1" and r.control(403).get("check") == "1",
           f"own background, default text colour: {r.control(401)} {r.control(403)}")
    # the previews repaint after the clicks: read once two looks agree
    previews = steady_for("the previews", lambda: (lambda b, t: (b, t) if b != t else None)(
        swatch(s, title, 280), swatch(s, title, 281)))
    expect(previews, "the previews show two colours")
    back, text = previews
    press_control(s, title, 1, "gone", "timeout=20000")
    go_to(s, *ASIDE, 0)

    def cells():
        looks = []
        for i in range(LABEL_CELLS):
            x, y = 32 * (LABEL_AT[0] + i), 16 * LABEL_AT[1]
            r = s.driver("wait", EDIT, EXE, "timeout=30000", "region", f"x={x}", f"y={y}", "w=32",
                         "h=16", "colour", f"rgb=0x{text:06X}")
            f = r.first("region")
            looks.append((int(f["distinct"]), int(f["most"]), int(r.first("colour")["count"])))
        return looks if all(most == back for _, most, _ in looks) else None
    looks = steady_for("the label", cells)
    expect(looks, f"the label's cells show its background {back:06x}: {cells()}")
    for i, (distinct, _, inked) in enumerate(looks[:-1]):  # the last cell holds "t" and blanks
        expect(distinct >= 2 and inked > 0,
               f"cell {i} shows text in the previewed colour {text:06x}: {looks}")


def lamps(s):
    r = s.driver("wait", EDIT, EXE, "timeout=30000", "colour", f"rgb=0x{LIT_GREEN:06X}", "colour",
                 f"rgb=0x{LIT_RED:06X}")
    green, red = (int(f["count"]) for f in r.all("colour"))
    return green, red


def shows(s, lit, what):
    """Waits until the edit window shows lamps of one colour only: green (proceed) or red (stop)."""
    want = (lambda g, r: g > 0 and r == 0) if lit == "green" else (lambda g, r: r > 0 and g == 0)
    seen = steady_for(what, lambda: (lambda v: v if want(*v) else None)(lamps(s)))
    expect(seen, f"{what}: the signal shows its {lit} lamp only (green, red pixels {lamps(s)})")


def signal(s):
    """A main signal from the palette with real keys; its condition names a new installation."""
    keys = lang_text(2150)
    go_to(s, *SIGNAL_AT, 0)
    steps = ["input", f"vk={keys[12]}"] + ["input", "vk=F7"] * 4 + ["input", "vk=8"]
    s.driver("wait", EDIT, EXE, "timeout=30000", *steps)
    title = f"title={lang_text(41109)}"
    s.driver(*on_dialog(title, "settext", "id=140", "text=H1", "settext", "id=141",
                        "text=Lamp"))
    press_control(s, title, 1)
    press_control(s, "title~=958", 6, "gone", "timeout=20000")
    go_to(s, *ASIDE, 0)
    shows(s, "green", "the installation free, zoom 1")
    go_to(s, *SIGNAL_AT, 0)
    s.driver("wait", EDIT, EXE, "input", "vk=F4")
    go_to(s, *ASIDE, 0)
    shows(s, "red", "F4 occupied the installation, zoom 1")
    # '*' on the keypad: zoom 2
    s.driver("wait", EDIT, EXE, "input", "vk=106")
    shows(s, "red", "zoom 2")
    go_to(s, *SIGNAL_AT, 0)
    s.driver("wait", EDIT, EXE, "input", "vk=F4")
    go_to(s, *ASIDE, 0)
    shows(s, "green", "F4 freed the installation, zoom 2")


def test():
    # Real keys and clicks, and pixels read from the screen: an X server of the session's own.
    with GuiSession("readable_pictures") as s:
        exe = folder_with("readable_pictures", QUIL, True)
        h = s.start_host(exe, "/Q", "/N", "/STOP", "/LE", "/Z=N1")
        s.driver("wait", EDIT, EXE, "timeout=60000")
        label(s)
        signal(s)
        exit_after_question(s, "quil.exe", h)


if __name__ == "__main__":
    sys.exit(run(test))
