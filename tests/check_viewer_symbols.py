#!/usr/bin/env python3
"""The viewer links no code that writes network files.

The writers' names are the symbols the full program's *_write.cpp objects define (those defined by
other objects too, such as inline functions of headers, are not theirs). None of them may be in
quilview.exe. Every row of the section table as start-up leaves it (listed by the section_writers
program) must have a writer, defined by a *_write.cpp object and linked into quil.exe, so that the
check cannot pass on an empty or stale list; no row may keep the empty form the section table
starts with (the writers of netfile_empty_write.cpp): every family writes its own section. The autosave step and options are writers too; the
autosave flags, interval and countdown exist only in quil.exe.

Every *_write.cpp object of the viewer's library defines nothing at all.

Usage: check_viewer_symbols.py <nm> <emulator> <section_writers.exe> <quilview.exe> <quil.exe>
                               <object> ... -- <viewer object> ...
       (objects of the full library, then of the viewer's switched sources; ';'-lists are split)
"""
import os
import subprocess
import sys

STRONG = set("TDBR")  # defined, external: code, data, zero data, read-only data
REFERENCE = "_Z13SetLayerHooksv"  # SetLayerHooks(), whose address the lister prints first


def parse_nm(text):
    """{mangled name: (type, address)} of the external symbols in nm's lines."""
    names = {}
    for line in text.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[1] in STRONG:
            names[parts[2]] = (parts[1], int(parts[0], 16))
    return names


def nm_defined(nm, path):
    """The external symbols defined in path."""
    out = subprocess.run([nm, "--defined-only", path], check=True, capture_output=True, text=True).stdout
    return parse_nm(out)


def nm_defined_each(nm, paths):
    """{path: names defined there} for many objects, with one run of nm."""
    if not paths:
        return {}
    out = subprocess.run([nm, "--defined-only", "-A"] + paths, check=True, capture_output=True,
                         text=True).stdout
    result = {p: set() for p in paths}
    for line in out.splitlines():
        path, _, rest = line.rpartition(":")  # "-A": every line begins with "path:"
        parts = rest.split()
        if path in result and len(parts) == 3 and parts[1] in STRONG:
            result[path].add(parts[2])
    return result


def demangle(nm_tool, names):
    cxxfilt = nm_tool[:-2] + "c++filt" if nm_tool.endswith("nm") else "c++filt"
    if not os.path.exists(cxxfilt):
        cxxfilt = "c++filt"
    out = subprocess.run([cxxfilt], input="\n".join(names), check=True, capture_output=True, text=True).stdout
    return dict(zip(names, out.splitlines()))


def main():
    nm, emulator, lister, viewer, program = sys.argv[1:6]
    rest = sys.argv[6:]
    cut = rest.index("--") if "--" in rest else len(rest)
    objects = [o for arg in rest[:cut] for o in arg.split(";") if o]
    viewer_objects = [o for arg in rest[cut + 1:] for o in arg.split(";") if o]
    failures = []

    def is_writer(path):
        return os.path.basename(path).split(".")[0].endswith("_write")

    # The viewer's writer files compile to nothing.
    viewer_writers = [o for o in viewer_objects if is_writer(o)]
    if not viewer_writers:
        failures.append("no *_write.cpp object among the viewer's %d objects" % len(viewer_objects))
    for o, defined in nm_defined_each(nm, viewer_writers).items():
        names = sorted(defined)
        if names:
            failures.append("%s of the viewer defines %s" % (os.path.basename(o), ", ".join(names[:5])))

    # The writers: what the *_write.cpp objects define and no other object does.
    writer_objects = [o for o in objects if is_writer(o)]
    if not writer_objects:
        failures.append("no *_write.cpp object among the %d objects given" % len(objects))
    written, elsewhere = set(), set()
    for o, names in nm_defined_each(nm, objects).items():
        (written if o in writer_objects else elsewhere).update(names)
    writers = written - elsewhere
    readable = demangle(nm, sorted(writers))
    empty_objects = [o for o in writer_objects if os.path.basename(o).startswith("netfile_empty_write")]
    if not empty_objects:
        failures.append("no netfile_empty_write object among the writers (renamed?)")
    empty_forms = set().union(*nm_defined_each(nm, empty_objects).values()) if empty_objects else set()

    in_viewer = nm_defined(nm, viewer)
    in_program = nm_defined(nm, program)
    for name in sorted(writers & set(in_viewer)):
        failures.append("quilview.exe links the writer %s" % readable[name])

    # The autosave step and options come with the writers; the flags are the full program's only.
    for wanted in ("AutosaveStep()", "GetAutosaveOptions(int*)", "SetAutosaveOptions(unsigned int, int)"):
        if wanted not in readable.values():
            failures.append("%s is not defined by a *_write.cpp object" % wanted)
    for name in ("AutosaveBits", "AutosaveInterval", "AutosaveCountdown"):
        if name not in in_program:
            failures.append("quil.exe has no %s (the name changed?)" % name)
        if name in in_viewer:
            failures.append("quilview.exe has %s" % name)

    # Every row's writer, named from the lister's own symbols.
    run = subprocess.run([emulator, lister], capture_output=True, text=True, timeout=240)
    lines = run.stdout.replace("\r", "").splitlines()
    if run.returncode != 0 or not lines or not lines[0].startswith("ref "):
        failures.append("section_writers failed (exit %d): %s %s" % (run.returncode, run.stdout, run.stderr))
        lines = []
    by_address = {}
    lister_symbols = nm_defined(nm, lister) if lines else {}
    for name, (kind, address) in lister_symbols.items():
        if kind == "T":
            by_address[address] = name
    rows = 0
    if lines:
        delta = int(lines[0].split()[1], 16) - lister_symbols[REFERENCE][1]
        for line in lines[1:]:
            if not line.startswith("row "):
                continue
            section, kind, has_reader, address = line[4:].split("|")
            if not int(has_reader):
                continue  # the password slices: written with the sections around them
            rows += 1
            address = int(address, 16)
            if address == 0:
                failures.append("section %s has no writer in the full program" % section)
                continue
            name = by_address.get(address - delta)
            if name is None:
                failures.append("section %s: no symbol at the writer's address" % section)
            elif name not in writers:
                failures.append("section %s: its writer %s is not a *_write.cpp writer"
                                % (section, demangle(nm, [name])[name]))
            elif name in empty_forms:
                failures.append("section %s is written in its empty form by %s (its family did not "
                                "register its writer)" % (section, readable[name]))
            elif name not in in_program:
                failures.append("section %s: quil.exe does not link its writer %s" % (section, readable[name]))
    if rows == 0:
        failures.append("no section row was listed")

    for f in failures:
        print("FAIL: " + f)
    print("%d writer symbols from %d *_write.cpp objects, %d section writers; %d in quilview.exe"
          % (len(writers), len(writer_objects), rows, len(writers & set(in_viewer))))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
