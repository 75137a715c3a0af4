#!/usr/bin/env python3
"""scripts/run-shot.sh (the part of scripts/run.sh that starts the program on a display of its own
and takes the screenshot) while the program shows a message box at start, the usage text of a bad
switch: the script reports the box's title and text at once and fails, rather than waiting two
minutes for a window that never comes."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import DATA_DIR, DRIVER, SOURCE_DIR, GuiSession, expect, run  # noqa: E402


def test():
    with GuiSession("run_script") as s:
        env = dict(s.env)  # the session's own prefix
        env.pop("DISPLAY", None)
        shot = os.path.join(s.dir, "shot.png")
        start = time.monotonic()
        p = subprocess.run(["bash", os.path.join(SOURCE_DIR, "scripts", "run-shot.sh"),
                            os.path.join(DATA_DIR, "quil.exe"), DRIVER, shot, "/LE", "/BAD"],
                           env=env, cwd=s.dir, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                           timeout=150)
        took = time.monotonic() - start
        expect(p.returncode == 1, f"exit code {p.returncode}; stderr {p.stderr[-2000:]!r}")
        report = [line for line in p.stderr.splitlines() if "message box" in line]
        expect(report, f"no message box reported: {p.stderr[-2000:]!r}")
        expect("Wrong parameters: " in report[0] and "QUILnnn.EXE [filename] [switches]" in report[0],
               f"the box's title and text: {report[0]!r}")
        expect(took < 60, f"reported after {took:.0f} s")
        expect(os.path.exists(shot), "screenshot of the box")


if __name__ == "__main__":
    sys.exit(run(test))
