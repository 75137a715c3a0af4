#!/usr/bin/env python3
"""Signals and running trains in the real program: a network written by a harness (contacts, a
main, a distant, a combined and a level-crossing signal, a timed system, a depot slot with a
system and a type-15 switch) opens stopped from the command line. The level crossing of the
occupied block blinks; started, a train waits at the main signal of the occupied block and another
at the signal of the timed system while its window is open. Ctrl+F4 at the main signal frees the
block: its signal clears and the train goes on; passing the contact behind it the train occupies
the block again (the signal shows stop), and further on frees it (the signal clears). The window
closes and its train goes on. The event list names the block for the contact that found it
occupied and for the one that found it free. F4, Ctrl+F4 and Shift+F4 toggle, free and occupy the
block; reopened and saved, the signal and depot sections load back equal. Trains and counts are
read from the saved files, aspects from the edit window's pixels."""
import os
import sys
import time
from collections import Counter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, lang_text, run, wine_path  # noqa: E402
from programlib import QUIL, close_with_exit_message, confirm_open_dialog, folder_with  # noqa: E402
from signals_gui import signals_of  # noqa: E402
from train_file_gui import decompress, saved_anew, trains_of, wait_for  # noqa: E402

EDIT = "class=KORV_R27K32_384_Edit"
STATUS = "class=KORV_R27K32_384_Status"
CMD_OPEN, CMD_SAVE, CMD_EXIT, CMD_SIMULATION, CMD_EVENTS = 257, 258, 266, 384, 430
NAME = "sigtrains.nt3"
# Cells of the harness's network: five rows of track from y 110 four rows apart, the depot slot
# the only element of the fourth row.
FIRST_ROW, DEPOT = 110, (112, 122)
MAIN, TIMED, CROSSING, COMBINED = (112, 110), (112, 114), (112, 118), (116, 118)
# The harness's trains cover three cells; one whose head stands in the third cell past a signal
# may still draw its rear in the signal's cell (it moves through the cells smoothly).
TRAIN_CELLS = 3


class Program:
    def __init__(self, s, work):
        self.s, self.work, self.saves = s, work, 0
        self.net = os.path.join(work, NAME)
        self.origin = None

    def find_origin(self):
        """The grid cell of the window's first tile, wherever the opened window put its origin: the
        first of the rows of plain track is row 110, the tile of the fourth row that is not plain
        track holds the depot slot."""
        tiles = self.tiles()
        track = Counter(tiles.values()).most_common(1)[0][0]
        rows = Counter(r for (c, r), h in tiles.items() if h == track)
        track_rows = sorted(r for r, n in rows.items() if n >= 10)
        expect(len(track_rows) == 5 and track_rows == list(range(track_rows[0], track_rows[0] + 17, 4)),
               f"five rows of track: {track_rows}")
        depot_row = track_rows[3]
        depot = [c for (c, r), h in tiles.items() if r == depot_row and h != track]
        expect(len(depot) == 1, f"the depot slot in its row: {depot}")
        self.origin = (DEPOT[0] - depot[0], FIRST_ROW - track_rows[0])

    def command(self, cmd_id):
        self.s.driver("wait", STATUS, "exe=quil.exe", "command", f"id={cmd_id}")

    def tiles(self):
        r = self.s.driver("wait", EDIT, "exe=quil.exe", "timeout=30000", "tiles", "w=32", "h=16")
        return {(int(t["col"]), int(t["row"])): t["hash"] for t in r.all("tile")}

    def tile(self, cell, tiles=None):
        """The picture of a signal's cell: the cell with the two above it (where the signal stands)
        and the one below (where a crossing's barrier reaches)."""
        tiles = tiles or self.tiles()
        col, row = cell[0] - self.origin[0], cell[1] - self.origin[1]
        column = tuple(tiles.get((col, r)) for r in range(row - 2, row + 2))
        return column if any(column) else None

    def steady(self, cell):
        """The cell's picture once two reads in a row agree."""
        last = [None]

        def same():
            now = self.tile(cell)
            agree = now is not None and now == last[0]
            last[0] = now
            return agree

        expect(wait_for(same, 20), f"the picture of cell {cell} stands still")
        return last[0]

    def save(self):
        """Saves (the simulation stopped): ({system: count}, {sub: (flags, x, y, speed)}, body)."""
        before = os.stat(self.net)
        self.command(CMD_SAVE)
        expect(wait_for(lambda: os.path.exists(os.path.join(self.work, "sigtrains.000.nt2"))), "a backup")
        expect(wait_for(lambda: saved_anew(self.work, NAME, before)), "saved")
        self.saves += 1
        _, counts = signals_of(self.net)
        _, trains = trains_of(self.net)
        with open(self.net, "rb") as f:
            data = f.read()
        body = decompress(data[data.index(b"\x1a") + 7:])
        return counts, {t[1]: (t[2], t[3], t[4], t[5]) for t in trains}, body

    def run_for(self, seconds):
        self.command(CMD_SIMULATION)
        time.sleep(seconds)
        self.command(CMD_SIMULATION)

    def key(self, mods):
        args = ["wait", EDIT, "exe=quil.exe", "input", "vk=F4"]
        if mods:
            args.append(f"mods={mods}")
        self.s.driver(*args)


