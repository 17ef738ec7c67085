/*
 * Plays whole sessions against each other in a Mesh, one session per machine, and checks that the
 * lock step keeps them alike. Many tests start the game, run it past the fill, then pause, stop,
 * leave or part one machine and read the outcome from the sessions' status and lock step. What a
 * machine applied is kept in its applied words and appliedFrames, and expectSameSteps compares
 * machines with each other. Whatever must hold from the first step, such as key sources, traces or
 * an early pause, is set before startGame.
 */
#include "game/online/session/net_lock_step.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "net_session_harness.h"

namespace {
using net_session_test::Mesh;
namespace net = platform::net;

// The first step at which the slot is no longer connected on a machine; -1 when never.
int stepWhenDisconnected(Mesh& mesh, int machine, int slot, int steps) {
    for (int i = 0; i < steps; ++i) {
        mesh.step();
        // The look comes after the step, so 0 means the slot was gone after one step. A slot that
        // was never connected gives 0 too.
        if (!mesh.session(machine).room().slotView().connected[slot]) return i;
    }
    return -1;
}
}  // namespace

// The parameter is the number of machines in the mesh.
class LockStepPeers : public ::testing::TestWithParam<int> {};

TEST_P(LockStepPeers, EveryMachineAppliesTheSameWordsAndTheFillEndsAtFrame22) {
    Mesh mesh(GetParam());
    mesh.startGame();
    mesh.run(400);
    std::vector<int> all;
    for (int i = 0; i < mesh.count(); ++i) {
        all.push_back(i);
        // This has to end the test on failure, because front() below needs at least one applied
        // frame.
        ASSERT_GT(mesh.machine(i).applied.size(), 300u) << "machine " << i;
        EXPECT_EQ(mesh.machine(i).appliedFrames.front(), 22u);
        EXPECT_EQ(mesh.session(i).guard().totalRefusals(), 0u)
            << "honest peers stay under the limit";
        EXPECT_EQ(mesh.session(i).lockStep().firstMismatchFrame(), ~0u);
    }
    mesh.expectSameSteps(all);
}

TEST_P(LockStepPeers, TheOwnInputShowsEightStepsAfterItWasRead) {
    Mesh mesh(GetParam());
    // Each machine's pad word is its frame's number in the button bits, so the applied word
    // names the frame it was read at.
    for (int i = 0; i < mesh.count(); ++i) {
        // Poll 31 gives 30. Thirteen bits hold frame numbers up to 8191, far beyond the 200 steps
        // run here.
        mesh.machine(i).game.keys = [](int, std::uint32_t poll) { return (poll - 1) & 0x1fff; };
    }
    mesh.startGame();
    mesh.run(200);
    for (int i = 0; i < mesh.count(); ++i) {
        const auto& m = mesh.machine(i);
        for (std::size_t k = 0; k < m.applied.size(); ++k) {
            // Only the machine's own slot is compared. The expected number goes through
            // kAssignedKeyBits too, since bits outside that mask must be gone from the applied
            // word: frame 30 has to show 30 & kAssignedKeyBits.
            EXPECT_EQ(m.applied[k][i] & 0x1fffu, m.appliedFrames[k] & 0x1fffu & kAssignedKeyBits)
                << "machine " << i << " applied frame " << m.appliedFrames[k];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LockStep, LockStepPeers, ::testing::Values(2, 4));

TEST(LockStep, LostMessagesUnderSixteenFramesAreRecovered) {
    Mesh mesh(4, net::FaultSettings{.loss = 0.3, .delayMs = 40, .jitterMs = 30, .seed = 11});
    mesh.startGame();
    mesh.run(1500);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(mesh.session(i).status().inGame);
        // The bar is a third of the 1500 steps, since a step that waits for a lost word applies
        // nothing.
        EXPECT_GT(mesh.machine(i).applied.size(), 500u);
    }
    mesh.expectSameSteps({0, 1, 2, 3});
}

TEST(LockStep, ASilentPeerShowsTheBusyIndicatorAtThirtyStallsAndIsDroppedAfter1800) {
    Mesh mesh(4);
    mesh.startGame();
    mesh.run(100);
    mesh.machine(3).paused = true;
    const std::size_t before = mesh.machine(0).applied.size();
    const int dropped = stepWhenDisconnected(mesh, 0, 3, 2500);
    // This also catches -1, the result when the slot was not dropped within the 2500 steps.
    ASSERT_GE(dropped, 1800);
    // The steps are counted from the pause, but the stall count can start later, so the drop may
    // come up to 20 steps past the limit.
    EXPECT_LE(dropped, 1800 + 20);
    const auto& busy = mesh.machine(0).game.busy;
    ASSERT_FALSE(busy.empty());
    EXPECT_TRUE(busy.front().first);
    mesh.run(200);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(mesh.session(i).status().inGame) << i;
        // Stalled steps apply nothing, so over 100 frames more than at the pause show that the
        // three remaining machines play on after the drop.
        EXPECT_GT(mesh.machine(i).applied.size(), before + 100) << i;
    }
    mesh.expectSameSteps({0, 1, 2});
}

