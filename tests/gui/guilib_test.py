#!/usr/bin/env python3
# The GUI tests' driver calls (guilib.GuiSession.driver) with a stand-in for Wine and the driver:
# a failed step is a result with ok=False and fails the test with ok=True; a run that wrote
# nothing, or ended badly without the driver's "error" line (crashed, or cut off at its time
# limit), fails the test either way, so that a check that something is not there cannot pass on
# a driver that never looked. A driver call that starts with a wait for a window is followed as it
# waits: its limit grows by the time the programs waited for a processor, up to a bound, and it fails
# at once when the program it waits for has ended, quoting what the program's start wrote to
# standard error; a host that Wine did not start is started again, twice at the most.
import os
import shutil
import stat
import sys
import tempfile
import time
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


class StandIns(unittest.TestCase):
    """A session whose Wine (cmake/wine-run.sh) is a shell script written by the test."""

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


class DriverRuns(StandIns):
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


class WaitSteps(unittest.TestCase):
    def test_the_first_wait_and_its_limit(self):
        # (steps, limit s, what it waits for, program file, bound s, the steps as the driver gets them)
        table = [
            (("wait", "class=#32770", "exe=quil.exe", "title=Open network", "timeout=30000", "dump"),
             30, "class=#32770 exe=quil.exe title=Open network", "quil.exe",
             90, ("wait", "class=#32770", "exe=quil.exe", "title=Open network", "timeout=95000", "dump")),
            # the gone step's limit is its own; the wait has the driver's 5 s
            (("wait", "class=X", "key", "vk=ENTER", "gone", "timeout=20000"), 5, "class=X", None,
             65, ("wait", "class=X", "timeout=70000", "key", "vk=ENTER", "gone", "timeout=20000")),
            (("wait", "pid=296", "title~=QUIL(2) ", "timeout=1000"), 1, "pid=296 title~=QUIL(2) ", None,
             61, ("wait", "pid=296", "title~=QUIL(2) ", "timeout=66000")),
        ]
        for steps, limit, what, exe, bound, driven in table:
            with self.subTest(steps=steps):
                wait = guilib.WindowWait.of(steps)
                self.assertEqual((wait.limit, wait.bound, wait.what, wait.exe, wait.steps),
                                 (limit, bound, what, exe, driven))
        for steps in [("list",), ("dump", "wait", "class=X"), ()]:
            with self.subTest(steps=steps):
                self.assertIsNone(guilib.WindowWait.of(steps))


class PacedWait(unittest.TestCase):
    """The wait's end on a fake clock: every 0.25 s the processes have waited `share` of that time
    for a processor (in the kernel's count of each thread)."""

    def end_of_wait(self, limit_ms, share, threads=1):
        wait = guilib.WindowWait.of(("wait", "class=X", f"timeout={limit_ms}"))
        waited = {tid: 5_000_000_000 for tid in range(threads)}
        held = guilib.HeldTime(read=lambda pid: dict(waited))
        elapsed, step = 0.0, 0.25
        held.add([1], 0)
        while not wait.over(elapsed, held.held):
            elapsed += step
            for tid in range(threads):
                waited[tid] += int(share * step * 1e9)
            held.add([1], step)
            self.assertLess(elapsed, 1000, "the wait ends")
        return elapsed

    def test_the_limit_grows_with_the_time_held_up_to_the_bound(self):
        # (limit ms, share of the time waited for a processor, threads, the wait's end in s)
        table = [(30000, 0.0, 1, 30), (30000, 0.5, 1, 60), (30000, 0.9, 1, 90), (30000, 1.0, 1, 90),
                 (5000, 0.2, 1, 6.25), (5000, 1.0, 1, 65),
                 (10000, 0.1, 4, 16.75)]   # the threads' times add up
        for limit_ms, share, threads, end in table:
            with self.subTest(limit=limit_ms, share=share, threads=threads):
                self.assertAlmostEqual(self.end_of_wait(limit_ms, share, threads), end, delta=0.3)

    def test_threads_counted_from_the_first_look_or_their_start(self):
        # a thread seen at the first look counts from then, one that came later from its start, one
        # that ended takes nothing back; threads that waited side by side add no more than the
        # time between two looks
        looks = [{1: 7_000_000_000}, {1: 7_100_000_000, 2: 200_000_000}, {2: 300_000_000},
                 {2: 1_200_000_000, 3: 500_000_000}]
        held = guilib.HeldTime(read=lambda pid: looks.pop(0))
        self.assertEqual([round(held.add([10], 1.0), 6) for _ in range(4)], [0.0, 0.3, 0.4, 1.4])


