#!/usr/bin/env python3
"""Checks the access letters of the edit windows' menus in every language: within the menu bar
and within each popup no two items underline the same letter (a letter typed in an open menu
must reach one item: with two, Windows only moves between them and Wine runs the first). The
captions are those the program gives the menus (app/menu_tables.cpp) and the toggled ones it
sets when a menu opens (ToggledCaption in app/commands.cpp); the captions of one toggled item
never show together and may share their letter.

Usage: check_menu_keys.py <source root>
"""
import collections
import os
import re
import sys

POPUP = re.compile(r"\{MenuPos\((\d+), (\d+)\), LANG_ID\((\d+)\), \d+\}")
COMMAND = re.compile(r"[NC]\((\d+),(\d+),(\w+), (\d+)\)")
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


def access_letter(caption):
    i = caption.find("&")
    return caption[i + 1].lower() if 0 <= i < len(caption) - 1 else None


def main():
    src = sys.argv[1]
    sys.path.insert(0, os.path.join(src, "tools", "lang"))
    import langsrc  # noqa: E402
    menus = menu_items(src)
    failures = checked = 0
    root = os.path.join(src, "resources", "lang")
    for lang in sorted(d for d in os.listdir(root) if os.path.isdir(os.path.join(root, d))):
        texts = langsrc.read_language(os.path.join(root, lang))
        for menu, items in sorted(menus.items(), key=str):
            owners = collections.defaultdict(set)
            for item, ids in items.items():
                for text_id in ids:
                    letter = access_letter(texts.get(text_id, ""))
                    if letter:
                        owners[letter].add(item)
            for letter, items_with_it in sorted(owners.items()):
                checked += 1
                if len(items_with_it) > 1:
                    failures += 1
                    captions = sorted({texts[t] for item in items_with_it for t in items[item]})
                    print("FAIL: %s, menu %s: %r underlined in %s" % (lang, menu, letter, captions))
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
