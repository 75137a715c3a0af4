"""The steps a help page teaches, read from its markup, and their comparison with the steps a walk
made. A page's steps are the items of its sections' lists (a section without a list: its
paragraphs); text outside them describes and is not a step. In a step:
  <span class="key">Alt+F, N</span>       keys, one a name ("alt+F", "N", "ENTER", "shift+HOME")
      followed by "twice" or "<n> times"  the last key that many times
      after the word "also"               another way to the same (left out)
  <code>BlkW</code>                       a typed text ('"BlkW"')
  "click"                                 a click ("click")
  "asks for the/its file's name"          a file's name typed and confirmed ("file"), the
                                          "type it and press Enter" after it included
  "Do the same ... (<code>X</code>)"      the paragraph's steps before it again, with X typed
A step in a sentence that names a condition ("if", "unless", "only when") is optional."""
import html.parser
import json
import re

COUNTS = {"twice": 2, "two": 2, "three": 3, "four": 4, "five": 5, "six": 6, "seven": 7,
          "eight": 8, "nine": 9, "ten": 10}
KEY_NAMES = {"enter": "ENTER", "tab": "TAB", "escape": "ESCAPE", "esc": "ESCAPE", "home": "HOME",
             "end": "END", "up": "UP", "down": "DOWN", "left": "LEFT", "right": "RIGHT",
             "ins": "INS", "insert": "INS", "del": "DELETE", "delete": "DELETE",
             "space": "SPACE", "page up": "PRIOR", "page down": "NEXT"}


def key_name(text):
    """A key as the page writes it ("Alt+F", "Shift+Home", "Enter", "+", "F7") as a walk names
    it ("alt+F", "shift+HOME", "ENTER", "+", "F7")."""
    text = text.strip()
    mods, key = [], text
    while "+" in key[:-1]:
        mod, key = key.split("+", 1)
        mods.append(mod.strip().lower())
    key = key.strip()
    key = KEY_NAMES.get(key.lower(), key.upper() if len(key) == 1 or re.fullmatch(r"[Ff]\d+", key)
                        else key)
    return "+".join(mods + [key])


