#!/usr/bin/env python3
"""A network that names a device instead of a file stops neither program. quil.exe opens a network
whose background picture is named COM1 (from the command line), then one naming AUX (File - Open
with real keys): each time message 625 names the picture that cannot be opened, and once it is
answered the program takes real keys (its menu opens) and Alt+X ends it normally. quilview.exe does
the same with networks whose user symbol file of page 1 is named COM1 and AUX: report 287 names
the file each time."""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import DATA_DIR, GuiSession, expect, lang_text, run, wine_path  # noqa: E402
from programlib import QUIL, close_with_exit_message, confirm_open_dialog, folder_with, mnemonic  # noqa: E402

EDIT = "class=KORV_R27K32_384_Edit"
STATUS = "class=KORV_R27K32_384_Status"
DEVICES = ("COM1", "AUX")


def report_title(number):
    return f"{lang_text(8020)} {lang_text(8040)}{number}"


def picture_message(s, exe, device):
    """Message 625: the background picture named `device` cannot be opened; Enter answers it."""
    title = report_title(625)
    r = s.driver("wait", "class=#32770", exe, f"title={title}", "timeout=20000", "dump")
    texts = " ".join(c.get("text", "") for c in r.all("control"))
    expect(lang_text(5510) in texts and lang_text(5511) in texts and f'"{device}"' in texts,
           f"message 625 names the picture {device}: {texts!r}")
    s.driver("wait", "class=#32770", exe, f"title={title}", "key", "vk=ENTER", "gone", "timeout=20000")


def symbol_file_report(s, exe, device):
    """Report 287: the user symbol file named `device` could not be opened; OK answers it (and
    keeps the reports on for the next network)."""
    title = report_title(287)
    r = s.driver("wait", "class=#32770", exe, f"title={title}", "timeout=20000", "dump")
    expect(r.control(190)["text"] == f'"{device}"', f"report 287 names the file {device}: {r.control(190)}")
    expect(r.control(191)["text"] == lang_text(11125), f"what is wrong with it: {r.control(191)}")
    s.driver("wait", "class=#32770", exe, f"title={title}", "click", "id=1", "gone", "timeout=20000")


def open_both(s, program, fixture, message):
    """The program opens the COM1 network named on its command line and, through File - Open, the
    AUX one; each shows its message, then the program goes on."""
    exe_name = os.path.basename(program)
    exe = f"exe={exe_name}"
    nets = os.path.join(s.dir, "nets")
    os.makedirs(nets, exist_ok=True)
    paths = [os.path.join(nets, fixture % device.lower()) for device in DEVICES]
    for path in paths:
        shutil.copy2(os.path.join(DATA_DIR, "netfixtures", os.path.basename(path)), path)

    h = s.start_host(program, "/Q", "/STOP", "/LE", wine_path(paths[0]))
    confirm_open_dialog(s, exe_name, wine_path(paths[0]))
    message(s, exe, DEVICES[0])
    s.driver("wait", STATUS, exe, f"title~={os.path.basename(paths[0])}", "timeout=30000")

    # The program answers: its File menu opens with real keys, and Open shows the file dialog.
    s.driver("wait", EDIT, exe, "timeout=30000", "input", f"vk={mnemonic(901)}", "mods=alt")
    s.driver("wait", "class=#32768", exe, "timeout=20000", "input", f"vk={mnemonic(1002)}", "gone",
             "timeout=20000")
    s.driver("wait", "class=#32770", exe, f"title={lang_text(11200)}", "timeout=30000", "settext", "id=1152",
             f"text={wine_path(paths[1])}", "click", "id=1", "gone", "timeout=20000")
    message(s, exe, DEVICES[1])
    s.driver("wait", STATUS, exe, f"title~={os.path.basename(paths[1])}", "timeout=30000")

    # Alt+X ends the run: the running-time message, then exit code 0.
    s.driver("wait", EDIT, exe, "timeout=30000", "input", "vk=X", "mods=alt")
    close_with_exit_message(s, exe_name, h)


def test():
    with GuiSession("device_names") as s:
        open_both(s, QUIL, "gui_background_%s.nt3", picture_message)
        viewer = folder_with("device_names", os.path.join(DATA_DIR, "quilview.exe"), True)
        open_both(s, viewer, "gui_symbols_%s.nt3", symbol_file_report)


if __name__ == "__main__":
    sys.exit(run(test))
