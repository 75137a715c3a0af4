#!/usr/bin/env python3
"""Helpers of the program's GUI tests: the program's path, a folder with a copy of a program (with or
without the language files), and closing through the running-time message."""
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from guilib import DATA_DIR, WORK_DIR, expect, lang_text, remove_after_pass, wine_path  # noqa: E402



def _private_program():
    """The program with the files beside it in a folder of this test process: the option file and
    the value store's mirror that the program writes into its folder are then this test's own."""
    d = os.path.join(WORK_DIR, f"private-program-{os.getpid()}")
    shutil.rmtree(d, ignore_errors=True)
    os.makedirs(d)
    remove_after_pass(d)
    for f in os.listdir(DATA_DIR):
        source = os.path.join(DATA_DIR, f)
        if os.path.isfile(source) and not f.lower().endswith((".ini", ".sy2", ".bad")):
            shutil.copy2(source, d)
    remember_own_folder(d)
    return os.path.join(d, "quil.exe")


# What a program needs beside it to start: the language files and the glyph file.
START_FILES = ("quil.lng", "quil.lnv", "quil.lnx", "quil.gzg", "quil.fzg")


def remember_own_folder(folder):
    """The value store's mirror of a folder that the program already ran in: it remembers that
    folder as the option file's, so a program started there never offers the option file of
    another test's folder (whose folder the session's registry remembers)."""
    with open(os.path.join(folder, "quil.sy2"), "w", newline="") as f:
        f.write(f"[QUIL_384]\r\nQ384_PFAD={wine_path(folder)}\r\n")


def folder_with(name, exe, with_lang, lang="en"):
    """A folder holding the program (and the files it starts with unless with_lang is False; the
    language files of another language than English under the program's own names)."""
    # Not the session's folder (<name>-<pid> as well): emptying that would take the session's
    # prefix, and Wine would then make a fresh one of its own at the first start.
    d = os.path.join(WORK_DIR, f"{name}-program-{os.getpid()}")
    shutil.rmtree(d, ignore_errors=True)
    os.makedirs(d)
    remove_after_pass(d)
    shutil.copy2(exe, d)
    if with_lang:
        for f in START_FILES:
            source = f.replace("quil.", f"quil_{lang}.") if lang != "en" else f
            if not os.path.exists(os.path.join(DATA_DIR, source)):
                source = f
            shutil.copy2(os.path.join(DATA_DIR, source), os.path.join(d, f))
    remember_own_folder(d)
    return os.path.join(d, os.path.basename(exe))


def copy_fixture(name, path):
    """A network of the fixture generator copied to path, with the user symbol files it names
    (a.uzg, b.uzg) beside it, so that opening it reports no missing file."""
    shutil.copy2(os.path.join(DATA_DIR, "netfixtures", name), path)
    for f in ("a.uzg", "b.uzg"):
        shutil.copy2(os.path.join(DATA_DIR, "netfixtures", f), os.path.dirname(path))
    return path


def expect_first_backup(network, old, names):
    """After a save of the network file (path) that replaced the file of the bytes `old`: that file
    is the first backup, and no backup repeats another. The backups are read from the first
    `names` names of the row (<network>.000.nt2 ...) that exist."""
    stem = os.path.splitext(network)[0]
    backups = []
    for k in range(names):
        path = f"{stem}.00{k}.nt2"
        if os.path.exists(path):
            with open(path, "rb") as f:
                backups.append(f.read())
    expect(backups and backups[0] == old, "the replaced file is the first backup")
    expect(len(set(backups)) == len(backups), f"a backup repeats another: {len(backups)} backups")


def settings(path):
    """The option file's keys (UTF-16 with its mark)."""
    with open(path, "rb") as f:
        text = f.read().decode("utf-16")
    values = {}
    for line in text.splitlines():
        key, sep, value = line.partition("=")
        if sep:
            values[key] = value
    return values


def close_with_exit_message(s, exe_name, handle, lang="en"):
    """The running-time message ends the run; OK lets the program end with code 0."""
    title = lang_text(1362, lang)
    r = s.driver("wait", "class=#32770", f"exe={exe_name}", f"title={title}", "timeout=60000", "dump")
    texts = [c.get("text", "") for c in r.all("control")]
    expect(any(lang_text(1361, lang) in t for t in texts), f"running-time message text: {texts}")
    s.driver("wait", "class=#32770", f"exe={exe_name}", f"title={title}", "key", "vk=ENTER", "gone",
             "timeout=20000")
    rc, out = s.wait_host(handle, timeout=60)
    expect(rc == 0, f"{exe_name} ended with {rc}")
    return out


def exit_after_question(s, exe_name, handle, timeout=60):
    """Command 266 (exit) to the program's main window; should it ask whether to save the changed
    network (299), No is clicked; then the running-time message ends the run."""
    s.driver("wait", "class=KORV_R27K32_384_Status", f"exe={exe_name}", "command", "id=266")
    question = f"{lang_text(8010)} {lang_text(8040)}299"
    end = time.time() + timeout
    while time.time() < end:
        titles = [w.get("title") for w in s.driver("list").all("window") if w.get("exe") == exe_name]
        if question in titles:
            s.driver("wait", "class=#32770", f"exe={exe_name}", f"title={question}", "click", "id=7",
                     "gone", "timeout=20000")
            break
        if lang_text(1362) in titles:
            break
        time.sleep(0.5)
    return close_with_exit_message(s, exe_name, handle)


def mnemonic(text_id, lang="en"):
    """The letter a menu caption underlines."""
    text = lang_text(text_id, lang)
    return text[text.index("&") + 1].upper()


def menu_steps(exe_name, bar_id, item_id):
    """Driver steps that choose an item of an edit window's menu with real keys: Alt and the
    letter of the menu (caption text bar_id), then the letter of the item (caption text item_id).
    The letters must be unique in their menus."""
    return ["wait", "class=KORV_R27K32_384_Edit", f"exe={exe_name}", "timeout=30000", "input",
            f"vk={mnemonic(bar_id)}", "mods=alt", "input", f"vk={mnemonic(item_id)}"]


def confirm_open_dialog(s, exe_name, expected_path=None):
    """The open command's file dialog (its older appearance): checks the preset name and presses OK."""
    r = s.driver("wait", "class=#32770", f"exe={exe_name}", f"title={lang_text(11200)}", "timeout=30000", "dump")
    if expected_path is not None:
        preset = r.control(1152)["text"]
        expect(preset.lower() == expected_path.lower(), f"file dialog preset {preset!r}, expected {expected_path!r}")
    s.driver("wait", "class=#32770", f"exe={exe_name}", f"title={lang_text(11200)}", "click", "id=1", "gone",
             "timeout=20000")
    return r


QUIL = _private_program() if DATA_DIR and WORK_DIR else os.path.join(DATA_DIR, "quil.exe")
