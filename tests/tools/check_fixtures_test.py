#!/usr/bin/env python3
"""The network fixture tool's arguments: --help and -h print the usage and write nothing; an
option it does not know, or --running-trains without its count and file, gives the usage on
standard error and writes nothing, wherever it stands; the running-trains network is written to
the file named and nowhere else."""
import os
import subprocess
import sys
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "netfixture",
                    "make_fixtures.py")


def run(args, folder):
    return subprocess.run([sys.executable, TOOL] + args, cwd=folder, capture_output=True,
                          text=True, timeout=120)


class Arguments(unittest.TestCase):
    def test_help_prints_the_usage_and_writes_nothing(self):
        for args in (["--help"], ["-h"]):
            with self.subTest(args=args), tempfile.TemporaryDirectory() as folder:
                r = run(args, folder)
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertTrue(r.stdout.startswith("usage: make_fixtures.py"), r.stdout)
                self.assertIn("--running-trains <count> <file>", r.stdout)
                self.assertEqual(os.listdir(folder), [])

    def test_an_argument_it_does_not_take_gives_the_usage_and_writes_nothing(self):
        cases = [["--bogus"], ["-x"], ["-"], ["out", "--help"], ["--output", "out"],
                 ["--running-trains"], ["--running-trains", "5"], ["--running-trains", "five", "t.nt3"],
                 ["--running-trains", "0", "t.nt3"], ["--running-trains", "5", "--help"],
                 ["--running-trains", "5", "t.nt3", "more"]]
        for args in cases:
            with self.subTest(args=args), tempfile.TemporaryDirectory() as folder:
                r = run(args, folder)
                self.assertEqual(r.returncode, 2, r.stdout + r.stderr)
                self.assertIn("usage: make_fixtures.py", r.stderr)
                self.assertEqual(r.stdout, "")
                self.assertEqual(os.listdir(folder), [])

    def test_the_running_trains_network_goes_to_the_file_named(self):
        with tempfile.TemporaryDirectory() as folder:
            r = run(["--running-trains", "25", "t.nt3"], folder)
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertEqual(os.listdir(folder), ["t.nt3"])
            with open(os.path.join(folder, "t.nt3"), "rb") as f:
                self.assertIn(b"ZUGD", f.read())


if __name__ == "__main__":
    unittest.main()
