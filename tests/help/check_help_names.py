#!/usr/bin/env python3
"""Checks that the hand-written help topics name the program's menus, menu items, keys, dialogs
and controls as the program shows them (English texts, the help's language).

The topics mark such names (tools/help/topics/*.htm):
  <span class="menu">Settings &gt; Start simulation</span>   a menu of the edit window's menu bar
      and an item of it (or of a popup in it), as their captions read without the underlined
      letter's mark and without the "..." of an item that opens a dialog;
  <span class="key">Alt+S</span>         a key, with Ctrl, Shift and Alt before it;
  <span class="dialog">New train</span>  the title of a dialog or message box;
  <span class="control">Vehicles</span>  a button, check box or field label of a dialog;
  <span class="palette">Straight track</span>  the caption of a palette entry.
A name in <b>...</b> is checked by what it looks like: before the word "menu", in a paragraph
where another bold name stands before "menu", or as a path ("A > B", "A, B") that begins with a
menu's name, it must be a menu (and item); before the word "dialog" a dialog's title; with Ctrl,
Shift or Alt and a "+", or as a function key, a key.
Every menu path written anywhere else in a page, marked or not, "Edit -> Lines" and
"Edit > Lines" alike (also across a line break), must be one of the program's: the word before
the first arrow a menu of the bar, each part after an arrow an item (or popup) of the menu before
it, the last part read as the longest item caption that the text goes on with; a popup read last
whose words go on with one of its own items ("Edit -> Search again") has lost a level and fails.
Menus and items come from the menu tables
(app/menu_tables.cpp, the toggled captions of app/commands.cpp), keys from the menus'
accelerator captions, the accelerator table (resources/menus.rc), the key dispatcher
(app/input_keys.cpp) with its Ctrl and Alt letters and the palette's hot keys (language texts
921, 920, 2150), the keys dialogs take, and key names in the language texts; dialogs, controls
and palette captions from the language texts.

Usage: check_help_names.py <source root> [topics folder]
  (the topics folder defaults to tools/help/topics of the source root)
"""
import html
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
from check_menu_keys import menu_items, report  # noqa: E402

SPAN = re.compile(r'<span class="(menu|key|dialog|control|palette)">(.*?)</span>', re.S)
BOLD = re.compile(r"<b>(.*?)</b>", re.S)
TAG = re.compile(r"<[^>]+>")
# Tags that end a run of text: a menu path never runs across them.
BLOCK_TAG = re.compile(r"</?(?:p|li|ul|ol|h\d|table|tr|td|th|br|div|body|head|title|html|img)\b[^>]*>",
                       re.I)
MENU_SPAN = re.compile(r'<span class="menu">.*?</span>', re.S)
ARROW = re.compile(r"\s*(?:->|>)\s*")
# The key dispatcher's codes by name (virtual keys, and the characters that arrive as keys).
KEY_CODES = {8: "Backspace", 13: "Enter", 32: "Space", 33: "Page up", 34: "Page down", 35: "End",
             36: "Home", 37: "Left", 38: "Up", 39: "Right", 40: "Down", 42: "*", 43: "+", 45: "-",
             46: "Delete", 47: "/", 61: "=", 107: "Num +", 109: "Num -"}
KEY_CODES.update({112 + i: "F%d" % (i + 1) for i in range(12)})
# Keys every dialog takes (moving between fields and buttons, confirming, cancelling, choosing
# in lists and stepping numbers).
DIALOG_KEYS = {"Tab", "Shift+Tab", "Enter", "Escape", "Space", "Up", "Down", "Left", "Right",
               "Home", "End", "Page up", "Page down", "Shift+Home", "Shift+End"}
MOUSE = {"Ctrl+click", "Shift+click", "Alt+click", "Ctrl+double click"}
ACCELERATOR = re.compile(r'^\s*(?:"(.)"|(VK_\w+)),\s*\w+(?:,\s*(VIRTKEY|ASCII))?((?:,\s*\w+)*)', re.M)
VK_NAMES = {"VK_DELETE": "Del", "VK_INSERT": "Ins", "VK_TAB": "Tab", "VK_NUMPAD0": "Num 0"}


def plain(caption):
    """A caption as it reads: without the underlined letter's mark, the accelerator after a tab
    and the "..." of an item that opens a dialog."""
    caption = caption.split("\t")[0].replace("&", "").strip()
    return caption[:-3].rstrip() if caption.endswith("...") else caption


def menu_names(src, texts):
    """{bar caption: {item caption: popup items or None}} and the keys the captions show."""
    menus, keys = {}, set()
    items = menu_items(src)
    bar = {}
    for (kind, position), ids in items["bar"].items():
        bar[int(position)] = plain(texts[ids[0]])
    for k, caption in bar.items():
        entries = {}
        for item, ids in items.get((k, 0), {}).items():
            sub = None
            if isinstance(item, tuple):       # a popup inside the menu
                sub = {plain(texts[t]) for i2, t2 in items.get((k, int(item[1])), {}).items()
                       for t in t2}
            for t in ids:
                entries[plain(texts[t])] = sub
                if "\t" in texts[t]:
                    keys.add(texts[t].split("\t")[1].strip())
        menus[caption] = entries
    for menu in items.values():
        for ids in menu.values():
            for t in ids:
                if "\t" in texts.get(t, ""):
                    keys.add(texts[t].split("\t")[1].strip())
    return menus, bar, keys


