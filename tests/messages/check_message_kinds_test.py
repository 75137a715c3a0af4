#!/usr/bin/env python3
# Tests of the message-kind check itself: a number the table lists under two kinds, and a box
# whose kind the walk cannot tell, each fail the check (exit code 1) with the fault named.
import importlib.machinery
import io
import os
import shutil
import subprocess
import sys
import tempfile
import types
import unittest
from contextlib import redirect_stdout

HERE = os.path.dirname(os.path.abspath(__file__))
SRC = os.path.abspath(os.path.join(HERE, "..", ".."))
CHECK = os.path.join(HERE, "check_message_kinds.py")
FOLDERS = ["core", "model", "app", "graphics", "views", "signalling", "elements", "trains", "viewer",
           os.path.join("tools", "help")]


def load_check():
    module = types.ModuleType("check_message_kinds_under_test")
    module.__file__ = CHECK
    importlib.machinery.SourceFileLoader(module.__name__, CHECK).exec_module(module)
    return module


class MessageKinds(unittest.TestCase):
    def test_a_number_under_two_kinds_fails(self):
        check = load_check()
        check.ERRORS += " 101"               # listed twice, both times as what it is
        out = io.StringIO()
        argv = sys.argv
        sys.argv = [CHECK, SRC]
        try:
            with redirect_stdout(out):
                code = check.main()
        finally:
            sys.argv = argv
        self.assertEqual(code, 1, out.getvalue())
        self.assertIn("FAIL: message 101 stands in the table twice", out.getvalue())

    def test_a_box_of_a_kind_the_walk_cannot_tell_fails(self):
        root = tempfile.mkdtemp(prefix="message_kinds_")
        self.addCleanup(shutil.rmtree, root, True)
        for folder in FOLDERS:
            shutil.copytree(os.path.join(SRC, folder), os.path.join(root, folder),
                            ignore=shutil.ignore_patterns("__pycache__"))
        with open(os.path.join(root, "app", "either_box.cpp"), "w", encoding="utf-8") as f:
            f.write('static void ShowEither(int error, uint32_t number, const char16_t* text) {\n'
                    '  if (error)\n    ShowError(number, text);\n  else\n    ShowInfo(number, text);\n}\n\n'
                    'void ShowSomething() { ShowEither(1, 101, u"x"); }\n')
        r = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        self.assertEqual(r.returncode, 1, r.stdout + r.stderr)
        self.assertIn("app/either_box.cpp:8 shows message 101 as a kind the walk cannot tell", r.stdout)


if __name__ == "__main__":
    unittest.main()
