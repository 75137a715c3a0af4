#!/usr/bin/env python3
"""Keys and commands that reach only their target, pressed for real in the program: the context
menu's Paste takes a copied 4 x 3 block through the paste dialog as Shift+Ins does; after Alt+R
(Alt let go before R) the edit window's menu bar stays closed and the next arrow key moves the
cursor, while Alt pressed alone still opens the menu bar; a palette hot-key letter, alone and with
Shift, selects its palette entry while the status window has the focus; Return in the stop
dialog's speed-limit field stores the stop as OK does."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, lang_text, run  # noqa: E402
from programlib import QUIL, exit_after_question  # noqa: E402
from palette_gui import steady  # noqa: E402

EDIT = "class=KORV_R27K32_384_Edit"
STATUS = "class=KORV_R27K32_384_Status"
EXE = "exe=quil.exe"
DLG = ("class=#32770", EXE)
MENU = ("class=#32768", EXE)
VK_INSERT, VK_MENU, VK_APPS = 45, 18, 93


def access_key(text_id):
    """The access key of a caption (the character after its '&')."""
    t = lang_text(text_id)
    return t[t.index("&") + 1].upper()


def on_edit(*steps):
    return ["wait", EDIT, EXE, "timeout=30000", *steps]


def cursor(s):
    """The cursor cell (x, y, level) as the go-to dialog (Ctrl+F5) proposes it."""
    s.driver(*on_edit("input", "vk=F5", "mods=ctrl"))
    title = f"title={lang_text(17560)}"
    r = s.driver("wait", *DLG, title, "timeout=20000", "dump")
    s.driver("wait", *DLG, title, "key", "vk=ESCAPE", "gone", "timeout=20000")
    return tuple(int(r.control(i)["text"]) for i in (140, 141, 142))


def go_to(s, x, y):
    s.driver(*on_edit("input", "vk=F5", "mods=ctrl"), "wait", *DLG, f"title={lang_text(17560)}",
             "timeout=20000", "settext", "id=140", f"text={x}", "settext", "id=141", f"text={y}",
             "settext", "id=142", "text=0", "click", "id=1", "gone", "timeout=20000")


def context_paste(s):
    """A 4 x 3 block with a straight track (digit 1) marked with Ctrl+K B and Ctrl+K K and
    copied with Ctrl+Ins: the context menu's Paste asks for the target in the paste dialog."""
    go_to(s, 101, 101)
    s.driver(*on_edit("input", "vk=1"))
    go_to(s, 100, 100)
    s.driver(*on_edit("input", "vk=K", "mods=ctrl", "input", "vk=B"))
    go_to(s, 103, 102)
    s.driver(*on_edit("input", "vk=K", "mods=ctrl", "input", "vk=K",
                      "input", f"vk={VK_INSERT}", "mods=ctrl"))
    go_to(s, 110, 100)
    s.driver(*on_edit("input", f"vk={VK_APPS}"), "wait", *MENU, "timeout=20000",
             "input", f"vk={access_key(1277)}", "gone", "timeout=20000")
    r = s.driver("wait", *DLG, "timeout=20000", "dump")
    title = r.first("title")["_"]
    texts = [c.get("text", "") for c in r.all("control")]
    expect(title == lang_text(20156), f"the context menu's Paste opens the paste dialog: {title!r} {texts}")
    got = tuple(r.control(i)["text"].strip() for i in (140, 141, 142))
    expect(got == ("110", "100", "0"), f"the paste dialog proposes the cursor: {got}")
    s.driver("wait", *DLG, f"title={title}", "key", "vk=ESCAPE", "gone", "timeout=20000")