def access_letters(texts, items):
    return {texts[ids[0]][texts[ids[0]].index("&") + 1].upper()
            for ids in items["bar"].values() if "&" in texts[ids[0]]}


def dispatcher_keys(src, texts):
    """Keys the edit window's key dispatcher handles, with their modifiers."""
    code = open(os.path.join(src, "app", "input_keys.cpp"), encoding="utf-8").read()
    keys = set()
    for function, mod in (("PlainKey", ""), ("CtrlKey", "Ctrl+"), ("ShiftKey", "Shift+"),
                          ("AltKey", "Alt+")):
        body = code[code.index("static int %s(" % function):]
        body = body[:body.index("\n}\n")]
        for number in re.findall(r"case (\d+):", body):
            if int(number) in KEY_CODES:
                keys.add(mod + KEY_CODES[int(number)])
        for letter in re.findall(r"case '(.)':", body):
            keys.add(mod + letter)
    keys.update(str(d) for d in range(10))                           # palette slots
    keys.update(c for c in texts[2150] if c.isalpha())                # palette hot keys
    keys.update("Shift+" + c for c in texts[2150] if c.isalpha())
    keys.update("Ctrl+" + c for c in texts[921] if c.isalpha())
    keys.update("Alt+" + c for c in texts[920] if c.isalpha())
    keys.update("Ctrl+K " + d for d in "0123456789")                  # saved positions
    keys.update("Ctrl+Q " + d for d in "0123456789")
    return keys


def accelerator_keys(src):
    keys = set()
    rc = open(os.path.join(src, "resources", "menus.rc"), encoding="utf-8").read()
    table = rc[rc.index("ACCELERATORS"):]
    for char, vk, _, mods in ACCELERATOR.findall(table):
        name = char if char else VK_NAMES.get(vk, vk[3:].capitalize() if len(vk) > 4 else vk[3:])
        if name == " ":
            name = "Space"
        prefix = "".join(m + "+" for m in ("Ctrl", "Shift", "Alt")
                         if {"Ctrl": "CONTROL", "Shift": "SHIFT", "Alt": "ALT"}[m] in mods)
        keys.add(prefix + name)
    return keys


def text_keys(texts):
    """Key names the language texts show in parentheses ("Append (Ins)")."""
    keys = set()
    for t in texts.values():
        for m in re.findall(r"\(((?:(?:Ctrl|Shift|Alt)\+)*(?:F\d{1,2}|Ins|Del|Space|Enter|Esc))\)", t):
            keys.add(m)
    return keys


def caption_at(text, captions):
    """The longest caption that text begins with, as a whole word (an item's "..." may follow
    it); None when none does."""
    for caption in sorted(captions, key=len, reverse=True):
        if text.startswith(caption) and not text[len(caption):len(caption) + 1].isalnum():
            return caption
    return None


def written_paths(page, menus):
    """Each menu path written in a page's text outside the menu spans (those are read whole):
    (the path as written, None when it is one of the program's, else what is wrong)."""
    found = []
    for block in BLOCK_TAG.split(MENU_SPAN.sub("|", page)):
        text = " ".join(html.unescape(TAG.sub("", block)).split())
        pos = 0
        for arrow in ARROW.finditer(text):
            if arrow.start() < pos:
                continue              # an arrow of the path read last
            before = text[:arrow.start()]
            first = caption_at_end(before, menus)
            start = arrow.start() - len(first)
            level, rest, fault = menus.get(first), text[arrow.end():], None
            name = first
            if level is None:
                fault = "%r is no menu of the menu bar" % first
            while fault is None:
                part = caption_at(rest, level)
                if part is None:
                    fault = "no item of %r is written there" % name
                    break
                rest = rest[len(part):]
                if rest.startswith("..."):
                    rest = rest[3:]
                more = ARROW.match(rest)
                # items of a popup (a set) and plain items (None) open nothing
                sub = level[part] if isinstance(level, dict) else None
                if not more:
                    # a popup named last whose words go on with one of its own items has lost
                    # a level ("Edit -> Search again" for Edit -> Search -> Search again)
                    item = sub and popup_item_written(part, rest, sub)
                    if item:
                        fault = "%r is a menu: its item %r needs a path of its own" % (part, item)
                    break
                if not sub:
                    fault = "%r opens no menu" % part
                    break
                level, name, rest = sub, part, rest[more.end():]
            end = len(text) - len(rest)
            if fault:   # shown up to the next punctuation, at most a few words
                stop = [i for i in (text.find(c, arrow.end()) for c in ",.;()") if i >= 0]
                end = min(stop + [len(text), arrow.end() + 30])
            found.append((text[start:end].strip(), fault))
            pos = end
    return found


