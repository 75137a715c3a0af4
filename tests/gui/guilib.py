#!/usr/bin/env python3
"""Harness of the GUI tests: an X display, a Wine prefix per test, the test hosts and the driver.

Used by the *_gui.py scripts (see README.md); `guilib.py make-template` makes the per-run
template prefix that every test copies.
"""
import functools
import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "lang"))
import langsrc  # noqa: E402

ENV = os.environ
WINE_RUN = ENV.get("QUIL_WINE_RUN", "")
BIN_DIR = ENV.get("QUIL_GUI_BIN_DIR", "")
DRIVER = ENV.get("QUIL_GUI_DRIVER", "")
TEMPLATE = ENV.get("QUIL_GUI_TEMPLATE_PREFIX", "")
WORK_DIR = ENV.get("QUIL_GUI_WORK_DIR", "")
DATA_DIR = ENV.get("QUIL_DATA_DIR", "")
SOURCE_DIR = ENV.get("QUIL_SOURCE_DIR", "")


class GuiTestFailure(Exception):
    pass


def expect(condition, message):
    """Fails the test with the message when the condition is false."""
    if not condition:
        raise GuiTestFailure(message)


def wine_path(path):
    """The Windows form of a Linux path (drive Z:)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


# ---- parsing the driver's lines ----------------------------------------------------------------------
_TOKEN = re.compile(r'\s*([^\s=]+)=("(?:[^"\\]|\\.)*"|\S*)|\s*("(?:[^"\\]|\\.)*")|\s*(\S+)')


def _unquote(text):
    if not (len(text) >= 2 and text[0] == '"' and text[-1] == '"'):
        return text
    out, i, body = [], 0, text[1:-1]
    while i < len(body):
        c = body[i]
        if c == "\\" and i + 1 < len(body):
            i += 1
            out.append({"n": "\n", "r": "\r", "t": "\t"}.get(body[i], body[i]))
        else:
            out.append(c)
        i += 1
    return "".join(out)


def parse_line(line):
    """'kind a=1 b="x y"' -> ('kind', {'a': '1', 'b': 'x y'}); a bare value goes to key '_'."""
    line = line.rstrip("\r\n")
    kind, _, rest = line.partition(" ")
    fields = {}
    pos = 0
    while pos < len(rest):
        m = _TOKEN.match(rest, pos)
        if not m or m.end() == pos:
            break
        if m.group(1) is not None:
            fields[m.group(1)] = _unquote(m.group(2))
        elif m.group(3) is not None:
            fields["_"] = _unquote(m.group(3))
        elif m.group(4) is not None:
            fields.setdefault("_", m.group(4))
        pos = m.end()
    return kind, fields


class DriverResult:
    def __init__(self, rc, text):
        self.rc = rc
        self.text = text
        self.facts = [parse_line(l) for l in text.splitlines() if l.strip()]

    def all(self, kind, **match):
        return [f for k, f in self.facts if k == kind and all(f.get(a) == str(b) for a, b in match.items())]

    def first(self, kind, **match):
        found = self.all(kind, **match)
        if not found:
            raise GuiTestFailure(f"no '{kind}' line matching {match} in driver output:\n{self.text}")
        return found[0]

    def control(self, control_id):
        return self.first("control", id=control_id)


# ---- language texts of the sources (English) -------------------------------------------------------------
@functools.lru_cache(maxsize=None)
def _language(lang):
    return langsrc.read_language(os.path.join(SOURCE_DIR, "resources", "lang", lang))


def lang_text(text_id, lang="en"):
    """The text of an id as the language sources give it (escapes resolved), read once per language."""
    text = _language(lang).get(text_id)
    if text is None:
        raise GuiTestFailure(f"text {text_id} not found in resources/lang/{lang}")
    return text


# ---- display ---------------------------------------------------------------------------------------------------
def _display_works(display):
    env = dict(ENV, DISPLAY=display)
    return subprocess.run(["xdpyinfo"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0


def _start_xvfb(screen="1280x1024"):
    """An Xvfb of our own: the server picks a free display itself and writes its number to a pipe
    (-displayfd), so the display we then use is the one this server owns."""
    read_end, write_end = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen + "x24",
                             "-nolisten", "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            pass_fds=(write_end,))
    os.close(write_end)
    number = b""
    try:
        while not number.endswith(b"\n"):
            chunk = os.read(read_end, 16)   # ends when the server ends without a number
            if not chunk:
                break
            number += chunk
    finally:
        os.close(read_end)
    if not number.strip().isdigit():
        proc.kill()
        raise GuiTestFailure("no X display could be started")
    display = f":{number.strip().decode()}"
    for _ in range(50):
        if _display_works(display):
            return display, proc
        time.sleep(0.1)
    proc.kill()
    raise GuiTestFailure(f"the X server of {display} does not answer")


# ---- prefixes -----------------------------------------------------------------------------------------------------
# Wine's own report of a process it could not start: the shared user data did not fit at its fixed
# address, which the address-space layout of the new process now and then takes. The process ends
# with exit code 1 before the program in it has run. The report is an error of Wine's "virtual"
# channel, kept by the WINEDEBUG setting below.
WINE_START_FAILURE = "failed to map the shared user data"


def _wine_env(prefix, display):
    env = dict(ENV)
    env.update(QUIL_WINEPREFIX=prefix, WINEPREFIX=prefix, WINEDEBUG=ENV.get("WINEDEBUG", "-all,err+virtual"))
    if display:
        env["DISPLAY"] = display
    return env


def _wineserver(flag, env, **kw):
    """Runs the first wineserver found with the flag (-k ends the prefix's programs, -w waits)."""
    for server in ("wineserver", "/usr/lib/wine/wineserver"):
        if shutil.which(server) or os.path.exists(server):
            subprocess.run([server, flag], env=env, **kw)
            return


def set_window_management(env, folder, managed):
    """Sets whether Wine hands the top-level windows of the prefix in env to a window manager (the
    registry file is written to folder)."""
    reg = os.path.join(folder, "managed.reg")
    with open(reg, "w", newline="") as f:
        f.write('REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n'
                '"Managed"="%s"\r\n' % ("Y" if managed else "N"))
    subprocess.run([WINE_RUN, "regedit", "/S", reg], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   timeout=120)


def make_template():
    """A fresh template prefix for this run."""
    shutil.rmtree(TEMPLATE, ignore_errors=True)
    env = _wine_env(TEMPLATE, None)
    env.pop("DISPLAY", None)
    subprocess.run([WINE_RUN, DRIVER], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=170)
    # Top-level windows unmanaged: with no window manager on the display, Wine would wait up to
    # two seconds for each managed window it hides (a closing dialog, a message box, the info box)
    # to be withdrawn, which nothing does.
    set_window_management(env, os.path.dirname(TEMPLATE), False)
    _wineserver("-w", env, timeout=60)
    expect(os.path.exists(os.path.join(TEMPLATE, "system.reg")), "the template prefix was not made")
    return 0


def _copy_prefix(target):
    """Hard links of the template's files, real copies of those Wine writes (registry, ini, user files)."""
    shutil.rmtree(target, ignore_errors=True)
    subprocess.run(["cp", "-al", TEMPLATE, target], check=True)
    for name in os.listdir(target):
        if name.endswith(".reg"):
            shutil.copy2(os.path.join(TEMPLATE, name), os.path.join(target, name) + ".new")
            os.replace(os.path.join(target, name) + ".new", os.path.join(target, name))
    windows = os.path.join(target, "drive_c", "windows")
    for name in os.listdir(windows):
        if name.lower().endswith(".ini"):
            src = os.path.join(TEMPLATE, "drive_c", "windows", name)
            os.remove(os.path.join(windows, name))
            shutil.copy2(src, os.path.join(windows, name))
    users = os.path.join(target, "drive_c", "users")
    if os.path.isdir(users):
        shutil.rmtree(users)
        shutil.copytree(os.path.join(TEMPLATE, "drive_c", "users"), users, symlinks=True)


# ---- waiting for a window at the machine's pace --------------------------------------------------------------
# A driver call whose first step waits for a window (a program's first window after its start, a dialog
# after a command) is followed from here while it waits. The step's time limit (`timeout=`, the driver's
# 5 s by default) is what the window may take on a machine that runs the test alone. On a busy machine
# the program and the Wine processes it depends on (the Wine server, the prefix's services) spend much
# of that time ready to run but without a processor, and so does the driver that looks for the window;
# the kernel counts that time for every thread (/proc/<pid>/task/<tid>/schedstat, its second number).
# The wait's time runs from the driver's start, as the driver's own limit does, and its limit grows by
# that time, up to a bound (WAIT_STRETCH times the limit, at least WAIT_MORE_SECONDS more than it): a
# slow start on a busy machine is waited for, while a program that never shows the window still fails
# in bounded time. A program that has ended fails the wait at once: its window cannot come any more.
WAIT_STRETCH = 3
WAIT_MORE_SECONDS = 60
WAIT_LOOK_SECONDS = 0.25     # how often a followed wait looks at the processes and the driver's output


def _step_ranges(steps):
    """[(first, end)] of each driver step in the arguments: a step's name, then its key=value options."""
    ranges = []
    for i, arg in enumerate(steps):
        if "=" not in str(arg):
            ranges.append([i, i + 1])
        elif ranges:
            ranges[-1][1] = i + 1
    return [tuple(r) for r in ranges]


class WindowWait:
    """The wait that a driver call starts with (`of(steps)`, None for a call that starts otherwise):
    what it waits for (`what`, its options but the time limit), the program file it names (`exe`, or
    None), its limit (`limit`, s), the firm bound (`bound`, s) and the call's
    steps with the driver's own limit of the wait raised to the bound (`steps`): the test decides
    before the driver does (`over`)."""

    def __init__(self, steps, first, end):
        options = [str(a) for a in steps[first + 1:end]]
        timeouts = [a for a in options if a.startswith("timeout=")]
        ms = int(timeouts[-1][8:]) if timeouts and timeouts[-1][8:].isdigit() else 5000   # the driver's default
        self.limit = ms / 1000
        self.bound = max(WAIT_STRETCH * self.limit, self.limit + WAIT_MORE_SECONDS)
        self.what = " ".join(a for a in options if not a.startswith("timeout="))
        exes = [a[4:] for a in options if a.startswith("exe=")]
        self.exe = exes[-1] if exes else None
        self.steps = (*steps[:first + 1], *(a for a in steps[first + 1:end] if not str(a).startswith("timeout=")),
                      f"timeout={int(self.bound * 1000) + 5000}", *steps[end:])

    @staticmethod
    def of(steps):
        ranges = _step_ranges(steps)
        if not ranges or ranges[0][0] != 0 or steps[0] != "wait":
            return None
        return WindowWait(steps, *ranges[0])

    def over(self, elapsed, held):
        """True once `elapsed` seconds of the wait are past its limit lengthened by the `held` seconds
        that the processes it depends on waited for a processor, or past the bound."""
        return elapsed >= min(self.bound, self.limit + held)

    def timeout_message(self, elapsed, held):
        return (f"no window {self.what} after {elapsed:.1f} s (its limit {self.limit:g} s lengthened by "
                f"{held:.1f} s: the time the program, the Wine processes it depends on and the driver "
                f"waited for a processor; at most {self.bound:g} s)")


def _waited_for_processor(pid):
    """{thread id: nanoseconds it waited, ready to run, for a processor} of a process ({} when gone)."""
    waited = {}
    try:
        threads = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return waited
    for tid in threads:
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                waited[int(tid)] = int(f.read().split()[1])
        except (OSError, ValueError, IndexError):
            pass
    return waited


class HeldTime:
    """Seconds that a set of processes spent ready to run without a processor, added up over the looks
    (`add(pids, seconds since the last look)`; each look adds at most the time since the last one).
    A thread seen at the first look counts from then, a thread that came later from its start."""

    def __init__(self, read=_waited_for_processor):
        self.read = read
        self.seen = None
        self.held = 0.0

    def add(self, pids, seconds):
        now = {}
        for pid in pids:
            for tid, ns in self.read(pid).items():
                now[(pid, tid)] = ns
        if self.seen is not None:
            grown = sum(ns - self.seen.get(key, 0) for key, ns in now.items()) / 1e9
            self.held += min(max(grown, 0.0), seconds)
        self.seen = now
        return self.held


def _is_running(pid, program):
    """True once the process runs the program file (Wine names the process after it, in the
    system's 15 characters), not the script or the Wine loader that start it."""
    try:
        with open(f"/proc/{pid}/comm") as f:
            return f.read().strip() == os.path.basename(program)[:15]
    except OSError:
        return False


def _prefix_processes(prefix):
    """Ids of the running processes of a Wine prefix (WINEPREFIX in their environment): the programs,
    the Wine server and the prefix's services."""
    mark = b"WINEPREFIX=" + os.fsencode(prefix)
    pids = []
    for name in os.listdir("/proc"):
        if name.isdigit():
            try:
                with open(f"/proc/{name}/environ", "rb") as f:
                    if mark in f.read().split(b"\0"):
                        pids.append(int(name))
            except OSError:
                pass
    return pids


# ---- a test's session ----------------------------------------------------------------------------------------------
class GuiSession:
    """with GuiSession("name") as s: s.start_host(...), s.driver(...), s.wait_host(...).
    Each session starts an X server of its own, of the screen size `screen` ("WIDTHxHEIGHT"):
    the tests read pixels from the screen, and on a shared server the windows of a test running
    beside it (or left behind by one that failed) may lie over its windows."""

    def __init__(self, name, screen="1280x1024"):
        self.name = name
        self.screen = screen
        self.hosts = []
        self.host_starts = []   # [program, arguments, times started again] of each host
        self.driver_calls = 0
        self.xvfb = None
        self.display = None
        # The session's folder: its prefix, the programs' output and their current folder. It is
        # removed after a passed test; after a failure the output files stay for a look.
        self.dir = os.path.join(WORK_DIR, f"{name}-{os.getpid()}")
        self.prefix = os.path.join(self.dir, "prefix")
        self.data_dir_wine = wine_path(DATA_DIR) if DATA_DIR else ""

    def __enter__(self):
        shutil.rmtree(self.dir, ignore_errors=True)
        os.makedirs(self.dir)
        self.display, self.xvfb = _start_xvfb(self.screen)
        expect(os.path.exists(os.path.join(TEMPLATE, "system.reg")), "no template prefix (gui_wineprefix test)")
        _copy_prefix(self.prefix)
        self.env = _wine_env(self.prefix, self.display)
        return self

    def __exit__(self, kind, value, tb):
        for proc, out in self.hosts:
            if proc.poll() is None:
                proc.kill()
            out.close()
        _wineserver("-k", self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shutil.rmtree(self.prefix, ignore_errors=True)
        if kind is None:
            shutil.rmtree(self.dir, ignore_errors=True)
        if self.xvfb:
            # Terminated, not killed: the server removes its lock and socket as it ends.
            self.xvfb.terminate()
            try:
                self.xvfb.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
        return False

    def start_host(self, host, *args):
        """Starts tests/gui/<host>.exe (or a path) under Wine; returns a handle for wait_host."""
        exe = host if os.path.isabs(host) else os.path.join(BIN_DIR, host + ".exe")
        self.hosts.append(self._launch(len(self.hosts), exe, args))
        self.host_starts.append([exe, args, 0])
        return len(self.hosts) - 1

    def _launch(self, handle, exe, args):
        out = open(os.path.join(self.dir, f"host{handle}.out"), "w+")
        # What Wine says of a program that could not start or run (its errors, see _wine_env) goes
        # to host<n>.err, which the failure of a wait for it quotes.
        with open(self.host_errors_file(handle), "wb") as err:
            proc = subprocess.Popen([WINE_RUN, exe, *args], env=self.env, stdout=out, stderr=err, cwd=self.dir)
        return proc, out

    def _started_again(self, handle):
        """A host that Wine could not start (WINE_START_FAILURE: the program in it never ran) is
        started again with the same arguments, twice at the most; True when it was."""
        proc, out = self.hosts[handle]
        exe, args, again = self.host_starts[handle]
        if proc.poll() != 1 or again >= 2:
            return False
        errors = self.host_errors(handle)
        if WINE_START_FAILURE not in errors:
            return False
        print(f"host {handle} ({os.path.basename(exe)}) was not started by Wine: started again; its errors: "
              f"{errors[-300:]!r}", flush=True)
        out.close()
        self.hosts[handle] = self._launch(handle, exe, args)
        self.host_starts[handle][2] = again + 1
        return True

    @property
    def host_exes(self):
        """The program file name of each host (as the driver's exe= names it)."""
        return [os.path.basename(exe) for exe, _, _ in self.host_starts]

    def host_ended(self, handle):
        """How the host ended, for a failure: its program, exit code and what it wrote to standard error."""
        errors = self.host_errors(handle)
        return (f"{self.host_exes[handle]} (host {handle}) with exit code {self.hosts[handle][0].returncode}"
                + (f" (its errors: {errors!r})" if errors else ""))

    def host_errors_file(self, handle):
        return os.path.join(self.dir, f"host{handle}.err")

    def host_errors(self, handle):
        """The end of what the host wrote to its standard error (empty when nothing)."""
        try:
            with open(self.host_errors_file(handle), "rb") as f:
                return f.read().decode("utf-8", "replace").strip()[-500:]
        except OSError:
            return ""

    def host_output(self, handle):
        """Lines the host printed so far, as a dict of its key=value lines."""
        proc, out = self.hosts[handle]
        out.flush()
        with open(out.name) as f:
            lines = f.read().splitlines()
        values = {}
        for line in lines:
            key, sep, value = line.strip().partition("=")
            if sep:
                values[key] = value
        return values

    def wait_host(self, handle, timeout=15):
        """Waits for the host to end; returns (exit code, its key=value lines)."""
        end = time.monotonic() + timeout
        while True:
            proc, _ = self.hosts[handle]
            try:
                proc.wait(timeout=max(end - time.monotonic(), 0))
            except subprocess.TimeoutExpired:
                raise GuiTestFailure(f"host {handle} did not end within {timeout} s")
            if not self._started_again(handle):
                return proc.returncode, self.host_output(handle)

    def wait_output(self, handle, key, timeout=15):
        """Polls the host's output until it printed key=...; returns the value."""
        end = time.time() + timeout
        while time.time() < end:
            values = self.host_output(handle)
            if key in values:
                return values[key]
            if self.hosts[handle][0].poll() is not None and not self._started_again(handle):
                values = self.host_output(handle)
                if key in values:
                    return values[key]
                raise GuiTestFailure(f"host ended without printing {key}: {values}")
            time.sleep(0.05)
        raise GuiTestFailure(f"host printed no {key} within {timeout} s")

    def driver(self, *steps, ok=True, timeout=None):
        """Runs quil_gui_driver with the steps; with ok=True a failed step fails the test. With
        ok=False a failed step is a result (rc 1 and the step's `error` line), for checks that
        something is not there; a run that did not get to say so fails the test either way: one
        that wrote nothing (three times), or one that ended badly without an `error` line (cut
        off at its time limit, or crashed). The driver is stopped after `timeout` seconds, by
        default a minute more than the time limits its steps set themselves (`timeout=` in ms): a
        step that waits within its own limit on a loaded machine ends with its own message, not
        cut off. With ok=True a first step `wait` is followed as it waits (WindowWait): its limit
        grows by the time the programs it depends on waited for a processor, and it fails at once
        when the programs it waits for have ended."""
        given = steps
        wait = WindowWait.of(steps) if ok else None
        if wait:
            steps = wait.steps
        if timeout is None:
            timeout = 60 + sum(int(s[8:]) for s in steps
                               if isinstance(s, str) and s.startswith("timeout=") and s[8:].isdigit()) / 1000
        # Output goes to files, not pipes: a wineserver started by this call would keep a pipe open.
        # Every step the driver takes writes a line, a failing one its reason. A run that failed
        # without writing anything never took its first step (the driver did not get going on a
        # loaded machine): it is started again, twice at the most.
        for attempt in range(3):
            self.driver_calls += 1
            base = os.path.join(self.dir, f"driver{self.driver_calls}")
            with open(base + ".out", "w+b") as out, open(base + ".err", "w+b") as err:
                proc = subprocess.Popen([WINE_RUN, DRIVER, *steps], env=self.env, stdout=out, stderr=err,
                                        cwd=self.dir)
                end = time.monotonic() + timeout
                failed = self._follow_wait(wait, proc, base + ".out", end) if wait else None
                if failed:
                    proc.kill()
                    proc.wait()
                    raise GuiTestFailure(f"driver steps {given}: {failed}")
                try:
                    proc.wait(timeout=max(end - time.monotonic(), 0))
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()
                out.seek(0)
                err.seek(0)
                text = out.read().decode("utf-8", "replace")
                errors = err.read().decode("utf-8", "replace")[-2000:]
            os.remove(base + ".out")
            os.remove(base + ".err")
            if proc.returncode is None or proc.returncode <= 0 or text.strip():
                break
            if attempt < 2:
                print(f"driver run {self.driver_calls} {given} wrote nothing and ended with exit code "
                      f"{proc.returncode}: started again; its errors: {errors.strip()[-500:]!r}", flush=True)
                time.sleep(1)
        result = DriverResult(proc.returncode, text)
        if not text.strip():
            raise GuiTestFailure(f"driver steps {given} wrote nothing (exit code {result.rc}): {errors}")
        if result.rc != 0 and (ok or not result.all("error")):
            raise GuiTestFailure(f"driver steps {given} failed (exit code {result.rc}):\n{result.text}{errors}")
        return result

    def _follow_wait(self, wait, proc, output, end):
        """Follows a driver run whose first step is the wait until the driver has found the window (it
        wrote its first line), ended, or run to `end`; returns None then. Returns why the wait failed
        when the programs it waits for (the hosts of its exe=, else all) have ended, or when the wait
        is over its limit lengthened by the time those programs, the prefix's other Wine processes
        (not the other hosts) and the driver waited for a processor."""
        named = [i for i, exe in enumerate(self.host_exes) if wait.exe is None or exe.lower() == wait.exe.lower()]
        others = {self.hosts[i][0].pid for i in range(len(self.hosts)) if i not in named}
        held = HeldTime()
        start = None    # the wait's time runs once the driver runs (as its own limit does)
        begun = last = time.monotonic()
        while True:
            now = time.monotonic()
            if os.path.getsize(output) or proc.poll() is not None or now >= end:
                if start is not None and now - start > wait.limit and os.path.getsize(output):
                    # found within the lengthened limit: said in the test's output
                    print(f"waited about {now - start:.0f} s for the window {wait.what} (limit {wait.limit:g} s, "
                          f"lengthened by {held.held:.1f} s)", flush=True)
                return None
            ended = [i for i in named if self.hosts[i][0].poll() is not None and not self._started_again(i)]
            if named and len(ended) == len(named):
                time.sleep(WAIT_LOOK_SECONDS)        # a window found just before could still be written
                if os.path.getsize(output) or proc.poll() is not None:
                    return None
                codes = ", ".join(self.host_ended(i) for i in ended)
                return (f"the program ended before the window {wait.what} showed: {codes} "
                        f"({time.monotonic() - begun:.1f} s after the driver was started)")
            if start is None and _is_running(proc.pid, DRIVER):
                start = now
            if start is not None:
                pids = set(_prefix_processes(self.prefix)) | {self.hosts[i][0].pid for i in named} | {proc.pid}
                held.add(pids - others, now - last)
                if wait.over(now - start, held.held):
                    if os.path.getsize(output):
                        return None
                    return wait.timeout_message(now - start, held.held) + self._windows_now(wait.exe)
            last = now
            time.sleep(WAIT_LOOK_SECONDS)

    def _windows_now(self, exe):
        """The visible top-level windows (of the program file exe) as a list for a failure message."""
        try:
            windows = self.driver("list", ok=False, timeout=60).all("window")
        except GuiTestFailure:
            return ""
        shown = [f'{w.get("class")} "{w.get("title")}" ({w.get("exe")})' for w in windows
                 if exe is None or w.get("exe", "").lower() == exe.lower()]
        return "; windows shown: " + (", ".join(shown) if shown else "none")


# Folders of this test process (copies of the program) that go once the test passed; after a
# failure they stay for a look, as a session's folder does.
_removed_after_pass = []


def remove_after_pass(folder):
    """Marks a folder this test made for removal when the test passes."""
    if folder not in _removed_after_pass:
        _removed_after_pass.append(folder)


def run(test):
    """Runs test() and turns a GuiTestFailure into a message and exit code 1."""
    try:
        test()
    except GuiTestFailure as e:
        print(f"FAILED: {e}")
        return 1
    for folder in _removed_after_pass:
        shutil.rmtree(folder, ignore_errors=True)
    print("passed")
    return 0


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "make-template":
        sys.exit(make_template())
    print(__doc__)
    sys.exit(2)
