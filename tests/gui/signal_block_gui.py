#!/usr/bin/env python3
"""Signals that travel with a block in the real program: a network written by a harness holds a
block of the distant signal "Distant" of the main signal "Main" of the occupied system "Block" and
the contact "Enter" that occupies it. The block is marked and copied (Ctrl+K B, Ctrl+K K,
Ctrl+Ins) and pasted (Shift+Ins) into a gap of another row of track of the same network and into a
running quilview. Each paste's copy text names its elements with new names at their new places,
the pasted distant signal linked to the pasted main signal; the same network keeps its one system
(the paste uses "Block"), the viewer makes it. Started, the train of the other row stops before
the pasted main signal; Ctrl+F4 there frees the block (the pasted signals clear) and the train
goes on, occupying the block again at the pasted contact. Trains and counts are read from the
saved files, aspects from the edit window's pixels."""
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, run, wine_path  # noqa: E402
from blocks_gui import Program, pictures, set_clipboard, start_viewer  # noqa: E402
from programlib import close_with_exit_message, confirm_open_dialog, exit_after_question, QUIL  # noqa: E402
from signals_gui import signals_of  # noqa: E402
from train_file_gui import saved_anew, trains_of, wait_for  # noqa: E402

STATUS = "class=KORV_R27K32_384_Status"
NAME = "sigblock.nt3"
CMD_SAVE, CMD_SIMULATION, CMD_EXIT = 258, 384, 266
# The block on row 110 and the gap of row 120 it is pasted into; the elements by their x.
SOURCE = (102, 110, 0, 113, 110, 0)
TARGET_Y = 120
DISTANT_X, MAIN_X, CONTACT_X = 104, 108, 111
SOURCE_NAMES = {"Distant", "Main", "Enter"}


def signal_elements(copy):
    """{x offset in the block: element} of a copy text's SIGELEM section; an element is a dict of
    its name, linked name, place, id, linked id and its sub-lines (condition, actions, lists)."""
    lines = copy.sections["SIGELEM"]
    x0 = copy.corners[0]
    out, i = {}, 0
    while i < len(lines):
        m = re.match(r'^"([^"]*)","([^"]*)",(.*)$', lines[i])
        expect(m, f"an element's line: {lines[i]!r}")
        f = [int(v, 10 if k == 2 else 16) for k, v in enumerate(m.group(3).split(","))]
        expect(len(f) == 14, f"fourteen fields: {lines[i]!r}")
        flags, tokens, entry, exits = f[3], f[7], f[10], f[11]
        subs = (tokens > 0) + (entry > 0) + (exits > 0) + bool(flags & 3) + bool(flags & 12)
        out[f[0] - x0] = dict(name=m.group(1), linked=m.group(2), at=(f[0], f[1], f[2]),
                              id=f[12], link=f[13], subs=lines[i + 1:i + 1 + subs])
        i += 1 + subs
    return out


def systems(copy):
    """The names of a copy text's SIGANL section."""
    return [re.match(r'^"([^"]*)",', line).group(1) for line in copy.sections["SIGANL"]
            if line.startswith('"')]


def check_paste(copy, source, x, y, what):
    """The pasted block's elements: the source's kinds at their new places with new names, the
    distant signal linked to the pasted main signal, the system "Block" named by the main signal
    and the contact."""
    got, was = signal_elements(copy), signal_elements(source)
    expect(sorted(got) == sorted(was), f"{what}: the elements of the block {sorted(got)}")
    for dx, e in got.items():
        expect(e["at"] == (x + dx, y, 0), f"{what}: {e['name']} at {e['at']}")
    names = {e["name"] for e in got.values()}
    expect(len(names) == 3 and not names & SOURCE_NAMES, f"{what}: new names {names}")
    main, distant = got[MAIN_X - SOURCE[0]], got[DISTANT_X - SOURCE[0]]
    expect(distant["linked"] == main["name"] and distant["link"] == main["id"],
           f"{what}: the distant signal follows the pasted main signal: {distant} {main}")
    for dx in (MAIN_X - SOURCE[0], CONTACT_X - SOURCE[0]):
        expect(got[dx]["subs"] and all("Block" in sub for sub in got[dx]["subs"]),
               f"{what}: {got[dx]['name']} names the system: {got[dx]['subs']}")
    expect(systems(copy) == ["Block"], f"{what}: the system of the block: {copy.sections['SIGANL']}")
    return got


class Network:
    """Saves of the network (the simulation stopped) and the simulation's runs."""

    def __init__(self, p, work):
        self.p, self.work = p, work
        self.net = os.path.join(work, NAME)

    def command(self, number):
        self.p.s.driver("wait", STATUS, "exe=quil.exe", "command", f"id={number}")

    def save(self):
        """({system: count}, {sub: (flags, x, y, speed)})."""
        before = os.stat(self.net)
        self.command(CMD_SAVE)
        expect(wait_for(lambda: saved_anew(self.work, NAME, before)), "saved")
        _, counts = signals_of(self.net)
        _, trains = trains_of(self.net)
        return counts, {t[1]: (t[2], t[3], t[4], t[5]) for t in trains}

    def run_for(self, seconds):
        """Runs the simulation for a while; the save after it."""
        self.command(CMD_SIMULATION)
        time.sleep(seconds)
        self.command(CMD_SIMULATION)
        return self.save()

    def run_until(self, done, what, seconds=150):
        """Runs the simulation a little at a time until done(counts, trains) holds; the runs grow
        longer (a loaded machine moves the train less in a second)."""
        end, step = time.time() + seconds, 0.5
        while True:
            counts, trains = self.run_for(step)
            if done(counts, trains):
                return counts, trains
            expect(time.time() < end, f"{what}: {counts} {trains}")
            step = min(step + 0.25, 2.0)


