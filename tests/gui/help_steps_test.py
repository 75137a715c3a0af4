#!/usr/bin/env python3
# The comparison of the passing-loop walk's steps with the First steps page (topic 07140): the
# page as it is names every step the walk makes, in its order; a copy of the page with any one
# step taken out (a key of a key span, "twice" or "N times" made one fewer, a typed text, a
# click, a file name asked for) fails the comparison. The walk's steps are those it checks
# itself against the file passing_loop_walk_steps.txt.
import difflib
import os
import re
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from help_steps import COUNTS, Again, compare, page_steps, read_groups  # noqa: E402

PAGE = os.path.join(HERE, "..", "..", "tools", "help", "topics", "07140.htm")
WALK = os.path.join(HERE, "passing_loop_walk_steps.txt")
NUMBERS = {n: w for w, n in COUNTS.items() if w != "two"}


def deletions(text):
    """(what, copy of the page's text) for every one-step cut the markup allows: each key of a key
    span, each count after one made one fewer, each typed text, each "click", each file name
    asked for. Cuts of text that is no step leave the page's steps as they are."""
    for m in re.finditer(r'<span class="key">([^<]*)</span>', text):
        keys = m.group(1).split(",")
        for i in range(len(keys)):
            rest = ",".join(keys[:i] + keys[i + 1:]).strip()
            inner = f'<span class="key">{rest}</span>' if rest else ""
            yield f"key {keys[i].strip()!r} at {m.start()}", text[:m.start()] + inner + text[m.end():]
    for m in re.finditer(r"(</span>\s*)(twice|(\w+)\s+times)\b", text):
        count = COUNTS.get(m.group(3) or m.group(2))
        if not count:
            continue
        fewer = "" if count == 2 else "twice" if count == 3 else f"{NUMBERS[count - 1]} times"
        yield (f"{m.group(2)!r} at {m.start()}",
               text[:m.start(2)] + fewer + text[m.end():])
    for m in re.finditer(r"<code>[^<]*</code>", text):
        yield f"typed {m.group(0)} at {m.start()}", text[:m.start()] + text[m.end():]
    for m in re.finditer(r"\b[Cc]lick\b", text):
        yield f"click at {m.start()}", text[:m.start()] + text[m.end():]
    # the file name with the "type it and press Enter" that belongs to it
    for m in re.finditer(r"asks\s+for\s+(?:the|its)\s+file's\s+name"
                         r"(;\s*type\s+it\s+and\s+press\s*<span class=\"key\">Enter</span>)?", text):
        yield f"file name at {m.start()}", text[:m.start()] + "opens" + text[m.end():]


def steps_of(text):
    with tempfile.NamedTemporaryFile("w", suffix=".htm", encoding="utf-8", delete=False) as f:
        f.write(text)
    try:
        return page_steps(f.name)
    finally:
        os.remove(f.name)


def cut(before, after):
    """The indices of the steps of `before` that `after` lost, when it only lost steps."""
    a, b = [s[1] for s in before], [s[1] for s in after]
    lost = []
    for op, i1, i2, j1, j2 in difflib.SequenceMatcher(None, a, b, autojunk=False).get_opcodes():
        if op == "delete":
            lost += range(i1, i2)
        elif op != "equal":
            return None
    return lost


class FirstSteps(unittest.TestCase):
    def setUp(self):
        with open(PAGE, encoding="utf-8") as f:
            self.text = f.read()
        self.page = page_steps(PAGE)
        self.walk = read_groups(WALK)

    def test_the_page_as_it_is_names_the_walk(self):
        unnamed, left_off, unmade = compare(self.page, self.walk)
        self.assertEqual((unnamed, left_off, unmade), ([], [], []))
        # the marked groups are few: a second export's file name, the second programs' visits
        self.assertLessEqual(sum(isinstance(g, Again) for g in self.walk), 10)

    def test_every_step_taken_out_fails(self):
        missed, deleted = [], set()
        for what, text in deletions(self.text):
            steps = steps_of(text)
            lost = cut(self.page, steps)
            if not lost:
                continue                    # no step (or not one cut alone): nothing to see
            for k in lost:                  # a step cut from a run of equal steps: any of them
                run = k
                while run > 0 and self.page[run - 1][1] == self.page[k][1]:
                    run -= 1
                while run < len(self.page) and self.page[run][1] == self.page[k][1]:
                    deleted.add(run)
                    run += 1
            unnamed, left_off, unmade = compare(steps, self.walk)
            if not (unnamed or left_off or unmade):
                missed.append(f"{what}: {[self.page[k][1:] for k in lost]}")
        self.assertEqual(missed, [], "steps taken out of the page that the comparison does not see")
        # every step the page names was taken out by one cut at least
        self.assertEqual(sorted(set(range(len(self.page))) - deleted), [])

    def test_a_group_made_out_of_order_or_twice_is_reported(self):
        # the switch's "1" moved behind the platform track, and a second export's file name unmarked
        walk = [list(g) if isinstance(g, Again) else g for g in self.walk]
        at = walk.index(["1"])
        moved = walk[:at] + walk[at + 1:at + 2] + [walk[at]] + walk[at + 2:]
        self.assertIn(["1"], compare(self.page, moved)[1])
        unmarked = [list(g) if g == ["file"] else g for g in self.walk]
        self.assertIn(["file"], compare(self.page, unmarked)[1])


if __name__ == "__main__":
    unittest.main()
