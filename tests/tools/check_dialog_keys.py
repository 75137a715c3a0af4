#!/usr/bin/env python3
"""Checks the access letters of every dialog template in every language: within one template no
two controls underline the same letter (Alt and a letter must reach one control: with two, the
dialog manager only moves the focus between them and presses neither). A static label counts as
the control after it, which its letter reaches: so a lettered label must stand right before a
control that takes the focus. A control whose caption has a letter in one language has one in
every language.

The captions come from where the program sets them: the dialog templates (resources/*.rc) give
the controls and their order, and the table of the texts that the dialogs' descriptors write into
each template's controls (tests/dialogfit/dialog_captions.inc, with the further rows of the
caption fit test) gives every text a control can show; the texts one control shows in turn never
show together and may share their letter. Every text with a letter that the sources use must be
in that table or in a menu (tests/tools/check_menu_keys.py), else its letter would go unchecked.

Usage: check_dialog_keys.py <source root>
"""
import collections
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_menu_keys import access_letter, menu_items, popup_menus, report  # noqa: E402

HEADER = re.compile(r"^(\w+)\s+DIALOG(?:EX)?\b")
CONTROL = re.compile(r'^\s*([A-Z]+)\s+(?:"((?:[^"]|"")*)"\s*,\s*)?(\w+)\s*,(.*)$')
NOT_CONTROLS = {"STYLE", "CAPTION", "FONT", "BEGIN", "END", "EXSTYLE", "MENU", "CLASS"}
STATICS = {"LTEXT", "RTEXT", "CTEXT"}
# Controls that take the focus a label's letter hands on.
FOCUSABLE = {"EDITTEXT", "LISTBOX", "COMBOBOX", "SCROLLBAR", "PUSHBUTTON", "DEFPUSHBUTTON",
             "AUTOCHECKBOX", "AUTORADIOBUTTON", "CHECKBOX", "RADIOBUTTON"}
PLATFORM_IDS = {"IDOK": 1, "IDCANCEL": 2, "IDABORT": 3, "IDRETRY": 4, "IDIGNORE": 5, "IDYES": 6,
                "IDNO": 7, "IDCLOSE": 8, "IDHELP": 9}
# A row of the caption tables: {template, control, text id} (the fit test's own rows write the
# text as LANG_ID(n) and may name the template).
ROW = re.compile(r"\{\s*(\w+),\s*(\w+),\s*(?:LANG_ID\()?(\d+)\)?[,}]")
# Texts the sources use: by their ids (also formatted first), and as bare numbers in descriptor
# records.
USED = re.compile(r"\bLANG_(?:ID|FMT)\((\d+)|\bDlg(?:Text|TextOff|Radio|Check)\(\s*[^,()]+"
                  r"(?:\([^()]*\))?[^,()]*,\s*(\d+)")


def defines(src):
    names = dict(PLATFORM_IDS)
    folder = os.path.join(src, "resources")
    for f in sorted(os.listdir(folder)):
        if f.endswith(".h"):
            text = open(os.path.join(folder, f), encoding="utf-8").read()
            for name, value in re.findall(r"^#define\s+(\w+)\s+\(?(\w+)\)?", text, re.M):
                names[name] = value
    return names


def number(token, names):
    seen = set()
    while token in names and token not in seen:
        seen.add(token)
        token = str(names[token])
    return int(token, 0)


def templates(src, names):
    """{template id: [(kind, control id, style text)]} in template order (the tab order)."""
    found = {}
    folder = os.path.join(src, "resources")
    for f in sorted(os.listdir(folder)):
        if not f.endswith(".rc"):
            continue
        current = None
        for line in open(os.path.join(folder, f), encoding="utf-8"):
            m = HEADER.match(line)
            if m:
                current = found.setdefault(number(m.group(1), names), [])
                continue
            if current is None:
                continue
            if line.startswith("END"):
                current = None
                continue
            m = CONTROL.match(line)
            if not m or m.group(1) in NOT_CONTROLS:
                continue
            kind, _, control, rest = m.groups()
            if kind == "CONTROL":
                cls = rest.split(",")[0].strip().strip('"').upper()
                kind = {"STATIC": "LTEXT", "EDIT": "EDITTEXT", "LISTBOX": "LISTBOX",
                        "COMBOBOX": "COMBOBOX", "BUTTON": "PUSHBUTTON"}.get(cls, "CONTROL")
            current.append((kind, number(control, names), rest))
    return found