TEST(LockStep, StallCountShowsTheIndicatorAtExactlyThirty) {
    Mesh mesh(2);
    mesh.startGame();
    mesh.run(100);
    mesh.machine(1).paused = true;
    // Even if each of these steps stalled, the count would reach only 29, so no indicator may
    // appear yet. The 40 steps after them have to bring it.
    for (int i = 0; i < 29; ++i) mesh.step();
    EXPECT_TRUE(mesh.machine(0).game.busy.empty());
    mesh.run(40);
    ASSERT_FALSE(mesh.machine(0).game.busy.empty());
    EXPECT_TRUE(mesh.machine(0).game.busy.front().first);
}

TEST(LockStep, ASilentPeerInTheFillIsDroppedAfter2400) {
    Mesh mesh(3);
    // The pause comes before startGame, so the peer is already silent in the fill, where the limit
    // is 2400 steps and not the 1800 of running play.
    mesh.machine(2).paused = true;
    mesh.startGame();
    const int dropped = stepWhenDisconnected(mesh, 0, 2, 3000);
    ASSERT_GE(dropped, 2400);
    EXPECT_LE(dropped, 2400 + 20);
}

TEST(LockStep, AStopMarkerStopsEveryPeerAtOneFrame) {
    Mesh mesh(4);
    mesh.startGame();
    mesh.run(150);
    mesh.session(2).setInGame(false, false);
    mesh.run(100);
    // Machine 0's stop frame is the reference: the test asks for agreement between machines, not
    // for a particular frame.
    const std::uint32_t at = mesh.session(0).lockStep().stoppedAtFrame();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(mesh.session(i).status().inGame) << i;
        EXPECT_EQ(mesh.session(i).lockStep().stoppedAtFrame(), at) << i;
        EXPECT_EQ(mesh.session(i).status().errorFlag, 0) << i;
    }
    mesh.expectSameSteps({0, 1, 2, 3});
}

