#!/usr/bin/env python3
"""A TP element, a Dwx element and a route point in the real program: a network written by a
harness (a loop with a train, the Dwx "Change", the TP "Yard" releasing at 0:01:00 and a route
point that lets trains pass) opens stopped from the command line. Started, the train takes the
Dwx's second line and number, is held at the TP while its release time has not come and goes on
after it; reopened and saved, the TP, route point and Dwx sections load back equal. Trains are
read from the saved files."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, lang_text, run, wine_path  # noqa: E402
from programlib import QUIL, close_with_exit_message, confirm_open_dialog, folder_with  # noqa: E402
from train_file_gui import decompress, saved_anew, trains_of, wait_for  # noqa: E402

EDIT = "class=KORV_R27K32_384_Edit"
STATUS = "class=KORV_R27K32_384_Status"
CMD_OPEN, CMD_SAVE, CMD_EXIT, CMD_SIMULATION = 257, 258, 266, 384
NAME = "routes.nt3"
TP_X, Y = 130, 110
HELD = 0x8


class Program:
    def __init__(self, s, work):
        self.s, self.work = s, work
        self.net = os.path.join(work, NAME)

    def command(self, cmd_id):
        self.s.driver("wait", STATUS, "exe=quil.exe", "command", f"id={cmd_id}")

    def save(self):
        """Saves (the simulation stopped): ({sub: (flags, x, y, speed)}, body)."""
        before = os.stat(self.net)
        self.command(CMD_SAVE)
        expect(wait_for(lambda: saved_anew(self.work, NAME, before)), "saved")
        _, trains = trains_of(self.net)
        with open(self.net, "rb") as f:
            data = f.read()
        body = decompress(data[data.index(b"\x1a") + 7:])
        return {t[1]: (t[2], t[3], t[4], t[5]) for t in trains}, body

    def run_for(self, seconds):
        self.command(CMD_SIMULATION)
        time.sleep(seconds)
        self.command(CMD_SIMULATION)


def sections(body):
    """The route point section and the TP and Dwx sections (with the fixed bytes between)."""
    rp = body.index(b"RNGP")
    tp = body.index(b"TKTP", rp)
    return body[rp:body.index(b"DEPO", rp)], body[tp:body.index(b"SIGS", tp)]


def test():
    with GuiSession("routes") as s:
        work = os.path.join(s.dir, "nets")
        os.makedirs(work)
        h = s.start_host("routes_host", "--data", s.data_dir_wine, "save", wine_path(work) + "\\", NAME)
        rc, out = s.wait_host(h, timeout=60)
        expect(rc == 0 and out.get("saved") == "0" and
               (out.get("tp"), out.get("rp"), out.get("dwx"), out.get("trains")) == ("1", "1", "1", "1"),
               f"harness {rc} {out}")
        exe = folder_with("routes", QUIL, True)
        net = os.path.join(work, NAME)
        q = s.start_host(exe, "/Q", "/LE", "/STOP", wine_path(net))
        confirm_open_dialog(s, "quil.exe", wine_path(net))
        s.driver("wait", EDIT, "exe=quil.exe", "title~=" + NAME, "timeout=30000")
        p = Program(s, work)

        # Started: the train passes the Dwx (second line 9, number 7) and is held at the TP.
        trains = {}
        for _ in range(20):
            p.run_for(0.5)
            trains, _ = p.save()
            t = trains.get(7)
            if t and t[0] & HELD:
                break
        t = trains.get(7)
        expect(t is not None, f"the Dwx gave the train the number 7: {trains}")
        expect(t[0] & HELD and t[1] == TP_X and t[3] == 0, f"the train is held at the TP: {trains}")
        # Held for a while (the release comes at 0:01:00, twelve seconds at this speed) ...
        p.run_for(1.0)
        trains, _ = p.save()
        expect(trains[7][0] & HELD and trains[7][1] == TP_X, f"still held before the release: {trains}")
        # ... and let go at the release time: it runs on beyond the TP.
        for _ in range(30):
            p.run_for(0.8)
            trains, body = p.save()
            if not trains[7][0] & HELD and trains[7][1] != TP_X:
                break
        expect(not trains[7][0] & HELD and trains[7][1] != TP_X, f"released at its time: {trains}")

        # Reopened and saved: the route point, TP and Dwx sections are the same.
        first = sections(body)
        p.command(CMD_OPEN)
        s.driver("wait", "class=#32770", "exe=quil.exe", f"title={lang_text(11200)}", "timeout=30000",
                 "settext", "id=1152", f"text={wine_path(net)}", "click", "id=1", "gone", "timeout=20000")
        # Should the event list hold entries, going on is confirmed.
        s.driver("wait", "class=#32770", "exe=quil.exe", "title~=298", "timeout=5000", "click", "id=120",
                 "gone", "timeout=20000", ok=False)
        s.driver("wait", EDIT, "exe=quil.exe", "title~=" + NAME, "timeout=30000")
        _, again = p.save()
        second = sections(again)
        expect(second[0] == first[0], "the route point section loads back equal")
        expect(second[1] == first[1], "the TP and Dwx sections load back equal")
        p.command(CMD_EXIT)
        close_with_exit_message(s, "quil.exe", q)


if __name__ == "__main__":
    sys.exit(run(test))
