#!/usr/bin/env python3
"""Trains that park and join, in the real program: a network written by a harness opens from the
command line and runs at the clock's fastest level. On one row a train runs into the slot of its
home depot, leaves the grid and starts again from the slot at its schedule time (00:01), running
on beyond the slot; on another a train runs onto the rear of a train waiting to be joined and the
two run on as one train with the lower sub-number. The trains are read from the saved files."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, run, wine_path  # noqa: E402
from programlib import QUIL, close_with_exit_message, confirm_open_dialog  # noqa: E402
from train_file_gui import EDIT, CMD_EXIT, CMD_SIMULATION, command, trains_of, wait_for  # noqa: E402

PARKED, LEAVING_FIRST, JOINING = 0x2, 0x400, 0x800


def save(s, work, backup):
    net = os.path.join(work, "parkjoin.nt3")
    before = os.path.getmtime(net)
    command(s, 258)
    expect(wait_for(lambda: os.path.exists(os.path.join(work, backup))), f"{backup} was written")
    expect(wait_for(lambda: os.path.exists(net) and os.path.getmtime(net) >= before), "saved")
    time.sleep(0.2)
    return trains_of(net)[1]


def done(trains):
    """The home train started again from its slot (running, beyond it) and the two joined."""
    home = [t for t in trains if t[1] == 1]
    return (len(trains) == 2 and len(home) == 1 and not home[0][2] & PARKED and
            home[0][2] & LEAVING_FIRST and home[0][3] > 120)


def test():
    with GuiSession("park_join") as s:
        work = os.path.join(s.dir, "nets")
        os.makedirs(work)
        h = s.start_host("trainfile_host", "--data", s.data_dir_wine, "parkjoin", wine_path(work) + "\\",
                         "parkjoin.nt3")
        rc, out = s.wait_host(h, timeout=60)
        expect(rc == 0 and out.get("saved") == "0" and out.get("trains") == "3", f"harness {rc} {out}")
        net = os.path.join(work, "parkjoin.nt3")
        _, placed = trains_of(net)
        expect([t[1] for t in placed] == [1, 2, 3] and placed[1][2] & JOINING,
               f"the harness's trains in its file, the second waiting to be joined: {placed}")

        q = s.start_host(QUIL, "/Q", "/LE", wine_path(net))
        confirm_open_dialog(s, "quil.exe", wine_path(net))
        s.driver("wait", EDIT, "exe=quil.exe", "title~=parkjoin.nt3", "timeout=30000")
        trains = []
        for n in range(5):
            time.sleep(2)
            command(s, CMD_SIMULATION)  # stop
            trains = save(s, work, f"parkjoin.{n:03d}.nt2")
            if done(trains):
                break
            command(s, CMD_SIMULATION)  # on again
        expect(len(trains) == 2, f"two trains joined into one: {trains}")
        expect([t[1] for t in trains] == [1, 2], f"the joined train keeps the lower number: {trains}")
        joined = trains[1]
        expect(not joined[2] & JOINING and joined[3] > 120, f"the joined train ran on: {joined}")
        expect(done(trains), f"the home train parked and left its slot again at 00:01: {trains}")
        command(s, CMD_EXIT)
        # Both trains ran to the end of their rows (events listed): going on is confirmed.
        s.driver("wait", "class=#32770", "exe=quil.exe", "title~=298", "timeout=30000", "click", "id=120",
                 "gone", "timeout=20000")
        close_with_exit_message(s, "quil.exe", q)


if __name__ == "__main__":
    sys.exit(run(test))
