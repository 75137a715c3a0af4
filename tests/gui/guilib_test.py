#!/usr/bin/env python3
# The GUI tests' driver calls (guilib.GuiSession.driver) with a stand-in for Wine and the driver:
# a failed step is a result with ok=False and fails the test with ok=True; a run that wrote
# nothing, or ended badly without the driver's "error" line (crashed, or cut off at its time
# limit), fails the test either way, so that a check that something is not there cannot pass on
# a driver that never looked.
import os
import shutil
import stat
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import guilib  # noqa: E402

# (what the stand-in does: shell lines, its exit code is the last command's)
RUNS = {
    "passes": 'echo "window handle=0x1 class=\\"#32770\\" title=\\"T\\""\nexit 0',
    "step fails": 'echo "window handle=0x1"\necho "error wait timeout"\nexit 1',
    "writes nothing": "exit 1",
    "writes nothing, ends well": "exit 0",
    "crashes": 'echo "window handle=0x1"\nexit 3',
    "is cut off": 'echo "window handle=0x1"\nexec sleep 30',
}


class DriverRuns(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="guilib_test_")
        self.addCleanup(shutil.rmtree, self.dir, True)
        self.session = guilib.GuiSession("guilib_test")
        self.session.dir = self.dir
        self.session.env = dict(os.environ)
        self.saved = guilib.WINE_RUN, guilib.DRIVER, guilib.time.sleep
        self.addCleanup(self.restore)
        guilib.time.sleep = lambda _: None          # no pause before a run is started again

    def restore(self):
        guilib.WINE_RUN, guilib.DRIVER, guilib.time.sleep = self.saved

    def stand_in(self, body):
        path = os.path.join(self.dir, "wine-run.sh")
        with open(path, "w") as f:
            f.write("#!/bin/sh\n" + body + "\n")
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
        guilib.WINE_RUN, guilib.DRIVER = path, "quil_gui_driver.exe"

    def call(self, run, ok):
        self.stand_in(RUNS[run])
        return self.session.driver("wait", "class=#32770", ok=ok, timeout=2)

    def test_results_and_failures(self):
        # (run, with ok=False: a result (its exit code) or a failure of the test (None))
        table = [("passes", 0), ("step fails", 1), ("writes nothing", None),
                 ("writes nothing, ends well", None), ("crashes", None), ("is cut off", None)]
        for run, rc in table:
            for ok in (False, True):
                with self.subTest(run=run, ok=ok):
                    if rc is None or (ok and rc != 0):
                        with self.assertRaises(guilib.GuiTestFailure):
                            self.call(run, ok)
                    else:
                        result = self.call(run, ok)
                        self.assertEqual(result.rc, rc)
                        self.assertEqual(bool(result.all("error")), rc != 0)

    def test_a_run_that_wrote_nothing_is_started_again(self):
        # the first two runs write nothing (the driver did not get going); the third answers
        count = os.path.join(self.dir, "count")
        self.stand_in(f'echo x >> "{count}"\n[ "$(wc -l < "{count}")" -ge 3 ] || exit 1\n'
                      'echo "window handle=0x1"\nexit 0')
        self.assertEqual(self.session.driver("list", ok=False).rc, 0)
        with open(count) as f:
            self.assertEqual(len(f.readlines()), 3)


if __name__ == "__main__":
    unittest.main()