class _Blocks(html.parser.HTMLParser):
    """The page as sections ([heading, [list item or paragraph: [(kind, text)]]]) of events:
    ("text", ...), ("key", ...), ("code", ...); each block marked as a list item or not."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.sections = [["", []]]
        self.block = None
        self.inside = []          # open tags: (tag, class)
        self.depth_li = 0

    def handle_starttag(self, tag, attrs):
        cls = dict(attrs).get("class", "")
        if tag == "h2":
            self.sections.append(["", []])
        if tag in ("li", "p") and self.block is None:
            self.block = [tag == "li", []]
            self.sections[-1][1].append(self.block)
        self.inside.append((tag, cls))

    def handle_endtag(self, tag):
        while self.inside:
            open_tag, _ = self.inside.pop()
            if open_tag == tag:
                break
        if tag in ("li", "p") and not any(t in ("li", "p") for t, _ in self.inside):
            self.block = None

    def handle_data(self, data):
        if any(t == "h2" for t, _ in self.inside):
            self.sections[-1][0] += data
            return
        if self.block is None:
            return
        kind = "text"
        for tag, cls in reversed(self.inside):
            if tag == "span" and cls == "key":
                kind = "key"
                break
            if tag == "code":
                kind = "code"
                break
        events = self.block[1]
        if events and events[-1][0] == kind and kind == "text":
            events[-1] = ("text", events[-1][1] + data)
        elif events and events[-1][0] == kind and self._same_element():
            events[-1] = (kind, events[-1][1] + data)
        else:
            events.append((kind, data))
        self._last_tag = id(self.inside[-1]) if self.inside else None

    def _same_element(self):
        return self.inside and getattr(self, "_last_tag", None) == id(self.inside[-1])


CONDITION = re.compile(r"\b(if|unless|only\s+when)\b", re.I)


def block_steps(events):
    """[(step, optional)] of one list item or paragraph; a step in a sentence that names a
    condition ("if", "unless", "only when") is optional: the page names it, a walk need not
    make it."""
    whole = "".join(text for _, text in events)
    ends = [m.end() for m in re.finditer(r"[.;!?](?=\s|$)", whole)] + [len(whole)]

    def optional(at):
        start = max([e for e in ends if e <= at], default=0)
        end = min(e for e in ends if e > at) if at < len(whole) else len(whole)
        return bool(CONDITION.search(whole[start:end]))

    steps, template, offset = [], None, 0
    for i, (kind, text) in enumerate(events):
        before = events[i - 1][1] if i and events[i - 1][0] == "text" else ""
        if kind == "key":
            if re.search(r"\balso\s*$", before):
                pass
            elif re.search(r"type\s+it\s+and\s+press\s*$", before) and steps and steps[-1][0] == "file":
                pass
            else:
                steps += [(key_name(k), optional(offset)) for k in text.split(",") if k.strip()]
        elif kind == "code":
            typed = f'"{text}"'
            if template is not None:
                steps += [(typed if s.startswith('"') else s, o) for s, o in template]
            else:
                steps.append((typed, optional(offset)))
        else:
            m = re.match(r"\s*(twice|(\w+)\s+times)\b", text)
            if m and i and events[i - 1][0] == "key":
                count = COUNTS.get(m.group(2) or m.group(1))
                if count:
                    steps += [steps[-1]] * (count - 1)
            for m in re.finditer(r"\b[Cc]lick\b|asks\s+for\s+(?:the|its)\s+file's\s+name|"
                                 r"\bDo\s+the\s+same\b", text):
                if m.group(0).lower() == "click":
                    steps.append(("click", optional(offset + m.start())))
                elif m.group(0).startswith("Do"):
                    template = list(steps)
                else:
                    steps.append(("file", optional(offset + m.start())))
        offset += len(text)
    return steps


def page_steps(path):
    """[(section heading, step, optional)] of the page, in order."""
    parser = _Blocks()
    with open(path, encoding="utf-8") as f:
        parser.feed(f.read())
    steps = []
    for heading, blocks in parser.sections:
        listed = [b for b in blocks if b[0]]
        for _, events in listed or blocks:
            steps += [(heading.strip(), s, o) for s, o in block_steps(events)]
    return steps


class Again(list):
    """A group of steps a walk makes again where the page teaches them once (a second export's
    file name, a second program's exit): the page must name it, and it stays off the chain."""


def compare(page, groups):
    """The walk's groups of steps (each made at one window, in order) against the page's steps.
    Each group must be a run of the page's steps (else the page does not name it). The groups
    that are not marked `Again` are then laid on the page in order, each on one of its runs after
    the last group's, without overlapping: as many groups as can be, and of those placings the
    one that covers the most steps the page does not make optional. Returns (the groups the page
    does not name, the groups left off that chain, the page's steps no group on it covers but
    optional ones: (heading, step)). A walk that makes each step the page teaches once, in the
    page's order, leaves the last two empty; a step lost from the page leaves a group off."""
    names = [s for _, s, _ in page]
    needed = [0 if o else 1 for _, _, o in page]
    runs = []                       # (group index, start, end) of every run an unmarked group matches
    unnamed = []
    for g, group in enumerate(groups):
        found = [k for k in range(len(names) - len(group) + 1) if names[k:k + len(group)] == group]
        if not found:
            unnamed.append(list(group))
        if not isinstance(group, Again):
            runs += [(g, k, k + len(group)) for k in found]
    # the best chain of runs, in the groups' order and the page's order, not overlapping: the
    # most groups, then the most needed steps covered. upto[p]: the best chain of the groups so
    # far that ends at or before step p, as (score, its last run).
    upto = [((0, 0), -1)] * (len(names) + 1)
    back = [-1] * len(runs)
    i = 0
    while i < len(runs):
        g = runs[i][0]
        ends = []
        while i < len(runs) and runs[i][0] == g:
            _, start, end = runs[i]
            (groups_before, steps_before), j = upto[start]
            ends.append((end, ((groups_before + 1, steps_before + sum(needed[start:end])), i)))
            back[i] = j
            i += 1
        for end, chain in ends:
            for p in range(end, len(names) + 1):
                if chain[0] > upto[p][0]:
                    upto[p] = chain
    covered = [False] * len(names)
    chained = set()
    i = upto[len(names)][1]
    while i >= 0:
        chained.add(runs[i][0])
        for k in range(runs[i][1], runs[i][2]):
            covered[k] = True
        i = back[i]
    left_off = [list(group) for g, group in enumerate(groups)
                if not isinstance(group, Again) and g not in chained and
                any(r[0] == g for r in runs)]
    unmade = [page[k][:2] for k in range(len(names)) if not covered[k] and not page[k][2]]
    return unnamed, left_off, unmade


def format_groups(groups):
    """The walk's groups as lines: a JSON list of steps each, "again " before a marked one."""
    return "".join(("again " if isinstance(g, Again) else "") + json.dumps(list(g)) + "\n"
                   for g in groups)


def read_groups(path):
    """The groups of a file written by format_groups (lines starting with "#" are comments)."""
    groups = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            again = line.startswith("again ")
            steps = json.loads(line[6:] if again else line)
            groups.append(Again(steps) if again else steps)
    return groups


if __name__ == "__main__":
    import sys
    for heading, step, optional in page_steps(sys.argv[1]):
        print(f"{heading:40} {step}{' (optional)' if optional else ''}")
