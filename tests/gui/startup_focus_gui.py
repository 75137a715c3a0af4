#!/usr/bin/env python3
"""The keys at start-up, pressed and clicked on the display itself, as a user does without a click
first. The first edit window takes the keys once start-up opens it, also under a window manager
(openbox on the session's own display, the prefix's windows managed there), which gives the focus
to the status window when it shows: a key acts there when Space opens the text label's dialog.
- the tests' unmanaged display, a file name, its open dialog confirmed with Return while the title
  window still shows: the next key closes the title (before its time could), and the key after it
  acts in the first edit window;
- under the window manager, no file name: a key closes the title while it shows (the manager's
  offer of the focus does not), and the next key acts in the first edit window; the title closed
  with a click instead: the next key acts in the first edit window;
- under the window manager, a file name and no title (Q): the key after the open dialog's Return
  acts in the first edit window."""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, lang_text, run, set_window_management  # noqa: E402
from programlib import QUIL, close_with_exit_message, copy_fixture  # noqa: E402

EXE = "exe=quil.exe"
EDIT = "class=KORV_R27K32_384_Edit"
TITLE = "class=KORV_R27K32_384_Titel"
STATUS = "class=KORV_R27K32_384_Status"
DIALOG = ["class=#32770", EXE]
OPEN_TITLE, LABEL_TITLE = 11200, 18520

# The title window closes by itself 15 s after it was made, which is after the program started.
TITLE_SECONDS = 15


def xenv(s):
    return dict(os.environ, DISPLAY=s.display)


def xdotool(s, *args):
    subprocess.run(["xdotool", *args], env=xenv(s), check=True, stdout=subprocess.DEVNULL)