# What Wine writes of a process it could not start, which ends it with exit code 1.
NOT_STARTED = ("echo 'err:virtual:virtual_alloc_first_teb wine: failed to map the shared user data: "
               "c0000018' >&2; exit 1")


def first_start_fails(then):
    """A host stand-in that Wine does not start the first time; started again, it runs `then`."""
    return f"if [ ! -e started ]; then touch started; {NOT_STARTED}; fi; {then}"


# (host stand-in, wait, seconds it may take at most, words its failure names, words it must not
# name): a program that ends fails the wait at once, with what its start wrote to standard error;
# one that Wine did not start is started again first; one that never shows the window fails at
# its limit, naming the wait
HOSTS = [
    (first_start_fails("sleep 0.3; exit 3"), ("wait", "class=Main", "exe=prog.exe", "timeout=20000"), 8,
     ["ended", "prog.exe (host 0) with exit code 3", "class=Main exe=prog.exe"], ["exit code 1"]),
    ("echo 'wine: could not start' >&2; exit 1", ("wait", "class=Main", "exe=prog.exe", "timeout=20000"), 8,
     ["ended", "exit code 1", "its errors: 'wine: could not start'"], []),
    ("exec sleep 60", ("wait", "class=Never", "exe=prog.exe", "timeout=1500"), 8,
     ["no window class=Never exe=prog.exe", "limit 1.5 s", 'windows shown: Main "Prog" (prog.exe)'], []),
]


def end_host_of(session, h):
    proc, out = session.hosts[h]   # the last start's
    proc.kill()
    proc.wait()
    out.close()


class FollowedWaits(StandIns):
    def end_host(self, h):
        end_host_of(self.session, h)

    def stand_ins(self, host):
        # the driver's wait finds nothing (it would wait for its own limit), in a process named as
        # Wine names the driver's; its list shows the program's window; a program runs the host
        # stand-in
        named = os.path.join(self.dir, "quil_gui_driver")
        if not os.path.exists(named):
            os.symlink(shutil.which("sleep"), named)
        self.stand_in('case "$1" in\n'
                      '*driver*) [ "$2" = list ] && { echo "window handle=0x1 class=\\"Main\\" '
                      'title=\\"Prog\\" exe=\\"prog.exe\\""; exit 0; }\n'
                      f'  exec "{self.dir}/quil_gui_driver" 60 ;;\n'
                      f'*) {host} ;;\nesac')

    def test_ended_and_missing_windows(self):
        for host, wait, seconds, words, absent in HOSTS:
            with self.subTest(host=host):
                self.stand_ins(host)
                h = self.session.start_host(os.path.join(self.dir, "prog.exe"))
                self.addCleanup(self.end_host, h)
                start = time.monotonic()
                with self.assertRaises(guilib.GuiTestFailure) as failure:
                    self.session.driver(*wait, timeout=10)
                self.assertLess(time.monotonic() - start, seconds)
                for word in words:
                    self.assertIn(word, str(failure.exception))
                for word in absent:
                    self.assertNotIn(word, str(failure.exception))


class HostStarts(StandIns):
    def test_a_host_wine_did_not_start_is_started_again_twice_at_most(self):
        # (host stand-in, the exit code waiting for it gives, times it was started): the program Wine
        # did not start runs when started again; another failure with exit code 1 is the program's
        # own; a start that fails three times is given up
        table = [(first_start_fails("exit 0"), 0, 2), (first_start_fails("exit 4"), 4, 2),
                 ("echo 'wine: something else' >&2; exit 1", 1, 1), (NOT_STARTED, 1, 3)]
        for host, code, starts in table:
            with self.subTest(host=host):
                for name in ("started", "starts"):
                    if os.path.exists(os.path.join(self.dir, name)):
                        os.remove(os.path.join(self.dir, name))
                self.stand_in(f"echo start >> starts\n{host}")
                h = self.session.start_host(os.path.join(self.dir, "prog.exe"))
                self.addCleanup(end_host_of, self.session, h)
                rc, _ = self.session.wait_host(h, timeout=10)
                self.assertEqual(rc, code)
                with open(os.path.join(self.dir, "starts")) as f:
                    self.assertEqual(len(f.read().split()), starts)


if __name__ == "__main__":
    unittest.main()
