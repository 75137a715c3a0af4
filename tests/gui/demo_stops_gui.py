#!/usr/bin/env python3
"""The demonstration's start train halts at its stops under Wine: the host starts the frame as the
program does (the demonstration network with its start train), runs the simulation at full speed
and takes the log lines of trains; the train halts at each of the four stops of the loop, with its
head on the stop's cell."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import BIN_DIR, GuiSession, expect, run  # noqa: E402
from programlib import folder_with  # noqa: E402

STOPS = {(16389, 16379), (16383, 16375), (16386, 16392), (16380, 16387)}


def test():
    with GuiSession("demo_stops") as s:
        exe = folder_with("demo_stops", os.path.join(BIN_DIR, "demo_stops_host.exe"), True)
        h = s.start_host(exe, "/Q")
        rc, out = s.wait_host(h, timeout=110)
        expect(rc == 0 and out.get("trains") == "1", f"the start train is made: {rc} {out}")
        expect(out.get("exit") == "0", f"the train halted at four cells before the time ran out: {out}")
        halts = {tuple(int(v) for v in out[f"halt_{i}"].split(",")[:2]) for i in range(4)}
        expect(halts == STOPS, f"halts at the four stops: {sorted(halts)}")


if __name__ == "__main__":
    sys.exit(run(test))