def start_window_manager(s):
    """openbox on the session's display; returns once it manages the screen."""
    expect(shutil.which("openbox"), "openbox is not installed (scripts/setup.sh installs it)")
    wm = subprocess.Popen(["openbox", "--sm-disable"], env=xenv(s), stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    end = time.time() + 30
    while time.time() < end:
        p = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=xenv(s),
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        if "window id" in p.stdout:
            return wm
        expect(wm.poll() is None, "openbox ended at its start")
        time.sleep(0.1)
    wm.kill()
    expect(False, "openbox did not start")


def program_windows(s):
    return [w for w in s.driver("list").all("window") if w.get("exe") == "quil.exe"]


def x_focus(s):
    """The name of the X window with the input focus (for the messages)."""
    p = subprocess.run(["xdotool", "getwindowfocus", "getwindowname"], env=xenv(s),
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return p.stdout.strip()


def key_acts_in_edit_window(s, what):
    """A real Space on the display opens the text label's dialog of the first edit window."""
    r = s.driver("wait", EDIT, EXE, "title~= 1 ", "timeout=30000")
    edit = r.first("window")["handle"]
    # The edit window in front with the focus before the key, as the user finds it.
    end = time.time() + 10
    while True:
        r = s.driver("foreground")
        if r.all("foreground", handle=edit) and r.all("focus", handle=edit):
            break
        expect(time.time() < end, f"{what}: the first edit window has not the focus: {r.text}"
                                  f"the X focus: {x_focus(s)}")
        time.sleep(0.2)
    xdotool(s, "key", "space")
    r = s.driver("wait", *DIALOG, f"title={lang_text(LABEL_TITLE)}", "timeout=20000", ok=False)
    expect(r.rc == 0, f"{what}: Space did not reach the edit window (the X focus: {x_focus(s)})")
    s.driver("wait", *DIALOG, f"title={lang_text(LABEL_TITLE)}", "input", "vk=ESCAPE", "gone",
             "timeout=20000")


def gone_before(s, deadline, **match):
    """True when the program has no window matching (class=, title=) before the time deadline."""
    while True:
        if not any(all(w.get(k) == v for k, v in match.items()) for w in program_windows(s)):
            return True
        if time.time() > deadline:
            return False
        time.sleep(0.1)


def confirm_open_dialog(s, what):
    """Return, pressed on the display, confirms the open dialog preset with the file, in front."""
    r = s.driver("wait", *DIALOG, f"title={lang_text(OPEN_TITLE)}", "timeout=30000", "foreground")
    dialog = r.first("window")["handle"]
    expect(r.all("foreground", handle=dialog), f"{what}: the open dialog is not in front: {r.text}")
    xdotool(s, "key", "Return")
    expect(gone_before(s, time.time() + 30, title=lang_text(OPEN_TITLE)),
           f"{what}: Return did not end the dialog")


def return_while_the_title_shows(s):
    """The program's handle, or None (the program ended) when the title's time ran out before the
    test could look: on a slow start the title may go by itself before the network is read."""
    what = "Return in the open dialog while the title shows"
    started = time.time()
    h = s.start_host(QUIL, "/LE", "net.nt3")
    confirm_open_dialog(s, what)
    # Once the network is read (no info box left), the title has the keys again, not the hidden
    # status window; no edit window before a key.
    while True:
        r = s.driver("wait", STATUS, EXE, "visible=0", "title~=net.nt3", "timeout=30000", "list",
                     "foreground")
        kinds = [w.get("class") for w in r.all("window") if w.get("exe") == "quil.exe"]
        if "KORV_R27K32_384_InfoBox" not in kinds:
            break
    if "KORV_R27K32_384_Titel" not in kinds and time.time() - started > TITLE_SECONDS - 1:
        end_program(s, h)
        return None
    expect("KORV_R27K32_384_Titel" in kinds and "KORV_R27K32_384_Edit" not in kinds,
           f"{what}: the title closed before the test's key: {kinds}")
    title = r.first("window", **{"class": "KORV_R27K32_384_Titel"})["handle"]
    expect(r.all("foreground", handle=title) and r.all("focus", handle=title),
           f"{what}: the title window has not the focus: {r.text}")
    xdotool(s, "key", "space")
    # Closed by the key, not by its time, when the title's time is far enough to tell.
    deadline = started + TITLE_SECONDS - 1
    if deadline < time.time() + 1:
        deadline = time.time() + 20
    expect(gone_before(s, deadline, **{"class": "KORV_R27K32_384_Titel"}),
           f"{what}: the key did not close the title (the X focus: {x_focus(s)})")
    key_acts_in_edit_window(s, what)
    return h


def title_keyed(s):
    """Under the window manager, no file name: the title takes the keys while it shows, so a key
    closes it (before its time could), and the key after it acts in the first edit window. The
    manager's offer of the focus is no click of the user's: the title stays until the key."""
    what = "no file name, a key while the title shows"
    started = time.time()
    h = s.start_host(QUIL, "/LE")
    s.driver("wait", TITLE, EXE, "timeout=30000")
    # The manager has offered the focus by now; the title is still there and has it.
    time.sleep(2)
    r = s.driver("wait", TITLE, EXE, "timeout=1000", "foreground", ok=False)
    if r.rc != 0 and time.time() - started > TITLE_SECONDS - 1:
        end_program(s, h)
        return None
    expect(r.rc == 0, f"{what}: the title closed by itself within two seconds")
    title = r.first("window")["handle"]
    end = time.time() + 10
    while not (r.all("foreground", handle=title) and r.all("focus", handle=title)):
        expect(time.time() < end, f"{what}: the title window has not the focus: {r.text}")
        time.sleep(0.2)
        r = s.driver("wait", TITLE, EXE, "timeout=1000", "foreground")
    xdotool(s, "key", "space")
    deadline = started + TITLE_SECONDS - 1
    if deadline < time.time() + 1:
        end_program(s, h)
        return None
    expect(gone_before(s, deadline, **{"class": "KORV_R27K32_384_Titel"}),
           f"{what}: the key did not close the title (the X focus: {x_focus(s)})")
    key_acts_in_edit_window(s, what)
    return h


def title_clicked(s):
    h = s.start_host(QUIL, "/LE")
    r = s.driver("wait", TITLE, EXE, "timeout=30000", "place")
    p = r.first("place")
    xdotool(s, "mousemove", str((int(p["left"]) + int(p["right"])) // 2),
            str((int(p["top"]) + int(p["bottom"])) // 2), "click", "1")
    expect(gone_before(s, time.time() + 20, **{"class": "KORV_R27K32_384_Titel"}),
           "the click did not close the title")
    key_acts_in_edit_window(s, "no file name, the title clicked")
    return h


def file_without_title(s):
    h = s.start_host(QUIL, "/LE", "/Q", "net.nt3")
    confirm_open_dialog(s, "a file name and no title")
    key_acts_in_edit_window(s, "a file name and no title")
    return h


def end_program(s, h):
    s.driver("wait", STATUS, EXE, "command", "id=266")
    close_with_exit_message(s, "quil.exe", h)


def while_the_title_shows(s, case, what):
    """Runs a case that needs the title still there at its key, up to three times: on a slow start
    its time may run out first (the case then ends the program and gives None)."""
    for attempt in range(3):
        h = case(s)
        if h is not None:
            end_program(s, h)
            return
    expect(False, f"the title's time ran out {what}, three times")


def test():
    with GuiSession("startup_focus") as s:
        copy_fixture("small.nt3", os.path.join(s.dir, "net.nt3"))
        while_the_title_shows(s, return_while_the_title_shows, "before the network was read")
        wm = start_window_manager(s)
        try:
            set_window_management(s.env, s.dir, True)
            while_the_title_shows(s, title_keyed, "before the test's key")
            for case in (title_clicked, file_without_title):
                end_program(s, case(s))
        finally:
            wm.terminate()
            try:
                wm.wait(timeout=10)
            except subprocess.TimeoutExpired:
                wm.kill()


if __name__ == "__main__":
    sys.exit(run(test))
