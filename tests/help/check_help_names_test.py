#!/usr/bin/env python3
# Tests of the help-name check on pages of its own, against the program's menus: the menu paths
# written in a page's text, "X -> Y" and "X > Y", marked or not, across a line break, in bold and
# in a menu span, pass when the program shows them and each wrong one fails with its page named.
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SRC = os.path.abspath(os.path.join(HERE, "..", ".."))
CHECK = os.path.join(HERE, "check_help_names.py")

HEAD = "<html><head><title>T</title></head>\n<body>\n<h1>T</h1>\n"
TAIL = "\n</body></html>\n"

GOOD = HEAD + """<p>Space, Edit -&gt; Text element and the context menu open it; Edit &gt; Lines
and Info -&gt; Lines list them (Edit -&gt; Search -&gt;
Search again, Ctrl+L). Settings > Colours > Times of day, <b>File &gt; Exit</b> and
<span class="menu">Settings &gt; Stop simulation</span>; Edit -&gt; Text element... as the
menu shows it.</p>
<ul><li>Edit</li><li>Lines: a list item ends a path's words</li></ul>""" + TAIL

# (what the page writes, a piece of the path the failure names)
BAD = [
    ("Edit -&gt; Text label and the context menu open it.", "Edit -> Text label"),
    ("Edit &gt; Text label opens it.", "Edit > Text label"),
    ("Edit\n-&gt; Text\nlabel opens it.", "Edit -> Text label"),
    ("<b>Edit &gt; Text label</b> opens it.", "Edit > Text label"),
    ("Edti -&gt; Lines lists them.", "Edti -> Lines"),
    ("Search -&gt; Search again goes on.", "Search -> Search again"),
    ("Edit -&gt; Search -&gt; Nothing at all.", "Edit -> Search -> Nothing"),
    ("Edit -&gt; Lines -&gt; New opens it.", "Edit -> Lines -> New"),
    ("Settings > Colours > Times of night.", "Settings > Colours > Times of night"),
    # a popup named last whose words go on with one of its own items: a level left out
    ("Edit -&gt; Search again goes on.", "Edit -> Search"),
    ("Edit -&gt; Search text finds it.", "Edit -> Search"),
    ("Settings -&gt; Colours of the day are set there.", "Settings -> Colours"),
]


class MenuPaths(unittest.TestCase):
    def run_check(self, body):
        folder = tempfile.mkdtemp(prefix="help_names_")
        self.addCleanup(shutil.rmtree, folder, True)
        with open(os.path.join(folder, "40001.htm"), "w", encoding="utf-8") as f:
            f.write(body)
        r = subprocess.run([sys.executable, CHECK, SRC, folder], capture_output=True, text=True)
        return r.returncode, r.stdout + r.stderr

    def test_paths_the_program_shows_pass(self):
        code, out = self.run_check(GOOD)
        self.assertEqual(code, 0, out)
        self.assertNotIn("FAIL", out)
        # the seven paths of the text, and the bold one and the span once more by their own checks
        self.assertIn("9 passed, 0 failed", out)

    def test_each_wrong_path_fails(self):
        for written, named in BAD:
            with self.subTest(written=written):
                code, out = self.run_check(HEAD + "<p>" + written + "</p>" + TAIL)
                self.assertEqual(code, 1, out)
                self.assertIn("FAIL: 40001.htm names the menu path", out)
                self.assertIn(repr(named)[:-1], out)


if __name__ == "__main__":
    unittest.main()
