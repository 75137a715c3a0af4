#!/usr/bin/env python3
"""The scripts' Wine prefix and the window manager: a script that starts an X display of its own
(scripts/display.sh, Xvfb without a window manager) runs Wine (cmake/wine-run.sh) with the
prefix's top-level windows unmanaged, as the GUI tests' prefix has them (else Wine waits two
seconds for a window manager each time it hides a window: every save, every closing dialog).
On the user's own desktop the setting that a run on a display of its own made is taken out again,
and one the user made is left as it is."""
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import SOURCE_DIR, WINE_RUN, GuiSession, _wineserver, expect, run  # noqa: E402

MARK = "unmanaged-by-wine-run"
KEY = r"HKCU\Software\Wine\X11 Driver"


def managed_value(s):
    """The prefix's value "Managed" of the X11 driver's key (None when it has none)."""
    _wineserver("-w", s.env, timeout=60)  # the registry written out
    with open(os.path.join(s.prefix, "user.reg"), encoding="utf-8", errors="replace") as f:
        text = f.read()
    m = re.search(r'^\[Software\\\\Wine\\\\X11 Driver\][^\n]*\n(?:[^\[].*\n|\n)*?"Managed"="(\w)"', text,
                  re.MULTILINE)
    return m.group(1) if m else None


def user_reg(s, *args):
    """A registry change the user makes with Wine itself, not through the scripts."""
    loader = "/usr/lib/wine/wine64"
    if not os.path.exists(loader):
        loader = shutil.which("wine64") or shutil.which("wine")
    subprocess.run([loader, "reg", *args], env=s.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   timeout=120)


def set_managed(s, value):
    user_reg(s, "add", KEY, "/v", "Managed", "/d", value, "/f")


def delete_managed(s):
    user_reg(s, "delete", KEY, "/v", "Managed", "/f")


def script_run(s, own_display):
    """cmake/wine-run.sh --init as the scripts run it, after scripts/display.sh's
    quil_display_start: with no display it starts an Xvfb of its own; else the display there (the
    session's, standing for the user's desktop) is used."""
    env = dict(s.env)
    env.pop("QUIL_OWN_DISPLAY", None)
    if own_display:
        env.pop("DISPLAY", None)
    p = subprocess.run(["bash", "-c", 'source "$1/scripts/display.sh" && quil_display_start && '
                        'echo "display=$DISPLAY own=${QUIL_OWN_DISPLAY:-}" && "$2" --init; rc=$?; '
                        'quil_display_stop; exit $rc', "run", SOURCE_DIR, WINE_RUN],
                       env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=170)
    expect(p.returncode == 0, f"the script's run failed: {p.stdout[-2000:]}")
    return p.stdout


def test():
    with GuiSession("script_prefix") as s:
        # The session's prefix, as a user's that has no such setting.
        delete_managed(s)
        expect(managed_value(s) is None, "the setting could not be taken out for the test")
        mark = os.path.join(s.prefix, MARK)

        out = script_run(s, own_display=True)
        expect(re.search(r"own=:\d+", out), f"the script's display is its own: {out}")
        expect(managed_value(s) == "N", f"on a display of its own the windows are unmanaged: {out}")
        expect(os.path.exists(mark), "the run marks the setting as its own")
        out = script_run(s, own_display=True)  # a second run finds it set
        expect(managed_value(s) == "N" and os.path.exists(mark), f"kept on the next run: {out}")

        out = script_run(s, own_display=False)
        expect("own= " in out or out.rstrip().endswith("own="), f"the desktop is not the script's: {out}")
        expect(managed_value(s) is None, "on the user's desktop the setting is taken out again")
        expect(not os.path.exists(mark), "the mark goes with it")

        # A setting the user made is the user's, whatever its value: not marked as the script's
        # on a display of the script's own, nor changed there, and left on the desktop.
        for value in ("N", "Y"):
            set_managed(s, value)
            script_run(s, own_display=True)
            expect(not os.path.exists(mark), f"the user's own {value} is not marked as the script's")
            expect(managed_value(s) == value, f"the user's own {value} stays on the script's display")
            script_run(s, own_display=False)
            expect(managed_value(s) == value, f"the user's own {value} stays on the desktop")

        # One the user changed after the script had set it: left on the desktop too.
        delete_managed(s)
        script_run(s, own_display=True)
        expect(managed_value(s) == "N" and os.path.exists(mark), "set again on the script's display")
        set_managed(s, "Y")
        script_run(s, own_display=False)
        expect(managed_value(s) == "Y", "the value the user changed it to stays on the desktop")
        expect(not os.path.exists(mark), "the mark goes")


if __name__ == "__main__":
    sys.exit(run(test))
