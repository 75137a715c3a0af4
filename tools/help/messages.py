#!/usr/bin/env python3
"""Every message the program can show, found in its sources: the number in the title of each box
(help topic 50000 + number) with the text id it says, where the source names one.

Found are: the numbers passed to the message functions, literal or as the alternatives of a
condition (r == 1 ? 722 : 723) or through a constant of the file; the same for the functions that
pass one of their parameters on as the number of a message (found by reading their bodies, also
wrappers of wrappers); and the rows {number, LANG_ID(text)} or {name, number, LANG_ID(text)} of
the message tables, between the markers MESSAGE-TABLE-BEGIN and MESSAGE-TABLE-END.

Usage as a program: messages.py <source root> lists "number text-id" lines.
"""
import glob
import os
import re
import sys

SCAN_FOLDERS = ["core", "model", "app", "graphics", "views", "signalling", "elements", "trains", "viewer"]

# The message functions: the argument (from 0) with the number, the one with the text id or None.
MESSAGE_FUNCTIONS = {
    "ShowErrorText": (0, 1), "ShowInfoText": (0, 1), "ShowError": (0, None), "ShowInfo": (0, None),
    "AskQuestion": (0, None), "ShowMessageDialog": (2, None), "MessageHelpTopic": (0, None),
    "LangReport": (0, 1), "ReportCollationFile": (0, 1),
}

MESSAGE_TABLE = re.compile(r"MESSAGE-TABLE-BEGIN(.*?)MESSAGE-TABLE-END", re.S)
TABLE_ROW = re.compile(r"\{\s*(?:u?\"[^\"]*\"\s*,\s*)?(\d+)\s*,\s*LANG_ID\s*\(\s*(\d+)\s*\)")
DEFINITION = re.compile(r"^[A-Za-z_][\w:<>\*& ]*?\b([A-Za-z_]\w*)\s*\(([^;{}()]*)\)\s*(?:const\s*)?\{", re.M)
CONSTANT = r"\b(?:const|constexpr)\s+[\w:]+\s+%s\s*=\s*(\d+)\s*;"
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)


def _close(text, start):
    """Index after the bracket that closes the one before start."""
    depth, i = 1, start
    while i < len(text) and depth:
        c = text[i]
        if c in "({[":
            depth += 1
        elif c in ")}]":
            depth -= 1
        elif c in "\"'":
            i += 1
            while i < len(text) and text[i] != c:
                i += 2 if text[i] == "\\" else 1
        i += 1
    return i


def _arguments(text, start):
    """The top-level arguments of the call whose "(" stands before start."""
    end = _close(text, start)
    args, depth, piece = [], 0, ""
    for c in text[start:end - 1]:
        if c in "({[":
            depth += 1
        elif c in ")}]":
            depth -= 1
        if c == "," and depth == 0:
            args.append(piece.strip())
            piece = ""
        else:
            piece += c
    args.append(piece.strip())
    return args


def _parameter_names(params):
    names = []
    for p in params.split(","):
        m = re.search(r"([A-Za-z_]\w*)\s*(?:\[[^\]]*\])?\s*(?:=.*)?$", p.strip())
        names.append(m.group(1) if m else "")
    return names


def _values(arg, text, pattern):
    """The numbers an argument stands for: a literal, the literal alternatives of a condition, or a
    constant of the file; pattern picks the number out of one alternative."""
    alternatives = re.split(r"\?|:(?!:)", arg)[-2:] if "?" in arg else [arg]
    values = []
    for alt in alternatives:
        alt = re.sub(r"\(\s*(?:u?int\d+_t|unsigned|int)\s*\)", "", alt).strip()
        while alt.startswith("(") and _close(alt, 1) == len(alt):
            alt = alt[1:-1].strip()
        m = re.fullmatch(pattern, alt)
        if m:
            values.append(int(m.group(1)))
        elif re.fullmatch(r"[A-Za-z_]\w*", alt):
            c = re.search(CONSTANT % re.escape(alt), text)
            if c and pattern == r"(\d+)":
                values.append(int(c.group(1)))
    return values


def _sources(src):
    for folder in SCAN_FOLDERS:
        for path in sorted(glob.glob(os.path.join(src, folder, "*.cpp"))):
            raw = open(path, encoding="utf-8", errors="replace").read()
            yield raw, COMMENT.sub("", raw)


def _calls(text, functions):
    for m in re.finditer(r"\b(%s)\s*\(" % "|".join(map(re.escape, functions)), text):
        before = text[max(0, m.start() - 12):m.start()]
        if re.search(r"(?:int|void|uint32_t|static)\s+$", before):
            continue   # the definition itself
        yield m.group(1), m.start(), _arguments(text, m.end())


def find_wrappers(files):
    """Functions that pass a parameter on as a message's number: name -> (number arg, text arg)."""
    functions = dict(MESSAGE_FUNCTIONS)
    changed = True
    while changed:
        changed = False
        for _, text in files:
            for d in DEFINITION.finditer(text):
                name = d.group(1)
                if name in functions or name in ("if", "for", "while", "switch", "return"):
                    continue
                params = _parameter_names(d.group(2))
                body = text[d.end():_close(text, d.end())]
                number_param = text_param = None
                for callee, _, args in _calls(body, functions):
                    ni, ti = functions[callee]
                    if ni < len(args) and args[ni] in params and args[ni]:
                        number_param = params.index(args[ni])
                        if ti is not None and ti < len(args) and args[ti] in params:
                            text_param = params.index(args[ti])
                if number_param is None:
                    continue
                if text_param is None:   # a text id the wrapper looks up itself
                    for p in params:
                        if p and re.search(r"\bGetLangText\s*\(\s*%s\s*\)" % re.escape(p), body):
                            text_param = params.index(p)
                functions[name] = (number_param, text_param)
                changed = True
    return functions


def find_messages(src):
    """number -> text id (None when the source names none)."""
    files = list(_sources(src))
    functions = find_wrappers(files)
    messages = {}

    def add(number, text_id):
        if number and (number not in messages or messages[number] is None):
            messages[number] = text_id

    for raw, text in files:
        for name, _, args in _calls(text, functions):
            ni, ti = functions[name]
            if ni >= len(args):
                continue
            numbers = _values(args[ni], text, r"(\d+)")
            text_ids = _values(args[ti], text, r"LANG_ID\s*\(\s*(\d+)\s*\)") if ti is not None and ti < len(args) else []
            for k, number in enumerate(numbers):
                add(number, text_ids[k] if k < len(text_ids) else (text_ids[0] if text_ids else None))
        for table in MESSAGE_TABLE.findall(raw):
            for a, b in TABLE_ROW.findall(table):
                add(int(a), int(b))
    return messages


if __name__ == "__main__":
    for number, text_id in sorted(find_messages(sys.argv[1]).items()):
        print(number, "" if text_id is None else text_id)
