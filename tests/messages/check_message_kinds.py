#!/usr/bin/env python3
"""Every message box is titled as its kind. A message is an error (title text 8000), a question
(title text 8010, the box with Yes, No, Cancel and Help) or an information (title text 8020), and
each message number has one kind, listed below. The walk of the sources (tools/help/messages.py
finds the same calls for the help topics) takes the kind of each box from the function that shows
it: ShowError..., ShowInfo..., AskQuestion, a function that passes its number on to one of them,
a message table shown by one of them, ShowMessageDialog with its title text and style, or a
dialog of its own whose title is composed of a kind's title text, text 8040 and the number.

Fails when a number is shown as another kind than the table gives it, when the walk cannot tell
the kind of a box, when the table lists a number under two kinds, when a number is shown that
the table does not list (enter it with its kind), when the table lists a number no box shows, and
when ShowMessageDialog pairs the question box with an error or information title or a question
title with the box that has only OK.

Usage: check_message_kinds.py <source root>
"""
import os
import re
import sys

# The kind of every message number the sources show.
ERRORS = """
101 102 103 105 106 107 108 109 110 111 112 113 114 115 116 117 118 119 120 121 122 123 124 125
126 127 128 129 130 131 132 133 134 135 136 137 138 139 140 141 142 143 144 145 146 147 148 149
150 151 152 153 154 155 156 157 158 159 160 161 162 163 164 165 166 167 168 169 170 171 172 173
174 175 176 177 178 179 180 181 182 183 184 185 186 187 189 190 191 192 193 194 195 198 199 202
204 205 208 209 212 213 222 224 225 228 229 231 242 244 245 246 247 248 249 251 255 256 257 271
272 273 274 275 276 277 280 281 283 284 285 286 291 292 293 300 303 305 308 311 312 315 317 319
321 322 323 324 325 326 329 331 332 333 334 335 336 337 338 339 340 341 342 343 344 345 347 348
349 350 351 352 353 354 355 356 357 358 359 360 361 362 363 364 365 366 367 368 369 371 372 373
377 378 380 381 384 385 386 387 388 389 400 401 402 403 412 413 421 422 423 424 425 426 427 428
431 432 433 435 436 437 439 440 442 443 444 448 449 450 451 452 453 454 456 457 462 463 464 470
471 476 477 478 479 480 481 482 483 484 485 486 489 491 492 493 494 497 501 502 509 510 534 550
551 552 553 554 556 559 560 561 562 563 564 566 567 570 571 572 573 598 622 661 662 663 664 665
680 681 682 683 684 685 686 687 700 701 722 723 726 727 744 754 758 761 770 773 774 775 780 781
786 800 801 808 809 810 811 812 813 814 815 816 817 818 819 820 821 822 823 824 831 832 833 834
835 836 837 838 839 840 844 849 853 854 856 860 861 862 863 864 866 869 870 871 872 873 874 875
876 877 878 879 880 882 883 884 885 888 892 893 898 899 901 902 903 905 906 907 908 909 910 911
912 913 914 915 916 917 918 919 921 922 923 924 925 927 928 930 931 932 933 935 940 941 942 943
944 949 950 951 952 953 954 955 956 957 959 960 961 962 963 964 965 966 967 968 969 970 971 972
975 976 977 978 979 1945
"""
QUESTIONS = """
201 214 221 232 241 253 298 299 316 318 346 374 398 429 446 458 467 468 473 475 521 522 523 524
525 526 527 528 531 565 660 887 889 890 934 958
"""
INFORMATION = """
96 99 104 197 210 211 215 230 233 235 258 282 287 290 296 297 304 320 375 379 399 430 434 445
455 488 490 495 496 532 557 558 568 569 574 580 581 582 583 584 599 620 625 626 627 628 867 891
900 904 920 926 929 939 945 947 973 974
"""

TITLE_KINDS = {8000: "error", 8010: "question", 8020: "information"}
# The message functions and the kind of box each shows.
FUNCTION_KINDS = {"ShowErrorText": "error", "ShowError": "error", "ShowErrorQuoted": "error",
                  "ShowInfoText": "information", "ShowInfo": "information",
                  "AskQuestion": "question"}
# A title text of a kind, and the number a dialog's title and help topic are made of.
TITLE_ID = re.compile(r"(?:LANG_ID\s*\(|\.Lang\()\s*(\d+)\s*\)")
TITLE_NUMBER_PARAM = r"MessageHelpTopic\s*\(\s*%s\s*\)"
TITLE_NUMBER = re.compile(r"MessageHelpTopic\s*\(\s*(\d+)\s*\)|DlgTitleText\s*\([^,]*,\s*(5\d{4})\s*,"
                          r"|AppendNumber\s*\([^()]*,\s*(\d+)\s*\)")
