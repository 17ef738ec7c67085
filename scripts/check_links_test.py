#!/usr/bin/env python3
"""Runs check_links.py over small trees made for each case and checks what it reports.

Each tree holds three libraries: game_objects, whose link line names engine_core_util, and
game_online_session, which it does not name; and a test program of game/objects. A case adds one
file and says whether the check must fail and which line it must name.
"""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_links.py")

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
}

# (name, file, text, fails, the line the report names)
CASES = [
    ("quoted header of a library not linked", "game/objects/a.cpp",
     "#include \"game/online/session/net_room.h\"\n", True, "game/objects/a.cpp:1:"),
    ("angled header of a library not linked", "game/objects/a.cpp",
     "#include <vector>\n#include <game/online/session/net_room.h>\n", True, "game/objects/a.cpp:2:"),
    ("angled header without a space", "game/objects/a.h",
     "#pragma once\n#  include<game/online/session/net_room.h>\n", True, "game/objects/a.h:2:"),
    ("angled headers of the library and its link line", "game/objects/a.cpp",
     "#include <game/objects/thing.h>\n#include <engine/core/util/span.h>\n", False, None),
    ("angled system and dependency headers", "game/objects/a.cpp",
     "#include <vector>\n#include <SDL.h>\n#include <gtest/gtest.h>\n", False, None),
    ("a test's angled support header reaching a library not linked", "tests/game/objects/a_test.cpp",
     "#include <support/holder.h>\n", True, "tests/support/holder.h:2:"),
    ("a test's angled support header of system headers", "tests/game/objects/a_test.cpp",
     "#include <support/plain.h>\n#include <game/objects/thing.h>\n", False, None),
]


class CheckLinksTest(unittest.TestCase):
    def test_cases(self):
        for name, path, text, fails, line in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                for file, content in list(TREE.items()) + [(path, text)]:
                    full = os.path.join(root, file)
                    os.makedirs(os.path.dirname(full), exist_ok=True)
                    with open(full, "w") as f:
                        f.write(content)
                run = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
                self.assertEqual(run.returncode, 1 if fails else 0, run.stdout + run.stderr)
                if line:
                    self.assertIn(line, run.stdout)
                    self.assertIn("game_online_session", run.stdout)


if __name__ == "__main__":
    unittest.main()
