#!/usr/bin/env python3
"""Runs check_stand_ins.py over small trees made for each case and checks what it reports.

A case writes a few files of a tree (shipped rooms, or the tests' tree) and says whether the check
must fail, and which places and names its report must hold. The table the check reads is its own,
so a case that passes with a stand-in uses one the table lists (LBgTask_gaugeSelf::setRoomInfo).
"""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = os.path.dirname(os.path.abspath(__file__))

HOST = "game/menus/app_menu_host.h"


def host(members):
    """A shipped host class of the given members."""
    return ("#pragma once\n#include \"game/menus/stage_menu_host.h\"\n\n"
            "class LAppMenuHost final : public LStageMenuHost {\npublic:\n" + members +
            "\nprivate:\n    int role_ = 0;\n};\n")


# (name, {file: text}, fails, what the report must name)
CASES = [
    ("a planted constant room role in a shipped host",
     {HOST: host("    int roomRole() const override { return 0; }")}, True,
     ["game/menus/app_menu_host.h:6: LAppMenuHost::roomRole"]),
    ("the same in the tests' tree",
     {"tests/game/menus/app_menu_host.h": host("    int roomRole() const override { return 0; }")},
     False, []),
    ("a stand-in the table lists",
     {"game/hud/hud_gauges.h": "class LBgTask_gaugeSelf : public LBgTask {\npublic:\n"
      "    void setRoomInfo(bool, int, int, bool) override {}  // no room line\n};\n"}, False, []),
    ("a listed stand-in that now does something",
     {"game/hud/hud_gauges.h": "class LBgTask_gaugeSelf : public LBgTask {\npublic:\n"
      "    void setRoomInfo(bool show, int, int, bool) override { shown_ = show; }\n"
      "    bool shown_ = false;\n};\n"}, True,
     ["LBgTask_gaugeSelf::setRoomInfo is listed but no longer a stand-in"]),
    ("answers read from the program",
     {HOST: host("    int roomRole() const override { return role_; }\n"
                 "    int netErrorStatus() const override { return app_.netErrorStatus(); }\n"
                 "    bool hostMayLeave() const override { return LRole(role_) == LRole::Host; }\n"
                 "    int matchingKind() const override { return kKinds[role_]; }\n"
                 "    LStageMenuHost* self() override { return this; }\n"
                 "    int playType() const override;\n"
                 "    bool leaveNetGame() override {\n        leaving_ = true;\n        return true;\n"
                 "    }"),
      "game/menus/app_menu_host.cpp": "#include \"game/menus/app_menu_host.h\"\n\n"
                                      "int LAppMenuHost::playType() const {\n"
                                      "    return app_.playState().playType;\n}\n"}, False, []),
    ("a constant over several lines",
     {HOST: host("    // Whether the host may leave: not before the game ends { here }.\n"
                 "    bool hostMayLeave() const override\n    {\n        return false;\n    }")},
     True, ["game/menus/app_menu_host.h:7: LAppMenuHost::hostMayLeave"]),
    ("a constant defined outside the class",
     {HOST: host("    int roomRole() const override;"),
      "game/menus/app_menu_host.cpp": "#include \"game/menus/app_menu_host.h\"\n\n"
                                      "namespace {\nint unrelated() { return 0; }\n}  // namespace\n\n"
                                      "int LAppMenuHost::roomRole() const {\n"
                                      "    return LRoomRole::None;\n}\n"},
     True, ["game/menus/app_menu_host.cpp:7: LAppMenuHost::roomRole"]),
    ("empty bodies and constants of every form",
     {HOST: host("    void clearQuestResults() override {\n        // nothing kept yet\n    }\n"
                 "    void setLeaveWait(int frames) override { (void)frames; }\n"
                 "    LHudMember member(int) const override { return LHudMember{0, u\"}\"}; }\n"
                 "    RRef<LRaniSource> rani(int) const override { return nullptr; }\n"
                 "    std::optional<int> wish() const override { return std::nullopt; }\n"
                 "    float limit() const override { return std::numeric_limits<float>::max(); }\n"
                 "    int kind() const override { return static_cast<int>(net::kKindNone); }\n"
                 "    std::array<int, 4> wishes() const override final { return {}; }\n"
                 "    int roomRole(LRoomQuery query = {}) const override { return -1; }"),
      "platform/backend.cpp": "namespace platform {\nnamespace {\nclass SdlBackend final : "
                              "public Backend {\npublic:\n    void start() override {\n"
                              "        struct Local : Task {\n"
                              "            bool ready() const override { return true; }\n"
                              "        };\n        run_ = true;\n    }\n};\n}  // namespace\n}\n"},
     True, ["app_menu_host.h:6: LAppMenuHost::clearQuestResults", "LAppMenuHost::setLeaveWait",
            "LAppMenuHost::member", "LAppMenuHost::rani", "LAppMenuHost::wish",
            "LAppMenuHost::limit", "LAppMenuHost::kind", "LAppMenuHost::wishes",
            "LAppMenuHost::roomRole",
            "platform/backend.cpp:7: Local::ready"]),
]


class CheckStandInsTest(unittest.TestCase):
    def test_cases(self):
        for name, files, fails, names in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                for file, content in files.items():
                    full = os.path.join(root, file)
                    os.makedirs(os.path.dirname(full), exist_ok=True)
                    with open(full, "w") as f:
                        f.write(content)
                run = subprocess.run([sys.executable, os.path.join(SCRIPTS, "check_stand_ins.py"), root],
                                     capture_output=True, text=True)
                self.assertEqual(run.returncode, 1 if fails else 0, run.stdout + run.stderr)
                for says in names:
                    self.assertIn(says, run.stdout)


if __name__ == "__main__":
    unittest.main()
