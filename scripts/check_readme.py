#!/usr/bin/env python3
"""Checks that README.md's Layout maps every room, each in a line or two.

A room is a folder whose CMakeLists.txt makes a library with ambrelle_add_library. Layout names it
by its path (`game/stage/`), or, for a room nested in a folder that Layout names, by the rest of
its path (`memory/` below `engine/core/`). An entry is a bullet with its continuation lines; one
that runs past two lines or forty words belongs in the room's own README or its headers. Prints each fault and
exits 1 when there is one. With a folder as its argument it checks that tree instead.
"""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
SKIPPED = {"build", "tests", "bench", "fuzz", ".git"}
MOST_LINES = 2
MOST_WORDS = 40


def rooms():
    found = []
    for folder, dirs, files in os.walk(ROOT):
        dirs[:] = sorted(d for d in dirs if not (folder == ROOT and d in SKIPPED) and not d.startswith("."))
        if "CMakeLists.txt" in files and folder != ROOT:
            with open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8") as f:
                if re.search(r"^\s*ambrelle_add_library\(", f.read(), re.M):
                    found.append(os.path.relpath(folder, ROOT).replace(os.sep, "/"))
    return found


def layout_entries(text):
    """The Layout section's bullets as (indent, first line's number, [lines])."""
    lines = text.splitlines()
    try:
        start = lines.index("## Layout")
    except ValueError:
        return None
    entries = []
    for number, line in enumerate(lines[start + 1 :], start + 2):
        if line.startswith("## "):
            break
        bullet = re.match(r"^(\s*)- ", line)
        if bullet:
            entries.append((len(bullet.group(1)), number, [line]))
        elif entries and line.strip():
            entries[-1][2].append(line)
        elif not line.strip() and entries:
            entries.append((None, number, []))
    return [e for e in entries if e[0] is not None]


def main():
    with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
        entries = layout_entries(f.read())
    if entries is None:
        print("README.md: no Layout section")
        return 1
    faults = []
    named = []  # the full folder each entry names
    parents = []  # (indent, folder) of the entries above the current one
    for indent, number, text in entries:
        m = re.match(r"\s*- `([^`]+/)`", text[0])
        if m:
            while parents and parents[-1][0] >= indent:
                parents.pop()
            folder = (parents[-1][1] if parents else "") + m.group(1)
            parents.append((indent, folder))
            named.append(folder.rstrip("/"))
        words = len(" ".join(text).split()) - 1
        if len(text) > MOST_LINES or words > MOST_WORDS:
            faults.append(
                f"README.md:{number}: a Layout entry of {len(text)} lines and {words} words"
                f" (at most {MOST_LINES} and {MOST_WORDS})"
            )
    for room in rooms():
        if room not in named:
            faults.append(f"README.md: Layout does not name the room {room}/")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