def note(what, since):
    """A line on the progress of the test (the time of each step, read when it fails)."""
    print(f"-- {what}: {time.time() - since:.1f} s", flush=True)
    return time.time()


def column(p, x, y):
    """The pictures of a signal's cell and the two cells above it, where its mast stands."""
    return pictures(p, x, y - 2, x, y)


def test():
    # Real keys and the edit window's pixels: an X server of its own.
    with GuiSession("signal_block") as s:
        work = os.path.join(s.dir, "nets")
        os.makedirs(work)
        h = s.start_host("signals_host", "--data", s.data_dir_wine, "block", wine_path(work) + "\\", NAME)
        rc, out = s.wait_host(h, timeout=60)
        expect(rc == 0 and out.get("saved") == "0" and (out.get("systems"), out.get("elements"),
               out.get("trains")) == ("1", "3", "1"), f"harness {rc} {out}")
        net = os.path.join(work, NAME)
        q = s.start_host(QUIL, "/Q", "/LE", "/STOP", wine_path(net))
        confirm_open_dialog(s, "quil.exe", wine_path(net))
        p = Program(s, "quil.exe", q)
        p.edit("title~=" + NAME)
        at = note("opened", time.time())

        # The block copied: its three elements with their names, the distant signal's link and
        # the one system they use.
        p.mark(*SOURCE[0:2], *SOURCE[3:5])
        source = p.copy()
        expect(source.corners == SOURCE, f"the marked block: {source.corners}")
        was = signal_elements(source)
        expect({e["name"] for e in was.values()} == SOURCE_NAMES and
               was[DISTANT_X - SOURCE[0]]["linked"] == "Main", f"the copied elements: {was}")
        expect(systems(source) == ["Block"], f"the copied system: {source.sections['SIGANL']}")
        look = pictures(p, SOURCE[0], SOURCE[1] - 2, SOURCE[3], SOURCE[4])
        at = note("copied", at)

        # Pasted into the gap of row 120: no message; the copy of the pasted (marked) block.
        p.paste(SOURCE[0], TARGET_Y)
        p.no_box()
        pasted = p.copy()
        expect(pasted.corners == (SOURCE[0], TARGET_Y, 0, SOURCE[3], TARGET_Y, 0),
               f"the pasted block is marked: {pasted.corners}")
        expect(pasted.codes() == source.codes(), "the pasted cells are the copied ones")
        check_paste(pasted, source, SOURCE[0], TARGET_Y, "the paste")
        again = pictures(p, SOURCE[0], TARGET_Y - 2, SOURCE[3], TARGET_Y)
        expect(again == look, f"the pasted signals look as the source's: {again} {look}")
        p.mark(*SOURCE[0:2], *SOURCE[3:5])
        expect(signal_elements(p.copy())[DISTANT_X - SOURCE[0]]["linked"] == "Main",
               "the source's distant signal still follows its main signal")
        at = note("pasted", at)

        # Into a running quilview: the system is made there.
        v = start_viewer(s, "signal-block-viewer")
        v.run(*set_clipboard(v, source.text))
        v.paste(16000, 16000)
        v.no_box()
        check_paste(v.copy(), source, 16000, 16000, "the viewer's paste")
        v.command(CMD_EXIT)
        close_with_exit_message(s, "quilview.exe", v.h)
        at = note("pasted into the viewer", at)

        # The same network kept its one system.
        p.edit()
        n = Network(p, work)
        counts, trains = n.save()
        expect(counts == {"Block": 1}, f"one system, occupied: {counts}")
        expect(trains.get(1, (0, 0))[1:3] == (96, TARGET_Y), f"the train waits to start: {trains}")
        distant_stop = column(p, DISTANT_X, TARGET_Y)
        main_stop = column(p, MAIN_X, TARGET_Y)

        # Started: the train stops before the pasted main signal.
        counts, trains = n.run_until(lambda c, t: t[1][3] == 0 and t[1][1] >= MAIN_X - 1,
                                     "the train stops before the pasted main signal")
        expect(trains[1][1:4] == (MAIN_X - 1, TARGET_Y, 0) and counts["Block"] == 1,
               f"held before the main signal: {trains} {counts}")
        _, still = n.run_for(1.5)
        expect(still[1] == trains[1], f"the train stays held: {still} {trains}")
        at = note("stopped", at)

        # Ctrl+F4 at the pasted main signal frees the block: both pasted signals clear (the train
        # standing where it stood).
        main_held, distant_held = column(p, MAIN_X, TARGET_Y), column(p, DISTANT_X, TARGET_Y)
        p.go_to(MAIN_X, TARGET_Y)
        p.keys(("F4", "ctrl"))
        expect(wait_for(lambda: column(p, MAIN_X, TARGET_Y) != main_held, 60),
               "the pasted main signal clears")
        counts, _ = n.save()
        expect(counts["Block"] == 0, f"Ctrl+F4 freed the block: {counts}")
        expect(column(p, DISTANT_X, TARGET_Y) != distant_held, "the pasted distant signal clears")
        at = note("freed", at)

        # The train goes on; the pasted contact occupies the block again behind it.
        counts, trains = n.run_until(lambda c, t: t[1][1] > SOURCE[3] + 3,
                                     "the train goes on past the pasted signals")
        expect(counts["Block"] >= 1, f"the pasted contact occupied the block: {counts}")
        # The train gone, the pasted signals look as before the start.
        expect(column(p, MAIN_X, TARGET_Y) == main_stop, "the pasted main signal shows stop again")
        expect(column(p, DISTANT_X, TARGET_Y) == distant_stop, "and its distant signal with it")
        note("went on", at)
        exit_after_question(s, "quil.exe", q)


if __name__ == "__main__":
    sys.exit(run(test))