def caption_table(src, names):
    """{template: {control: {text ids}}}: the texts the dialogs write into each control."""
    table = collections.defaultdict(lambda: collections.defaultdict(set))
    fit = os.path.join(src, "tests", "dialogfit")
    rows = open(os.path.join(fit, "dialog_captions.inc"), encoding="utf-8").read()
    test = open(os.path.join(fit, "dialog_fit_win32_test.cpp"), encoding="utf-8").read()
    for name in ("buttons[] = {", "kCaptions[] = {"):
        body = test[test.index(name):]
        rows += body[:body.index("\n};")]
    for template, control, text in ROW.findall(rows):
        try:
            table[number(template, names)][number(control, names)].add(int(text))
        except ValueError:
            pass
    return table


def used_texts(src):
    """Text ids the program's sources use."""
    given = set()
    for root, dirs, files in os.walk(src):
        dirs[:] = [d for d in dirs if d not in ("build", "tests", "bench", ".git", "tools")]
        for f in files:
            if f.endswith(".cpp"):
                code = open(os.path.join(root, f), encoding="utf-8").read()
                given |= {int(a or b) for a, b in USED.findall(code)}
    return given


def check_template(template, controls, table, texts, lang):
    """The failures of one template in one language, and the letters checked."""
    failures, checked = [], 0
    owners = collections.defaultdict(set)
    for k, (kind, control, rest) in enumerate(controls):
        for text_id in sorted(table.get(control, ())):
            letter = access_letter(texts.get(text_id, ""))
            if not letter or (kind in STATICS and "SS_NOPREFIX" in rest):
                continue
            target = control
            if kind in STATICS:
                after = controls[k + 1] if k + 1 < len(controls) else None
                if after is None or after[0] not in FOCUSABLE:
                    failures.append("%s, template %d: the label %d %r stands before no control "
                                    "its letter could reach" % (lang, template, control,
                                                                texts[text_id]))
                    continue
                target = after[1]
            owners[letter].add((target, control, text_id))
    for letter, held in sorted(owners.items()):
        checked += 1
        if len({target for target, _, _ in held}) > 1:
            failures.append("%s, template %d: %r underlined by %s" % (
                lang, template, letter,
                ", ".join("control %d %r" % (c, texts[t]) for _, c, t in sorted(held))))
    return failures, checked


def main():
    src = sys.argv[1]
    sys.path.insert(0, os.path.join(src, "tools", "lang"))
    import langsrc  # noqa: E402
    names = defines(src)
    found = templates(src, names)
    table = caption_table(src, names)
    root = os.path.join(src, "resources", "lang")
    languages = {lang: langsrc.read_language(os.path.join(root, lang))
                 for lang in sorted(os.listdir(root)) if os.path.isdir(os.path.join(root, lang))}
    failures = checked = 0
    for template in sorted(table):
        if template not in found:
            failures += 1
            print("FAIL: the caption table names template %d, which no .rc file holds" % template)
            continue
        ids = {c for _, c, _ in found[template]}
        for control in sorted(set(table[template]) - ids):
            failures += 1
            print("FAIL: the caption table names control %d of template %d, which it does not "
                  "hold" % (control, template))
    for lang, texts in languages.items():
        for template, controls in sorted(found.items()):
            fails, n = check_template(template, controls, table[template], texts, lang)
            checked += n
            failures += len(fails)
            for f in fails:
                print("FAIL: " + f)
    # the same controls carry letters in every language
    in_tables = {t for controls in table.values() for ids in controls.values() for t in ids}
    for text_id in sorted(in_tables):
        has = {lang: bool(access_letter(texts.get(text_id, ""))) for lang, texts in languages.items()}
        checked += 1
        if len(set(has.values())) > 1:
            failures += 1
            print("FAIL: text %d has an access letter in %s only" % (
                text_id, ", ".join(lang for lang, h in has.items() if h)))
    # every lettered text the sources use is a caption of the table or of a menu (which have their
    # own check)
    in_menus = {t for menu in list(menu_items(src).values()) + list(popup_menus(src).values())
                for ids in menu.values() for t in ids}
    for text_id in sorted(used_texts(src) - in_tables - in_menus):
        if any(access_letter(texts.get(text_id, "")) for texts in languages.values()):
            failures += 1
            print("FAIL: text %d (%r) has an access letter, but neither the caption table nor a "
                  "menu names it" % (text_id, languages["en"].get(text_id)))
    return report(checked, failures, "no dialog captions found")


if __name__ == "__main__":
    sys.exit(main())
