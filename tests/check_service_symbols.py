#!/usr/bin/env python3
"""Every service of the service table is in quil.exe, defined where the table says.

tests/services.csv holds one row per service that a part of the program offers the others: the
group that offers it, the name the service lists give it, our name and the source file that
defines ours, and a note. Where the listed service is a static function, a type or an inline
helper, ours is the exported function that owns it and the note says why. For every row the check
finds ours among quil.exe's defined external symbols (code for a function, data for a variable)
and among the symbols of the named file's object.

Usage: check_service_symbols.py <nm> <source dir> <services.csv> <quil.exe> <object> ...
       (objects of the full library; ';'-lists are split)
"""
import csv
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_viewer_symbols import demangle, nm_defined, nm_defined_each  # noqa: E402

GROUPS = ("core", "model", "frame", "graphics", "views", "signals", "elements", "trains")
CODE = set("T")
DATA = set("BDR")


def read_table(path):
    """The rows (line number, group, listed, ours, file, note) of the table; '#' lines are notes."""
    rows = []
    with open(path, newline="", encoding="utf-8") as f:
        lines = [(n, line) for n, line in enumerate(f, 1) if line.strip() and not line.startswith("#")]
    reader = csv.reader(line for _, line in lines)
    for (number, _), fields in zip(lines, reader):
        rows.append((number, fields))
    return rows


def base_name(demangled):
    """'ns::Name(int)' -> 'Name'; a variable's name as it is."""
    if "(" not in demangled:
        return demangled.split("::")[-1]
    return demangled.split("(")[0].split("::")[-1]


def main():
    nm, source_dir, table, program = sys.argv[1:5]
    objects = [o for arg in sys.argv[5:] for o in arg.split(";") if o]
    failures = []

    rows = read_table(table)
    header = rows.pop(0)[1] if rows else []
    if header != ["group", "listed", "ours", "file", "note"]:
        failures.append("the table's header is %r" % header)

    # quil.exe: {base name: set of kinds} of its external definitions
    in_program = nm_defined(nm, program)
    readable = demangle(nm, sorted(in_program))
    program_kinds = {}
    for name, (kind, _) in in_program.items():
        program_kinds.setdefault(base_name(readable[name]), set()).add(kind)

    # the objects by source file (the part of the path after "<target>.dir/", without ".obj")
    by_source = {}
    for o in objects:
        _, sep, rest = o.replace("\\", "/").partition(".dir/")
        if sep and rest.endswith(".obj"):
            by_source[rest[:-4]] = o
        elif sep and rest.endswith(".o"):
            by_source[rest[:-2]] = o
    needed = sorted({fields[3] for _, fields in rows if len(fields) == 5 and fields[3] in by_source})
    defined = nm_defined_each(nm, [by_source[s] for s in needed])
    all_names = sorted({n for names in defined.values() for n in names})
    object_readable = demangle(nm, all_names) if all_names else {}
    bases_of = {o: {base_name(object_readable[n]) for n in names} for o, names in defined.items()}

    listed, found, per_group = set(), 0, {g: 0 for g in GROUPS}
    for number, fields in rows:
        where = "line %d" % number
        if len(fields) != 5:
            failures.append("%s: %d fields, not 5" % (where, len(fields)))
            continue
        group, name, ours, source, _ = fields
        where = "line %d (%s)" % (number, name)
        if group not in GROUPS:
            failures.append("%s: unknown group %r" % (where, group))
        else:
            per_group[group] += 1
        if name in listed:
            failures.append("%s: listed twice" % where)
        listed.add(name)
        kinds = program_kinds.get(ours, set())
        if not kinds & (CODE | DATA):
            failures.append("%s: quil.exe defines no %s" % (where, ours))
            continue
        if not os.path.isfile(os.path.join(source_dir, source)):
            failures.append("%s: no source file %s" % (where, source))
            continue
        obj = by_source.get(source)
        if obj is None:
            failures.append("%s: %s is not compiled into the full library" % (where, source))
            continue
        if ours not in bases_of.get(obj, set()):
            failures.append("%s: %s does not define %s" % (where, source, ours))
            continue
        found += 1
    for group, count in per_group.items():
        if count == 0:
            failures.append("no row of the group %s" % group)

    for f in failures:
        print("FAIL: " + f)
    print("%d services in %d groups, %d found in quil.exe where the table says" % (len(rows), len(GROUPS), found))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