CAST = re.compile(r"^\(\s*(?:u?int\d+_t|unsigned|int)\s*\)\s*")
INFO_FLAG_ROW = re.compile(r"\{\s*(\d+)\s*,\s*LANG_ID\s*\(\s*\d+\s*\)\s*,\s*([01])\s*\}")


def table(faults):
    kinds = {}
    for kind, numbers in (("error", ERRORS), ("question", QUESTIONS), ("information", INFORMATION)):
        for n in numbers.split():
            if int(n) in kinds:
                faults.append(int(n))
                print("FAIL: message %s stands in the table twice" % n)
            kinds[int(n)] = kind
    return kinds


def dialog_kind(args, where, faults):
    """The kind of a ShowMessageDialog box: its title's kind (own titles: a question when the box
    is the question box); None when the walk cannot tell."""
    if len(args) < 4:
        return None
    style = args[3]
    question = "MSG_STYLE_QUESTION" in style
    for literal in re.findall(r"\b(0x[0-9A-Fa-f]+|\d+)\b", style):
        question = question or (int(literal, 0) & 1) == 1
    title = re.fullmatch(r"GetLangText\s*\(\s*LANG_ID\s*\(\s*(\d+)\s*\)\s*\)", args[1])
    if not title:
        return "question" if question else None
    kind = TITLE_KINDS.get(int(title.group(1)))
    if kind is None:
        return "question" if question else None
    if (kind == "question") != question:
        faults.append("%s: the %s box has the %s title %s" % (
            where, "question" if question else "OK", kind, title.group(1)))
    return kind


def walk(src):
    """(number, kind, place) for every box whose number and kind the walk finds, and the faults of
    ShowMessageDialog's title and style."""
    sys.path.insert(0, os.path.join(src, "tools", "help"))
    import messages as m  # noqa: E402

    files = [(path, raw, m.COMMENT.sub("", raw)) for path, raw in sources(src, m)]
    kinds = dict(FUNCTION_KINDS)
    number_arg = {name: 0 for name in FUNCTION_KINDS}
    number_arg["ShowMessageDialog"] = 2
    faults, found = [], []

    def call_kind(name, args, where):
        if name == "ShowMessageDialog":
            return dialog_kind(args, where, faults)
        return kinds.get(name)

    # Functions that pass a parameter on as the number of a box, and the kind of that box (wrappers
    # of wrappers too); None when they show it as more than one kind.
    changed = True
    while changed:
        changed = False
        for path, _, text in files:
            for d in m.DEFINITION.finditer(text):
                name = d.group(1)
                if name in number_arg or name in ("if", "for", "while", "switch", "return"):
                    continue
                params = m._parameter_names(d.group(2))
                body = text[d.end():m._close(text, d.end())]
                seen = set()
                index = None
                for callee, _, args in m._calls(body, list(number_arg)):
                    ni = number_arg[callee]
                    arg = CAST.sub("", args[ni]) if ni < len(args) else ""
                    if arg and arg in params:
                        index = params.index(arg)
                        seen.add(call_kind(callee, args, "%s (%s)" % (name, path)))
                if index is None:
                    continue
                number_arg[name] = index
                kinds[name] = seen.pop() if len(seen) == 1 else None
                changed = True

    # Dialogs of their own that carry a message number in their title, composed from a kind's
    # title text and text 8040: the number is a parameter (the function then is a wrapper of that
    # kind) or a literal of the body.
    for path, _, text in files:
        for d in m.DEFINITION.finditer(text):
            body = text[d.end():m._close(text, d.end())]
            if not re.search(r"LANG_ID\s*\(\s*8040\s*\)|\.Lang\(\s*8040\s*\)|ComposeMessageTitle\s*\(", body):
                continue
            titles = {TITLE_KINDS[int(t)] for t in TITLE_ID.findall(body) if int(t) in TITLE_KINDS}
            kind = titles.pop() if len(titles) == 1 else None
            params = m._parameter_names(d.group(2))
            used = [p for p in params if p and re.search(TITLE_NUMBER_PARAM % re.escape(p), body)]
            where = "%s:%d" % (path, text.count("\n", 0, d.start()) + 1)
            if used:
                number_arg[d.group(1)] = params.index(used[0])
                kinds[d.group(1)] = kind
                continue
            for literal in TITLE_NUMBER.findall(body):
                n = int(next(x for x in literal if x))
                found.append((n - 50000 if n >= 50000 else n, kind, where))

    for path, raw, text in files:
        member_kinds = set()
        for name, start, args in m._calls(text, list(number_arg)):
            ni = number_arg[name]
            if ni >= len(args):
                continue
            line = text.count("\n", 0, start) + 1
            where = "%s:%d" % (path, line)
            kind = call_kind(name, args, where)
            numbers = values(args[ni], text, m)
            if not numbers and re.search(r"[.\[]", args[ni]):
                member_kinds.add(kind)  # a number from a table
            for n in numbers:
                if n:  # 0: no message (a wrapper told to show none)
                    found.append((n, kind, where))
        # The rows of a message table the calls above did not reach through an array: of the kind
        # that shows the file's numbers from a table; where that is an error or an information,
        # the row's third field (the information flag, 0 when left out) tells which.
        reached = {n for n, kind, where in found if kind and where.startswith(path + ":")}
        for block in m.MESSAGE_TABLE.findall(raw):
            flags = dict((int(a), int(b)) for a, b in INFO_FLAG_ROW.findall(block))
            for a, _ in m.TABLE_ROW.findall(block):
                n = int(a)
                if n in reached:
                    continue
                if len(member_kinds) == 1:
                    kind = next(iter(member_kinds))
                elif member_kinds == {"error", "information"}:
                    kind = "information" if flags.get(n) else "error"
                else:
                    kind = None
                found.append((n, kind, "%s (table)" % path))
    return found, faults


