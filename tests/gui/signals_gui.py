#!/usr/bin/env python3
"""A network with signals, written by a harness, opens in the real program. Real F4 keys at the
cursor on a main signal toggle (F4), free (Ctrl+F4) and occupy (Shift+F4) its system: the
signals of the system change their pictures in the edit window and each save holds the system's
new count. Reopened and saved again, the signal section is the same."""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import GuiSession, expect, run, wine_path, lang_text  # noqa: E402
from programlib import QUIL, close_with_exit_message, confirm_open_dialog  # noqa: E402
from train_file_gui import decompress, saved_anew, wait_for  # noqa: E402

EDIT = "class=KORV_R27K32_384_Edit"
STATUS = "class=KORV_R27K32_384_Status"
CMD_OPEN, CMD_SAVE, CMD_EXIT, CMD_SIMULATION = 257, 258, 266, 384


def signals_of(path):
    """(section bytes, {system name: count}) of the signal section of a current-version file."""
    with open(path, "rb") as f:
        data = f.read()
    eof = data.index(b"\x1a")
    body = decompress(data[eof + 7:])
    start = body.index(b"SIGS", body.index(b"DWXP"))
    end = body.index(b"ZKTN", body.index(b"SIGE", start))
    at = start + 4

    def u32():
        nonlocal at
        (v,) = struct.unpack_from("<I", body, at)
        at += 4
        return v

    counts = {}
    for _ in range(u32()):
        u32()  # id
        name = ""
        while True:
            (c,) = struct.unpack_from("<H", body, at)
            at += 2
            if not c:
                break
            name += chr(c)
        flags, count, _maximum, _threshold = (u32() for _ in range(4))
        if flags & 1:
            _kind, length, _duration = (u32() for _ in range(3))
            at += length
        text_units = u32()
        at += 2 * text_units
        counts[name] = count
    return body[start:end], counts


def view_tiles(s):
    r = s.driver("wait", EDIT, "exe=quil.exe", "timeout=30000", "tiles", "w=32", "h=16")
    return frozenset((t["col"], t["row"], t["hash"]) for t in r.all("tile"))


def command(s, cmd_id):
    s.driver("wait", STATUS, "exe=quil.exe", "command", f"id={cmd_id}")


def save(s, work, backup):
    net = os.path.join(work, "signals.nt3")
    before = os.stat(net)
    command(s, CMD_SAVE)
    expect(wait_for(lambda: os.path.exists(os.path.join(work, backup))), f"{backup} was written")
    expect(wait_for(lambda: saved_anew(work, "signals.nt3", before)), "saved")
    return signals_of(net)


def changed_tiles(before, after):
    old = {(c, r): h for c, r, h in before}
    return {(int(c), int(r)) for c, r, h in after if old.get((c, r)) != h}


def block_signals_changed(tiles):
    """The distant, main and level-crossing signals of "Block" stand four cells apart in one row
    (wherever the opened window put its origin): their pictures changed (the level crossing's
    barrier reaches into the row below)."""
    return any((c + 4, r) in tiles and ((c + 8, r) in tiles or (c + 8, r + 1) in tiles)
               for c, r in tiles)


def press(s, mods, what):
    """F4 with the modifiers in the edit window; the pictures of the system's signals change."""
    # The picture before the key is one the window finished drawing: two reads in a row agree.
    last = [None]

    def steady():
        now = view_tiles(s)
        same = bool(now) and now == last[0]
        last[0] = now
        return same

    expect(wait_for(steady, 20), f"the edit window's picture stands still before {what}")
    first = last[0]
    args = ["wait", EDIT, "exe=quil.exe", "input", "vk=F4"]
    if mods:
        args.append(f"mods={mods}")
    s.driver(*args)
    changed = wait_for(lambda: block_signals_changed(changed_tiles(first, view_tiles(s))), 20)
    expect(changed, f"the pictures of the three signals change ({what}): "
                    f"{sorted(changed_tiles(first, view_tiles(s)))}")


def test():
    # The test presses real keys (its window must stay the foreground window) and reads the
    # edit window's pixels: an X server of its own keeps windows of tests beside it away.
    with GuiSession("signals") as s:
        work = os.path.join(s.dir, "nets")
        os.makedirs(work)
        h = s.start_host("signals_host", "--data", s.data_dir_wine, "save", wine_path(work) + "\\",
                         "signals.nt3")
        rc, out = s.wait_host(h, timeout=60)
        expect(rc == 0 and out.get("saved") == "0" and out.get("elements") == "5", f"harness {rc} {out}")
        net = os.path.join(work, "signals.nt3")
        _, counts = signals_of(net)
        expect(counts == {"Block": 0, "Window": 0}, f"the harness's systems: {counts}")

        q = s.start_host(QUIL, "/Q", "/LE", wine_path(net))
        confirm_open_dialog(s, "quil.exe", wine_path(net))
        s.driver("wait", EDIT, "exe=quil.exe", "title~=signals.nt3", "timeout=30000")
        press(s, "", "F4 toggles")
        _, counts = save(s, work, "signals.000.nt2")
        expect(counts["Block"] == 1, f"F4 occupied the system: {counts}")
        press(s, "ctrl", "Ctrl+F4 frees")
        _, counts = save(s, work, "signals.001.nt2")
        expect(counts["Block"] == 0, f"Ctrl+F4 freed the system: {counts}")
        press(s, "shift", "Shift+F4 occupies")
        first_section, counts = save(s, work, "signals.002.nt2")
        expect(counts["Block"] == 1, f"Shift+F4 occupied the system: {counts}")

        # Reopened and saved: the signal section is the same.
        command(s, CMD_OPEN)
        s.driver("wait", "class=#32770", "exe=quil.exe", f"title={lang_text(11200)}", "timeout=30000",
                 "settext", "id=1152", f"text={wine_path(net)}", "click", "id=1", "gone",
                 "timeout=20000")
        s.driver("wait", EDIT, "exe=quil.exe", "title~=signals.nt3", "timeout=30000")
        again_section, again = save(s, work, "signals.003.nt2")
        at = next((i for i, (x, y) in enumerate(zip(first_section, again_section)) if x != y),
                  min(len(first_section), len(again_section)))
        expect(again_section == first_section,
               f"the signal section loads back equal: {again}, first difference at {at}: "
               f"{first_section[at - 8:at + 24].hex()} / {again_section[at - 8:at + 24].hex()}")
        command(s, CMD_EXIT)
        close_with_exit_message(s, "quil.exe", q)


if __name__ == "__main__":
    sys.exit(run(test))
