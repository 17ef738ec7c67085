#!/usr/bin/env python3
"""Runs the fences of check_rooms.sh (check_links.py among them) over small trees made for each case
and checks what they report.

Each tree holds three libraries: game_objects, whose link line names engine_core_util, and
game_online_session, which it does not name; a test program of game/objects; and the stage's
folder with its mode's header. A case adds one file and says whether the check must fail and which
line it must name.
"""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = os.path.dirname(os.path.abspath(__file__))

TREE = {
    "engine/core/util/CMakeLists.txt": "ambrelle_add_library(engine_core_util)\n",
    "engine/core/util/span.h": "#pragma once\n",
    "engine/core/util/span.cpp": "#include \"engine/core/util/span.h\"\n",
    "game/online/session/CMakeLists.txt": "ambrelle_add_library(game_online_session)\n",
    "game/online/session/net_room.h": "#pragma once\n",
    "game/online/session/net_room.cpp": "#include \"net_room.h\"\n",
    "game/objects/CMakeLists.txt": "ambrelle_add_library(game_objects LINKS engine_core_util)\n",
    "game/objects/thing.h": "#pragma once\n",
    "tests/CMakeLists.txt": ("set(test_dirs game/objects)\n"
                             "foreach(dir ${test_dirs})\n"
                             "  add_executable(test_${dir})\n"
                             "endforeach()\n"),
    "tests/support/holder.h": "#pragma once\n#include <game/online/session/net_room.h>\n",
    "tests/support/plain.h": "#pragma once\n#include <vector>\n",
    "game/stage/stage_mode.h": "#pragma once\n",
    "game/stage/stage_book.h": "#pragma once\n",
}
# The simulation's folders, which the trigonometry fence reads.
FOLDERS = ["game/actions", "game/enemies", "game/fighters", "game/shots"]

# (name, file, text, fails, the line the report names and what it says)
LINK_CASES = [
    ("quoted header of a library not linked", "game/objects/a.cpp",
     "#include \"game/online/session/net_room.h\"\n", True,
     "game/objects/a.cpp:1:", "game_online_session"),
    ("angled header of a library not linked", "game/objects/a.cpp",
     "#include <vector>\n#include <game/online/session/net_room.h>\n", True,
     "game/objects/a.cpp:2:", "game_online_session"),
    ("angled header without a space", "game/objects/a.h",
     "#pragma once\n#  include<game/online/session/net_room.h>\n", True,
     "game/objects/a.h:2:", "game_online_session"),
    ("angled headers of the library and its link line", "game/objects/a.cpp",
     "#include <game/objects/thing.h>\n#include <engine/core/util/span.h>\n", False, None, None),
    ("angled system and dependency headers", "game/objects/a.cpp",
     "#include <vector>\n#include <SDL.h>\n#include <gtest/gtest.h>\n", False, None, None),
    ("a test's angled support header reaching a library not linked",
     "tests/game/objects/a_test.cpp",
     "#include <support/holder.h>\n", True, "tests/support/holder.h:2:",
     "game_online_session"),
    ("a test's angled support header of system headers", "tests/game/objects/a_test.cpp",
     "#include <support/plain.h>\n#include <game/objects/thing.h>\n", False, None, None),
]

STAGE_CASES = [
    ("quoted mode header in a stage part", "game/stage/stage_book.cpp",
     "#include \"game/stage/stage_book.h\"\n#include \"game/stage/stage_mode.h\"\n", True,
     "game/stage/stage_book.cpp:2:", None),
    ("angled mode header in a stage part", "game/stage/stage_book.cpp",
     "#include <game/stage/stage_mode.h>\n", True, "game/stage/stage_book.cpp:1:", None),
    ("mode header named from the stage's folder", "game/stage/stage_book.cpp",
     "#include \"stage_mode.h\"\n", True, "game/stage/stage_book.cpp:1:", None),
    ("angled mode header in the mode's own file", "game/stage/stage_mode_step.cpp",
     "#include <game/stage/stage_mode.h>\n#include \"stage_mode.h\"\n", False, None, None),
    ("a stage part through the book", "game/stage/stage_book.cpp",
     "#include <game/stage/stage_book.h>\n", False, None, None),
]

# README.md's Layout over the tree's three rooms, the online one nested below the folder it names.
LAYOUT = ("# T\n\n## Layout\n\n- `engine/core/` - the base:\n  - `util/` - helpers.\n"
          "- `game/objects/` - objects,\n  in two lines.\n- `game/online/` - online play:\n"
          "  - `session/` - the room.\n\n## Next\n\n- `game/none/` - not read.\n")
README_CASES = [
    ("every room in a line or two", "README.md", LAYOUT, False, None, None),
    ("a room left out", "README.md", LAYOUT.replace("- `game/objects/` - objects,\n  in two lines.\n", ""),
     True, "Layout does not name the room game/objects/", None),
    ("an entry of four lines", "README.md", LAYOUT.replace("in two lines.", "in\n  three\n  lines."),
     True, "README.md:7:", "4 lines"),
    ("an entry of a long line", "README.md", LAYOUT.replace("helpers.", "helper " * 41), True,
     "README.md:6:", "43 words"),
]


class CheckRoomsTest(unittest.TestCase):
    def run_cases(self, command, cases):
        for name, path, text, fails, line, says in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                for file, content in list(TREE.items()) + [(path, text)]:
                    full = os.path.join(root, file)
                    os.makedirs(os.path.dirname(full), exist_ok=True)
                    with open(full, "w") as f:
                        f.write(content)
                for folder in FOLDERS:
                    os.makedirs(os.path.join(root, folder), exist_ok=True)
                run = subprocess.run(command + [root], capture_output=True, text=True)
                self.assertEqual(run.returncode, 1 if fails else 0, run.stdout + run.stderr)
                if line:
                    self.assertIn(line, run.stdout)
                if says:
                    self.assertIn(says, run.stdout)

    def test_links(self):
        self.run_cases([sys.executable, os.path.join(SCRIPTS, "check_links.py")], LINK_CASES)

    def test_stage_mode(self):
        self.run_cases([os.path.join(SCRIPTS, "check_rooms.sh")], STAGE_CASES)

    def test_readme_layout(self):
        self.run_cases([sys.executable, os.path.join(SCRIPTS, "check_readme.py")], README_CASES)


if __name__ == "__main__":
    unittest.main()