TEST(LockStep, ALeaveReachesAllAtOneFrameAndTheLeaverCountsDown) {
    Mesh mesh(4);
    mesh.startGame();
    mesh.run(150);
    mesh.session(2).requestLocalLeave();
    std::array<int, 4> at{-1, -1, -1, -1};
    for (int step = 0; step < 100; ++step) {
        mesh.step();
        for (int i = 0; i < 4; ++i) {
            // Machines may see the leave on different steps, so the last frame each had applied by
            // then is compared. The test for a negative entry keeps the first sighting.
            if (at[i] < 0 && !mesh.session(i).room().slotView().connected[2]) {
                at[i] = int(mesh.machine(i).appliedFrames.back());
            }
        }
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(at[i], at[0]) << i;
    EXPECT_FALSE(mesh.session(2).status().inGame) << "the leaver stopped after its countdown";
    EXPECT_EQ(mesh.session(2).status().leaveState, 3);
    for (int i : {0, 1, 3}) EXPECT_TRUE(mesh.session(i).status().inGame) << i;
    // The leaver stops before the others, so its record is left out of the comparison.
    mesh.expectSameSteps({0, 1, 3});
}

TEST(LockStep, TheLeaverCountsDownDelayMinusTwoFrames) {
    Mesh mesh(2);
    mesh.startGame();
    mesh.run(100);
    mesh.session(1).requestLocalLeave();
    int countdownSeenAt = -1;
    // The loop ends at the first countdown that is not zero, so the value checked below is the one
    // it starts from, before another step can lower it.
    for (int step = 0; step < 60 && countdownSeenAt < 0; ++step) {
        mesh.step();
        if (mesh.session(1).lockStep().leaveCountdown() != 0) countdownSeenAt = step;
    }
    ASSERT_GE(countdownSeenAt, 0);
    EXPECT_EQ(mesh.session(1).lockStep().leaveCountdown(), NetLockStep::kInputDelay - 2);
}

TEST(LockStep, AHostLeaveEndsPlayForTheGuestsWithError6) {
    Mesh mesh(3);
    mesh.startGame();
    mesh.run(150);
    // Machine 0 is the host. After a guest's leave the others play on, but the host's leave ends
    // the game for both guests.
    mesh.session(0).requestLocalLeave();
    mesh.run(100);
    for (int i : {1, 2}) {
        EXPECT_FALSE(mesh.session(i).status().inGame) << i;
        EXPECT_EQ(mesh.session(i).status().errorKind, 6) << i;
        EXPECT_EQ(mesh.session(i).status().hostLeft, 1) << i;
    }
}

TEST(LockStep, ADroppedPlayerStandsStillFromTheAgreedFrame) {
    Mesh mesh(4);
    mesh.startGame();
    mesh.run(100);
    mesh.machine(3).paused = true;
    // These steps cover the 1800 stalls before the drop and leave enough for over 100 frames
    // without slot 3.
    mesh.run(2000);
    mesh.expectSameSteps({0, 1, 2});
    const auto& m = mesh.machine(0);
    // From some frame on slot 3 holds nothing, on every remaining machine alike.
    std::size_t still = m.applied.size();
    while (still > 0 && m.applied[still - 1][3] == 0) --still;
    // The loop leaves the index where the closing run of zero words begins. With 300 frames and
    // slot 3's last word other than zero at index 149, it is 150, which is below 200 and passes.
    EXPECT_LT(still, m.applied.size() - 100);
}

TEST(LockStep, AHelloBeforeTheHostHearsOfTheEntryIsNotLost) {
    Mesh mesh(3);
    // The delay has to be in place before startGame, because the hellos are already counted when
    // that returns.
    mesh.holdEntriesMs = 50;
    mesh.startGame();
    EXPECT_GE(mesh.machine(0).peer->counts().unlisted, 2u) << "each guest's hello came first";
    mesh.run(300);
    EXPECT_GT(mesh.machine(0).applied.size(), 200u);
    mesh.expectSameSteps({0, 1, 2});
}

TEST(LockStep, PlayerInputDeviceOfflineInTheGameAndWithAnError) {
    Mesh mesh(2);
    NetPlaySessionData& s = mesh.session(0);
    // Kept from the start, because the same port is expected again once the session has an error.
    RInput* port0 = mesh.machine(0).game.portInput(0);
    EXPECT_EQ(s.getPlayerInputDevice(0), port0) << "offline: the slot's own port";
    EXPECT_EQ(s.getPlayerInputDevice(1), nullptr) << "offline: port 1 holds nothing here";
    mesh.startGame();
    // In a game even the own slot reads the lock step's device, not the pad's port.
    EXPECT_EQ(s.getPlayerInputDevice(0), &s.lockStep().device(0));
    EXPECT_EQ(s.getPlayerInputDevice(1), &s.lockStep().device(1));
    EXPECT_EQ(s.getPlayerInputDevice(2), nullptr) << "an absent slot reads no input";
    s.status().setError(NetPlayError::kTimedOut);
    EXPECT_EQ(s.getPlayerInputDevice(0), port0) << "the own slot falls back to port 0";
    EXPECT_EQ(s.getPlayerInputDevice(1), nullptr);
}

TEST(LockStep, OfflineEveryStepRuns) {
    Mesh mesh(1);
    // The game is never started, so there is no peer to wait for and no step may be held back.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(mesh.session(0).advanceFrame(0));
}

TEST(LockStepFrameCheck, APartedWorldIsReportedAtItsFirstFrameAndMarkedEverywhere) {
    Mesh mesh(2);
    mesh.startGame();
    mesh.run(200);
    // Read before the hash changes, so no earlier frame can differ and this is the lower bound for
    // the report.
    const std::uint32_t parted = mesh.session(1).lockStep().frame();
    mesh.machine(1).game.hash ^= 0x5a5a;  // machine 1's world parts here
    mesh.run(100);
    // Each message checks its last frame, and messages go out every other step.
    EXPECT_GE(mesh.session(0).lockStep().firstMismatchFrame(), parted);
    EXPECT_LE(mesh.session(0).lockStep().firstMismatchFrame(), parted + 2);
    EXPECT_EQ(mesh.session(0).lockStep().firstMismatchSlot(), 1);
    EXPECT_EQ(mesh.session(0).status().desyncSeen, 1);
    EXPECT_EQ(mesh.session(1).status().desyncSeen, 1) << "the marker reached the other machine";
    EXPECT_TRUE(mesh.session(0).status().inGame) << "a parted world does not stop the game";
}

// A check of a frame the machine has not stepped yet is held, and compared once it steps it.
TEST(LockStepFrameCheck, AMachineBehindComparesAHeldCheckWhenItStepsThatFrame) {
    Mesh mesh(2);
    mesh.startGame();
    mesh.run(200);
    const std::uint32_t parted = mesh.session(1).lockStep().frame();
    mesh.machine(1).game.hash ^= 0x5a5a;
    mesh.machine(1).paused = true;
    mesh.run(4);  // machine 0 steps ahead and sends the checks of frames machine 1 has not stepped
    mesh.machine(1).paused = false;
    // The waiting checks must be taken before machine 1 steps, so that they concern frames still
    // ahead of it.
    mesh.machine(1).receive();
    // Only machine 1 steps here. Machine 0 sends nothing new, so a mismatch can only come from
    // checks it sent before.
    for (int i = 0; i < 4; ++i) mesh.machine(1).step();
    EXPECT_GE(mesh.session(1).lockStep().firstMismatchFrame(), parted);
    EXPECT_LE(mesh.session(1).lockStep().firstMismatchFrame(), parted + 4);
    EXPECT_EQ(mesh.session(1).lockStep().firstMismatchSlot(), 0);
}

TEST(LockStepFrameCheck, ReleaseBuildsSendACheckValueOnlyWhileLeaving) {
    Mesh mesh(2);
    mesh.startGame();
    NetLockStep& step = mesh.session(0).lockStep();
    step.setCheckEveryFrame(false);
    mesh.run(100);
    std::vector<std::uint32_t> checks;
    // Stands in for the link: it notes each payload's check value and reports the send as done.
    const auto capture = [&checks](const NetInputPayload& p) {
        checks.push_back(p.checkValue);
        return true;
    };
    for (int i = 0; i < 4; ++i) {
        mesh.machine(0).step();
        step.sendLocalInputs(capture);
    }
    // Without this, the loop below would pass on an empty list.
    ASSERT_FALSE(checks.empty());
    for (std::uint32_t c : checks) EXPECT_EQ(c, 0u);
    // Set directly, without a leave request, so that only the choice of check value changes.
    mesh.session(0).status().leaveState = 1;
    checks.clear();
    for (int i = 0; i < 4; ++i) {
        mesh.machine(0).step();
        step.sendLocalInputs(capture);
    }
    ASSERT_FALSE(checks.empty());
    // Only the last value is compared, because randomState() gives the present state and earlier
    // payloads may carry older ones.
    EXPECT_EQ(checks.back(), mesh.machine(0).game.randomState());
}

TEST(LockStepFrameCheck, TheTraceWritesOneLinePerFrameAndMachinesAgree) {
    const std::string dir = ::testing::TempDir();
    Mesh mesh(2);
    for (int i = 0; i < 2; ++i) {
        // The trace has to write its hashes even when the messages carry no check values.
        mesh.session(i).lockStep().setCheckEveryFrame(false);
        mesh.session(i).lockStep().setTrace(
            NetFrameTrace::open(dir + "/net_trace_" + std::to_string(i) + ".txt"));
    }
    mesh.startGame();
    mesh.run(120);
    std::array<std::vector<std::string>, 2> lines;
    for (int i = 0; i < 2; ++i) {
        // The trace is taken off the session before its file is read back.
        mesh.session(i).lockStep().setTrace(nullptr);
        std::FILE* f = std::fopen((dir + "/net_trace_" + std::to_string(i) + ".txt").c_str(), "r");
        ASSERT_NE(f, nullptr);
        // A line is a frame number, a comma, a space, 16 hex digits and a newline. Even a
        // ten-digit frame needs only 30 bytes with the closing zero, so fgets never splits one.
        char line[64];
        while (std::fgets(line, sizeof line, f)) lines[i].push_back(line);
        std::fclose(f);
    }
    ASSERT_GT(lines[0].size(), 100u);
    EXPECT_EQ(lines[0].front(), "0, cbf29ce484222325\n") << "the world's hash before any step";
    // One machine may have written more frames than the other, so only the frames both have are
    // compared.
    const std::size_t shared = std::min(lines[0].size(), lines[1].size());
    for (std::size_t k = 0; k < shared; ++k) EXPECT_EQ(lines[0][k], lines[1][k]) << k;
}