def values(arg, text, m):
    """The numbers an argument stands for: a literal, the literal alternatives of a condition (also
    a chain of them), a constant of the file, or the rows of an array of the file it indexes."""
    arg = re.sub(r"\b(\d+)[uU]\b", r"\1", arg)
    indexed = re.fullmatch(r"([A-Za-z_]\w*)\s*\[[^\]]*\](?:\s*\.\s*\w+|\s*\[\s*0\s*\])?", arg)
    if indexed:
        d = re.search(r"\b%s\s*(?:\[[^\]]*\]\s*)+=\s*\{" % re.escape(indexed.group(1)), text)
        if not d:
            return []
        block = text[d.end():m._close(text, d.end())]
        rows = m.TABLE_ROW.findall(block)
        return [int(a) for a, _ in rows] if rows else [int(v) for v in re.findall(r"\b\d+\b", block)]
    numbers = []
    for alt in re.split(r"\?|:(?!:)", arg)[1:] if "?" in arg else [arg]:
        alt = CAST.sub("", alt.strip())
        while alt.startswith("(") and m._close(alt, 1) == len(alt):
            alt = alt[1:-1].strip()
        if re.fullmatch(r"\d+", alt):
            numbers.append(int(alt))
        elif re.fullmatch(r"[A-Za-z_]\w*", alt):
            # a constant of the file (not one local to a function, which names another number)
            c = re.search(r"^(?:static\s+)?(?:const|constexpr)\s+[\w:]+\s+%s\s*=\s*(\d+)\s*;"
                          % re.escape(alt), text, re.M)
            if c:
                numbers.append(int(c.group(1)))
    return numbers


def sources(src, m):
    for folder in m.SCAN_FOLDERS:
        base = os.path.join(src, folder)
        for name in sorted(os.listdir(base)):
            if name.endswith(".cpp"):
                path = os.path.join(folder, name)
                yield path, open(os.path.join(src, path), encoding="utf-8", errors="replace").read()


def main():
    src = os.path.abspath(sys.argv[1])
    found, faults = walk(src)
    for f in faults:
        print("FAIL: " + f)
    kinds = table(faults)
    shown = set()
    unknown = 0
    for n, kind, where in sorted(found, key=lambda f: (f[0], f[2])):
        shown.add(n)
        if kind is None:
            unknown += 1
            faults.append(n)
            print("FAIL: %s shows message %u as a kind the walk cannot tell" % (where, n))
            continue
        if n not in kinds:
            faults.append(n)
            print("FAIL: %s shows message %u as %s: the table does not list it" % (where, n, kind))
        elif kinds[n] != kind:
            faults.append(n)
            print("FAIL: %s shows message %u as %s; it is %s" % (where, n, kind,
                                                                  "an " + kinds[n] if kinds[n][0] in "ei" else "a " + kinds[n]))
    for n in sorted(set(kinds) - shown):
        faults.append(n)
        print("FAIL: the table lists message %u, which no box shows" % n)
    print("%d boxes of %d message numbers checked (%d of a kind the walk cannot tell)" % (
        len(found), len(shown), unknown))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