def section(body, tag, end_tag, after=b"DWXP"):
    start = body.index(tag, body.index(after))
    return body[start:body.index(end_tag, start)]


def depots(body):
    return section(body, b"DEPO", b"TKTP", b"RNGP")


def test():
    # Real keys (the window must stay in front) and the edit window's pixels: an X server of its own.
    with GuiSession("signal_trains") as s:
        work = os.path.join(s.dir, "nets")
        os.makedirs(work)
        h = s.start_host("signals_host", "--data", s.data_dir_wine, "trains", wine_path(work) + "\\", NAME)
        rc, out = s.wait_host(h, timeout=60)
        expect(rc == 0 and out.get("saved") == "0" and out.get("elements") == "9" and out.get("trains") == "2",
               f"harness {rc} {out}")
        # The program in a folder of its own whose option file shows the events of signal systems.
        exe = folder_with("signal_trains", QUIL, True)
        with open(os.path.join(os.path.dirname(exe), "quil.ini"), "wb") as f:
            f.write("\ufeff[QUIL_384]\r\nDispNn=BB\r\n".encode("utf-16-le"))
        net = os.path.join(work, NAME)
        q = s.start_host(exe, "/Q", "/LE", "/STOP", wine_path(net))
        confirm_open_dialog(s, "quil.exe", wine_path(net))
        s.driver("wait", EDIT, "exe=quil.exe", "title~=" + NAME, "timeout=30000")
        p = Program(s, work)
        p.find_origin()

        # Stopped at 0:00:00: the block is occupied (its main signal shows stop), the window not yet
        # open (its signal clear); the level crossing of the block blinks.
        stop_main = p.steady(MAIN)
        clear_timed = p.steady(TIMED)
        combined_stop = p.steady(COMBINED)
        blink = set()
        for _ in range(12):
            blink.add(p.tile(CROSSING))
            time.sleep(0.15)
        expect(len(blink) >= 2, f"the level crossing blinks: {blink}")

        # Started: the first train waits at the main signal, the second at the timed signal.
        held = {}
        for _ in range(10):
            p.run_for(0.6)
            counts, trains, _ = p.save()
            held = {sub: t for sub, t in trains.items() if t[3] == 0}
            if 1 in held and 2 in held:
                break
        expect(trains.get(1, (0, 0))[1] == MAIN[0] - 1 and 1 in held,
               f"the first train waits before the main signal: {trains}")
        expect(trains.get(2, (0, 0))[1] == TIMED[0] - 1 and 2 in held and counts["Window"] == 1,
               f"the second train waits while the window is open: {trains} {counts}")
        expect(counts["Block"] == 1, f"the block is occupied: {counts}")
        stop_timed = p.steady(TIMED)
        expect(stop_timed != clear_timed, "the timed signal shows stop while the window is open")
        expect(p.steady(MAIN) == stop_main, "the main signal still shows stop")

        # Ctrl+F4 at the main signal frees the block: the signal clears, the crossing opens.
        p.key("ctrl")
        expect(wait_for(lambda: p.tile(MAIN) != stop_main, 10), "the main signal clears")
        clear_main = p.steady(MAIN)
        expect(p.steady(COMBINED) != combined_stop, "the combined signal clears with the block")
        opened = set()
        for _ in range(8):
            opened.add(p.tile(CROSSING))
            time.sleep(0.15)
        expect(len(opened) == 1 and not opened & blink, f"the open crossing does not blink: {opened}")
        counts, _, _ = p.save()
        expect(counts["Block"] == 0, f"Ctrl+F4 freed the block: {counts}")

        # The train passes the signal and the contact behind it: the block is occupied again.
        first = None
        for _ in range(20):
            p.run_for(0.25)
            counts, trains, _ = p.save()
            first = trains.get(1)
            if first and first[1] > 116:
                break
        expect(first and 116 < first[1] < 150 and counts["Block"] == 1,
               f"the train went on and occupied the block behind the signal: {first} {counts}")
        expect(p.steady(MAIN) == stop_main, "the main signal shows stop behind the train")

        # Further on it frees the block; the window closes and the second train goes on, clear of
        # its signal's cell.
        past_timed = TIMED[0] + TRAIN_CELLS
        for _ in range(30):
            p.run_for(0.5)
            counts, trains, _ = p.save()
            if trains[1][1] > 152 and trains[2][1] > past_timed and counts["Window"] == 0:
                break
        expect(trains[1][1] > 152 and counts["Block"] == 0, f"the train freed the block: {trains} {counts}")
        expect(trains[2][1] > past_timed and counts["Window"] == 0,
               f"the window closed and its train went on past the signal: {trains} {counts}")
        expect(p.steady(MAIN) == clear_main, "the main signal clears behind the train")
        expect(p.steady(TIMED) == clear_timed, "the timed signal clears when the window closes")

        # The event list names the block for the contact that found it occupied and for the one
        # that found it free (copied to the clipboard).
        p.command(CMD_EVENTS)
        s.driver("wait", "class=#32770", "exe=quil.exe", "title~=" + lang_text(4200).split("(")[0].strip(),
                     "timeout=20000", "click", "id=104", "key", "vk=ESCAPE", "gone")
        clip = s.driver("wait", STATUS, "exe=quil.exe", "clipboard").first("clipboard").get("text", "")
        for kind in (4501, 4502):
            expect(any(lang_text(kind) in line and "Block" in line for line in clip.splitlines()),
                   f"event {kind} names the block: {clip!r}")

        # F4 toggles (occupied), Ctrl+F4 frees, Shift+F4 occupies.
        for mods, picture, count in (("", stop_main, 1), ("ctrl", clear_main, 0), ("shift", stop_main, 1)):
            p.key(mods)
            expect(wait_for(lambda: p.tile(MAIN) == picture, 10), f"F4 ({mods or 'plain'}) switches the signal")
            counts, _, body = p.save()
            expect(counts["Block"] == count, f"F4 ({mods or 'plain'}): {counts}")

        # Reopened and saved: the signal and depot sections are the same.
        first_signals, first_depots = section(body, b"SIGS", b"ZKTN"), depots(body)
        p.command(CMD_OPEN)
        s.driver("wait", "class=#32770", "exe=quil.exe", f"title={lang_text(11200)}", "timeout=30000",
                 "settext", "id=1152", f"text={wine_path(net)}", "click", "id=1", "gone", "timeout=20000")
        # The event list holds entries: going on is confirmed.
        s.driver("wait", "class=#32770", "exe=quil.exe", "title~=298", "timeout=30000", "click", "id=120",
                 "gone", "timeout=20000")
        s.driver("wait", EDIT, "exe=quil.exe", "title~=" + NAME, "timeout=30000")
        _, _, again = p.save()
        expect(section(again, b"SIGS", b"ZKTN") == first_signals, "the signal section loads back equal")
        expect(depots(again) == first_depots, "the depot section loads back equal")
        p.command(CMD_EXIT)
        close_with_exit_message(s, "quil.exe", q)


if __name__ == "__main__":
    sys.exit(run(test))