def popup_item_written(popup, rest, items):
    """The item of a popup that the words from the popup's name on, or those after it, begin
    with (in any case, as whole words); None when they begin with none."""
    for words in (popup + rest, rest.lstrip()):
        for item in sorted(items, key=len, reverse=True):
            if words.lower().startswith(item.lower()) and not words[len(item):len(item) + 1].isalnum():
                return item
    return None


def caption_at_end(text, menus):
    """The menu-bar caption that text ends with, else its last word."""
    for caption in sorted(menus, key=len, reverse=True):
        if text.endswith(caption) and not text[-len(caption) - 1:-len(caption)].isalnum():
            return caption
    words = text.split()
    return words[-1] if words else ""


def main():
    src = sys.argv[1]
    sys.path.insert(0, os.path.join(src, "tools", "lang"))
    import langsrc  # noqa: E402
    texts = langsrc.read_language(os.path.join(src, "resources", "lang", "en"))
    menus, bar, caption_keys = menu_names(src, texts)
    items = menu_items(src)
    keys = (caption_keys | accelerator_keys(src) | dispatcher_keys(src, texts) | DIALOG_KEYS |
            text_keys(texts) | {"Alt+" + c for c in access_letters(texts, items)})
    shown = set()
    for t in texts.values():
        t = plain(t.replace("\r\n", " ").replace("#n", " ")).rstrip(":").strip()
        shown |= {t, t.split(" (")[0].strip(), t.split(": ")[0].strip()}
    palette = {texts[i] for i in range(2000, 2100) if i in texts}

    def menu_ok(path):
        parts = [p.strip() for p in path.split(">")]
        if parts[0] not in menus:
            return False
        level = menus[parts[0]]
        for part in parts[1:]:
            if level is None or part not in level:
                return False
            level = level[part] if isinstance(level, dict) else None
        return True

    # Alt and a menu's letter, then the letter of an item of that menu
    item_letters = {}
    for (kind, position), ids in items["bar"].items():
        letter = texts[ids[0]][texts[ids[0]].index("&") + 1].upper()
        item_letters[letter] = {texts[t][texts[t].index("&") + 1].upper()
                                for ids2 in items.get((int(position), 0), {}).values()
                                for t in ids2 if "&" in texts.get(t, "")}

    def key_ok(name):
        m = re.match(r"^Alt\+(\w), (\w)$", name)
        if m and m.group(2).upper() in item_letters.get(m.group(1).upper(), ()):
            return True
        return all(k.strip() in keys | MOUSE for k in name.split(","))

    kinds = {"menu": menu_ok, "key": key_ok, "dialog": lambda n: n in shown,
             "control": lambda n: plain(n).rstrip(":") in shown, "palette": lambda n: n in palette}

    bar_names = set(bar.values())
    key_like = re.compile(r"^((Ctrl|Shift|Alt)\+\S|F\d{1,2}$|F\d{1,2}[ ,])")

    def bold_kind(name, after, menus_here):
        """The kind of a name in bold, by its form, the word after it and whether its paragraph
        names menus in bold; None: not checked."""
        if after.startswith("menu") or menus_here or re.split(r"\s*(?:>|,)\s*", name)[0] in bar_names and (
                ">" in name or "," in name):
            return "menu"
        if after.startswith("dialog"):
            return "dialog"
        if key_like.match(name):
            return "key"
        return None

    failures = checked = 0
    folder = sys.argv[2] if len(sys.argv) > 2 else os.path.join(src, "tools", "help", "topics")
    for path in sorted(os.listdir(folder)):
        page = open(os.path.join(folder, path), encoding="utf-8").read()
        for kind, raw in SPAN.findall(page):
            name = html.unescape(TAG.sub("", raw)).strip()
            checked += 1
            if not kinds[kind](name):
                failures += 1
                print("FAIL: %s names the %s %r, which the program does not show" % (path, kind, name))
        for paragraph in re.split(r"<p>|<li>", page):
            bold = list(BOLD.finditer(paragraph))
            menus_here = any(paragraph[m.end():m.end() + 6].strip().startswith("menu") for m in bold)
            for m in bold:
                name = html.unescape(TAG.sub("", m.group(1))).strip()
                kind = bold_kind(name, paragraph[m.end():m.end() + 12].strip(), menus_here)
                if not kind:
                    continue
                checked += 1
                if not kinds[kind](name.replace(",", " >") if kind == "menu" else name):
                    failures += 1
                    print("FAIL: %s names the %s %r in bold, which the program does not show" % (
                        path, kind, name))
        for written, fault in written_paths(page, menus):
            checked += 1
            if fault:
                failures += 1
                print("FAIL: %s names the menu path %r, which the program does not show: %s" % (
                    path, written, fault))
    return report(checked, failures, "no names found in the topics")


if __name__ == "__main__":
    sys.exit(main())
