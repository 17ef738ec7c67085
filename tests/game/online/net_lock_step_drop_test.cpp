// A player killed in the middle of a game: every remaining machine must stop the killed
// player's slot at the one frame the host names, however late each hears of the loss, so
// their worlds stay alike to the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/online/session/net_drop_message.h"
#include "net_session_harness.h"

namespace {
using net_session_test::Mesh;
namespace net = platform::net;

struct KillCase {
    const char* name;
    int peers;
    int killed;     // the machine killed (never the host, whose loss ends the game)
    int killAt;     // world steps after the start
    bool leaves;    // its lobby membership ends too (else it only falls silent)
    int hearLate;   // the machine that hears of the loss late (-1: none)
    int lateSteps;  // by this many steps
    bool faults;    // lost and late packets
    int after;      // steps run after the kill
};

const KillCase kKills[] = {
    {"InTheFill", 4, 3, 3, true, 1, 20, true, 500},
    {"EarlyHostHearsLate", 4, 2, 40, true, 0, 30, true, 500},
    {"MidGuestHearsLate", 4, 3, 137, true, 2, 50, true, 500},
    {"LateEveryoneAtOnce", 4, 1, 301, true, -1, 0, true, 500},
    {"ThreePeersGuestHearsLate", 3, 2, 200, true, 1, 20, false, 500},
    {"SilentOnlyUnderFaults", 4, 2, 90, false, -1, 0, true, 2400},
};

class LockStepDrop : public ::testing::TestWithParam<KillCase> {};

TEST_P(LockStepDrop, EveryRemainingMachineStopsTheSlotAtOneFrame) {
    const KillCase& c = GetParam();
    Mesh mesh(c.peers, c.faults ? net::FaultSettings{.loss = 0.3,
                                                     .delayMs = 40,
                                                     .jitterMs = 30,
                                                     .seed = std::uint64_t(7 + c.killAt)}
                                : net::FaultSettings{});
    mesh.startGame();
    mesh.run(c.killAt);
    std::vector<std::size_t> appliedAtKill;
    for (int i = 0; i < c.peers; ++i) appliedAtKill.push_back(mesh.machine(i).applied.size());
    if (c.hearLate >= 0) mesh.machine(c.hearLate).forwardChanges = false;
    mesh.machine(c.killed).paused = true;
    if (c.leaves) mesh.machine(c.killed).client->leaveLobby(mesh.lobbyId());
    mesh.run(c.lateSteps);
    if (c.hearLate >= 0) mesh.machine(c.hearLate).forwardChanges = true;
    mesh.run(c.after - c.lateSteps);

    std::vector<int> survivors;
    for (int i = 0; i < c.peers; ++i) {
        if (i != c.killed) survivors.push_back(i);
    }
    for (int i : survivors) {
        NetPlaySessionData& s = mesh.session(i);
        EXPECT_TRUE(s.status().inGame) << "machine " << i;
        EXPECT_EQ(s.status().errorFlag, 0) << "machine " << i;
        EXPECT_FALSE(s.room().slotView().connected[c.killed]) << "machine " << i;
        EXPECT_EQ(s.lockStep().firstMismatchFrame(), ~0u) << "machine " << i;
        EXPECT_EQ(s.guard().totalRefusals(), 0u) << "machine " << i;
        const auto& applied = mesh.machine(i).applied;
        ASSERT_GT(applied.size(), appliedAtKill[std::size_t(i)] + 100) << "machine " << i;
        for (std::size_t k = applied.size() - 50; k < applied.size(); ++k) {
            ASSERT_EQ(applied[k][c.killed], 0u) << "machine " << i << " still reads the slot";
        }
    }
    mesh.expectSameSteps(survivors);
}

INSTANTIATE_TEST_SUITE_P(LockStep, LockStepDrop, ::testing::ValuesIn(kKills),
                         [](const auto& info) { return std::string(info.param.name); });

struct PastNoticeCase {
    const char* name;
    bool silentPad;  // the dropped player pressed nothing since the named frame
    bool keeps;      // the machine keeps playing (else it ends play with error 3)
};

class LockStepDropInThePast : public ::testing::TestWithParam<PastNoticeCase> {};

// A notice naming a frame this machine already stepped is kept only when the slot read as
// standing still there anyway; otherwise this machine's world could no longer follow.
TEST_P(LockStepDropInThePast, IsKeptOnlyWhenTheSlotStoodStillSinceThatFrame) {
    const PastNoticeCase& c = GetParam();
    Mesh mesh(3);
    if (c.silentPad) mesh.machine(2).game.keys = [](int, std::uint32_t) { return 0u; };
    mesh.startGame();
    mesh.run(100);
    NetPlaySessionData& guest = mesh.session(1);
    NetDropNotice notice;
    notice.slot = 2;
    notice.dropFrame = mesh.machine(1).appliedFrames.back() - 20;
    guest.onP2PMessage(net_test::userOf(0), encodeDropMessage(notice));
    EXPECT_EQ(guest.status().inGame != 0, c.keeps);
    EXPECT_EQ(guest.status().errorKind, c.keeps ? 0 : 3);
    EXPECT_EQ(guest.guard().refusals(NetRefusal::kBadDrop, net_test::userOf(0)), c.keeps ? 0u : 1u);
    if (c.keeps) EXPECT_FALSE(guest.room().slotView().connected[2]) << "the slot stands still";
}

const PastNoticeCase kPastNotices[] = {
    {"SilentPadIsKept", true, true},
    {"PressedPadEndsPlay", false, false},
};

INSTANTIATE_TEST_SUITE_P(LockStep, LockStepDropInThePast, ::testing::ValuesIn(kPastNotices),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
