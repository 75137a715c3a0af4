#!/usr/bin/env python3
"""Checks the access letters of the program's menus in every language: within the menu bar,
within each popup, in the edit windows' context menu and in the saved positions' menu no two
items underline the same letter (a letter typed in an open menu must reach one item: with two,
Windows only moves between them and Wine runs the first), and an item whose caption has a letter
in one language has one in every language. The captions are those the program gives the menus
(app/menu_tables.cpp), the toggled ones it sets when a menu opens (ToggledCaption in
app/commands.cpp), the context menu's (ShowEditContextMenu in app/menu_commands_win32.cpp, with
CursorItemCaption in app/commands.cpp) and the positions menu's (ShowPositionContextMenu in
app/position_cmds.cpp); the captions of one item never show together and may share their letter.
The recent files in the file menu underline the digits 0 to 9 (FormatRecentMenuItem), which no
other item of that menu may take.

Usage: check_menu_keys.py <source root>
"""
import collections
import os
import re
import sys

POPUP = re.compile(r"\{MenuPos\((\d+), (\d+)\), LANG_ID\((\d+)\), \d+\}")
COMMAND = re.compile(r"[NC]\((\d+),(\d+),(\w+), (\d+)\)")
# Texts that two items of a menu show in turn, never both at once: the context menu's "Clear train
# selection" replaces the selection item of the mark the train carries (head or whole).
SHOWN_ONCE = {("context", 1274)}
TOGGLED = re.compile(r"case (\w+): return .*?LANG_ID\((\d+)\) : LANG_ID\((\d+)\);")


def menu_items(src):
    """{popup: {item: [caption text ids]}}: the bar is "bar"; a popup of the bar is (n, 0), a
    popup inside popup n at its position k is (n, k)."""
    tables = open(os.path.join(src, "app", "menu_tables.cpp"), encoding="utf-8").read()
    commands = open(os.path.join(src, "app", "commands.cpp"), encoding="utf-8").read()
    menus = collections.defaultdict(lambda: collections.defaultdict(list))
    for sub, item, text in POPUP.findall(tables):
        if sub == "0":
            menus["bar"][("popup", item)].append(int(text))
        else:
            menus[(int(sub), 0)][("popup", item)].append(int(text))
    for sub, item, command, text in COMMAND.findall(tables):
        menus[(int(sub), int(item))][command].append(int(text))
    body = commands[commands.index("uint32_t ToggledCaption"):]
    body = body[:body.index("\n}\n")]
    for command, on, off in TOGGLED.findall(body):
        for menu in menus.values():
            if command in menu:
                menu[command] += [int(on), int(off)]
    return menus


def popup_menus(src):
    """{menu: {item: [caption text ids]}} of the menus whose captions the program sets as it opens
    them: "context" (an edit window's) and "positions" (the saved positions' list)."""
    app = os.path.join(src, "app")
    read = lambda f: open(os.path.join(app, f), encoding="utf-8").read()  # noqa: E731
    header = open(os.path.join(src, "resources", "menus.h"), encoding="utf-8").read()
    ids = {name: int(value) for name, value in re.findall(r"#define\s+(\w+)\s+(\d+)", header)}
    menus = {"context": collections.defaultdict(list), "positions": collections.defaultdict(list)}
    code = read("menu_commands_win32.cpp")
    body = code[code.index("void ShowEditContextMenu"):]
    body = body[body.index("items[] = {"):]
    for item, caption in re.findall(r"\{(\d+), (.*?)\},", body[:body.index("};")]):
        menus["context"][int(item)] += [int(t) for t in re.findall(r"LANG_ID\((\d+)\)", caption)]
    code = read("commands.cpp")
    body = code[code.index("void CursorItemCaption"):]
    body = body[:body.index("\n}\n")]
    for case in re.split(r"\n\s*case ", body)[1:]:
        name = case.split(":")[0].strip()
        menus["context"][ids[name]] += [int(t) for t in re.findall(r"LANG_ID\((\d+)\)", case)]
    code = read("position_cmds.cpp")
    body = code[code.index("void ShowPositionContextMenu"):]
    for item, text in re.findall(r"\{(\d+), GetLangText\(LANG_ID\((\d+)\)\)", body[:body.index("};")]):
        menus["positions"][int(item)].append(int(text))
    return menus


def access_letter(caption):
    """The underlined letter of a caption ("&&" shows an "&"), lower case; None without one."""
    i = 0
    while True:
        i = caption.find("&", i)
        if i < 0 or i + 1 >= len(caption):
            return None
        if caption[i + 1] != "&":
            return caption[i + 1].lower()
        i += 2


def main():
    src = sys.argv[1]
    sys.path.insert(0, os.path.join(src, "tools", "lang"))
    import langsrc  # noqa: E402
    menus = dict(menu_items(src))
    menus.update(popup_menus(src))
    if not menus.get("context") or not menus.get("positions"):
        print("FAIL: the context menus' captions were not found")
        return 1
    # the recent files (RECENT_FIRST_ID + k) under the first popup of the bar
    menus[(1, 0)] = dict(menus[(1, 0)])
    for k in range(10):
        menus[(1, 0)][("recent", k)] = [("&%d" % k)]
    failures = checked = 0
    root = os.path.join(src, "resources", "lang")
    languages = {lang: langsrc.read_language(os.path.join(root, lang))
                 for lang in sorted(os.listdir(root)) if os.path.isdir(os.path.join(root, lang))}
    for lang, texts in languages.items():
        texts = dict(texts)
        texts.update({"&%d" % k: "&%d" % k for k in range(10)})
        for menu, items in sorted(menus.items(), key=str):
            owners = collections.defaultdict(set)
            for item, ids in items.items():
                for text_id in ids:
                    letter = access_letter(texts.get(text_id, ""))
                    if letter:
                        owners[letter].add(("text", text_id) if (menu, text_id) in SHOWN_ONCE
                                           else item)
            for letter, items_with_it in sorted(owners.items()):
                checked += 1
                if len(items_with_it) > 1:
                    failures += 1
                    captions = sorted({texts[t] for item in items_with_it
                                       for t in (items[item] if item in items else [item[1]])})
                    print("FAIL: %s, menu %s: %r underlined in %s" % (lang, menu, letter, captions))
    for menu, items in sorted(menus.items(), key=str):
        for item, ids in items.items():
            for text_id in ids:
                if isinstance(text_id, str):
                    continue
                has = {lang: bool(access_letter(texts.get(text_id, "")))
                       for lang, texts in languages.items()}
                checked += 1
                if len(set(has.values())) > 1:
                    failures += 1
                    print("FAIL: menu %s, item %s: text %d has an access letter in %s only" % (
                        menu, item, text_id, ", ".join(lang for lang, h in has.items() if h)))
    return report(checked, failures, "no menu captions found")


def report(checked, failures, nothing):
    """The closing line of a check and its exit code (1 also when nothing was checked)."""
    if not checked:
        print("FAIL: " + nothing)
        return 1
    print("%d passed, %d failed" % (checked - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