def return_in_stop_dialog(s):
    """A stop placed with its palette letter and digit: a speed limit typed into its field
    (clicked into) and Return store the stop as OK does; Enter on the cell shows the speed limit
    again."""
    keys = lang_text(2150)
    go_to(s, 120, 100)
    s.driver(*on_edit("input", f"vk={keys[11]}", "input", "vk=1"))
    title = f"title={lang_text(19110)}"
    r = s.driver("wait", *DLG, title, "timeout=20000", "rect", "id=141", "place")
    field, place = r.first("rect"), r.first("place")
    x = (int(field["left"]) + int(field["right"])) // 2 - int(place["clientx"])
    y = (int(field["top"]) + int(field["bottom"])) // 2 - int(place["clienty"])
    r = s.driver("wait", *DLG, title, "press", f"x={x}", f"y={y}", "input", "vk=4", "input", "vk=5",
                 "dump", "input", "vk=ENTER", "gone", "timeout=20000", ok=False)
    expect(r.first("focus")["id"] == "141", f"the click put the focus into the speed limit: {r.text}")
    expect(r.rc == 0, f"Return in the speed limit closes the stop dialog: {r.text}")
    go_to(s, 120, 100)
    s.driver(*on_edit("input", "vk=ENTER"))
    r = s.driver("wait", *DLG, title, "timeout=20000", "dump")
    s.driver("wait", *DLG, title, "key", "vk=ESCAPE", "gone", "timeout=20000")
    expect(r.control(141)["text"].strip() == "45", f"the stop keeps the speed limit: {r.control(141)}")


def alt_combination(s):
    """Alt+R with Alt let go before R starts the simulation and leaves the menu bar closed: the
    next arrow key reaches the edit window and moves the cursor one row down. Alt pressed and let
    go alone opens the menu bar (an arrow key then opens a menu)."""
    x, y, level = cursor(s)
    s.driver(*on_edit("hold", f"vk={VK_MENU}", "hold", "vk=R", "release", f"vk={VK_MENU}",
                      "release", "vk=R", "input", "vk=DOWN"))
    menu = s.driver("wait", *MENU, "timeout=1000", ok=False)
    expect(menu.rc != 0, "after Alt+R the arrow key opened a menu of the menu bar")
    expect(cursor(s) == (x, y + 1, level), "after Alt+R the arrow key moves the cursor one row down")
    s.driver(*on_edit("command", "id=384"))  # the simulation stopped again
    s.driver(*on_edit("hold", f"vk={VK_MENU}", "release", f"vk={VK_MENU}", "input", "vk=DOWN"),
             "wait", *MENU, "timeout=20000", "input", "vk=ESCAPE", "input", "vk=ESCAPE", "gone",
             "timeout=20000")
    expect(cursor(s) == (x, y + 1, level), "the arrow key in the menu left the cursor")


def status_letters(s):
    """A palette letter alone and one with Shift, pressed while the status window has the focus
    (after a click on its cursor field, which does nothing else), select their palette entries as
    the same letters do in the edit window: the caption and hot-key panes show those entries."""
    keys = lang_text(2150)
    first, second = keys[3], keys[1]

    def shown_by_edit_window(letter):
        s.driver(*on_edit("input", f"vk={letter}"))
        shown = steady(s, f"{letter} in the edit window")
        expect(shown is not None, f"the palette stands still after {letter} in the edit window")
        return shown[1:]

    want_first = shown_by_edit_window(first)
    want_second = shown_by_edit_window(second)
    expect(want_first != want_second, f"{first} and {second} select different entries")
    for letter, mods, want in ((first, None, want_first), (second, "shift", want_second)):
        if letter == first:
            s.driver("wait", STATUS, EXE, "press", "x=100", "y=16")
        s.driver("wait", STATUS, EXE, "input", f"vk={letter}", *([f"mods={mods}"] if mods else []))
        shown = steady(s, f"{letter} in the status window", lambda now: now[1:] == want)
        expect(shown is not None, f"{'Shift+' if mods else ''}{letter} in the status window selects "
               "its palette entry")


def test():
    with GuiSession("keys") as s:
        h = s.start_host(QUIL, "/Q", "/N", "/STOP", "/LE", "/Z=N1")
        s.driver(*on_edit())
        context_paste(s)
        return_in_stop_dialog(s)
        alt_combination(s)
        status_letters(s)
        exit_after_question(s, "quil.exe", h)


if __name__ == "__main__":
    sys.exit(run(test))
