// The game set-up mode over the netplay helpers of a host and its guests, their scene mailboxes
// set as the session scenes would: entered at status 13 (the ready check), released together at
// status 15.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/online_modes/net_setup_game_mode.h"
#include "support/netplay_machine.h"

namespace {
namespace st = net_status;
using namespace netplay_test;
using Mode = LGameMode_net_setupGame;

// One machine in the room with its own play data, mailbox and mode. The status is set to the ready
// check before the mode starts, as the session scenes would have left it.
struct Player {
    Player(std::uint64_t own, const std::vector<std::uint64_t>& guests, std::uint8_t allies) {
        // A guest starts with another stage than the room's, so a test can tell whether the mode
        // took the stage from the room or from the guest's own choice.
        machine.data.play.chosenStage = own == kHostId ? kCoopStage : kQuestStage;
        machine.data.play.computerAllies = allies;
        machine.joinRoom(own, guests, kCoopStage, allies);
        machine.setStatus(st::kWaitingReady);
        mode.start();
    }
    // One step; true once the mode ended.
    bool step() { return done = done || mode.update() != 0; }

    // Declared before the mode, which is built from its netplay helpers: members are initialised
    // in this order and destroyed in reverse.
    Machine machine;
    Mode mode{machine.netplay};
    bool done = false;
};

// Steps every player until all are done, releasing them all at status 15 in step `release`;
// each player's step of its stage request (-1 none).
std::vector<int> run(std::vector<std::unique_ptr<Player>>& players, int release) {
    std::vector<int> ended(players.size(), -1);
    // Leaves nine steps after the release step for the modes to end; a player still running then
    // keeps -1.
    for (int s = 0; s < release + 10; ++s) {
        for (std::size_t i = 0; i < players.size(); ++i) {
            Player& p = *players[i];
            // Set just before the player's own step, so each machine sees the release in the same
            // step number, whatever its place in the list.
            if (s == release) p.machine.setStatus(st::kPlaying);
            if (!p.done && p.step()) ended[i] = s;
        }
    }
    return ended;
}

class GameSetup : public ::testing::Test {};

// Two steps by hand bring each mode to its wait with the ready request posted. After the release
// at step 40 the modes end at step 42, their third update counting the release step itself.
TEST_F(GameSetup, EveryMachineRequestsTheRoomsStageInTheSameStep) {
    std::vector<std::unique_ptr<Player>> players;
    players.push_back(std::make_unique<Player>(kHostId, std::vector<std::uint64_t>{kGuestId}, 0));
    players.push_back(std::make_unique<Player>(kGuestId, std::vector<std::uint64_t>{kGuestId}, 0));
    for (auto& p : players) {
        p->step();
        p->step();
        EXPECT_EQ(p->mode.state(), Mode::kStateWaitStart);
        EXPECT_EQ(p->machine.mailbox.request(), net_request::kReady);
        EXPECT_TRUE(p->machine.host.busyShown());
    }
    const std::vector<int> ended = run(players, 40);
    EXPECT_EQ(ended[0], 42);
    EXPECT_EQ(ended[1], ended[0]);
    for (auto& p : players) {
        // The guest had chosen kQuestStage, so this shows that the room's stage replaced it.
        EXPECT_EQ(p->machine.host.stages, std::vector<int>{kCoopStage});
        EXPECT_TRUE(p->machine.host.modes.empty());
        EXPECT_EQ(p->machine.data.play.partyCount, 2);
    }
    EXPECT_EQ(players[1]->machine.data.play.playType, kPlayOnlineBonus3) << "from the kind";
}

// Three players are in the room. With allies 0 the party has 3 members, 2 of them remote; with
// allies 1 the fourth slot is filled and counts as remote too, giving 4 and 3.
TEST_F(GameSetup, TheAlliesByteFillsTheFreeSlotsOrLeavesThemEmpty) {
    for (const std::uint8_t allies : {std::uint8_t(0), std::uint8_t(1)}) {
        std::vector<std::unique_ptr<Player>> players;
        const std::vector<std::uint64_t> guests{kGuestId, kThirdId};
        players.push_back(std::make_unique<Player>(kHostId, guests, allies));
        players.push_back(std::make_unique<Player>(kGuestId, guests, allies));
        players.push_back(std::make_unique<Player>(kThirdId, guests, allies));
        run(players, 5);
        for (auto& p : players) {
            const PlayState& play = p->machine.data.play;
            // An ASSERT, because the loop below uses this count to index the party.
            ASSERT_EQ(play.partyCount, allies ? 4 : 3);
            EXPECT_EQ(play.remotePartyCount, allies ? 3 : 2);
            const PlayState& host = players[0]->machine.data.play;
            // Each slot must hold the same character as on the host, since the machines build
            // their parties separately and have to agree on the order.
            for (int i = 0; i < play.partyCount; ++i)
                EXPECT_EQ(play.party[i].charaId, host.party[i].charaId) << i;
        }
    }
}

// Step 0 comes before the ready request, and step 5 falls in the wait, which begins after two
// steps. However the mode fails, it ends with one request for mode 20, a covered screen and no
// stage.
TEST_F(GameSetup, FailuresEndInTheNetworkExit) {
    struct Case {
        const char* what;
        int atStep;  // the status is set before this step
        std::int32_t status;
        bool aborted;  // through abortToNetExit (the cancel sound), else covered
    };
    const Case cases[] = {
        {"an error before the ready", 0, st::kError, true},
        {"an error while waiting", 5, st::kError, true},
        {"the room again while waiting", 5, st::kInRoom, true},
        {"back to the ready check while building", -1, st::kWaitingReady, false},
    };
    for (const Case& c : cases) {
        Player p(kGuestId, {kGuestId}, 0);
        bool done = false;
        for (int s = 0; s < 20 && !done; ++s) {
            if (s == c.atStep) p.machine.setStatus(c.status);
            // For the case with atStep -1: one step at kPlaying takes the mode out of its wait,
            // then the status drops back before the next step. That step's result can be ignored,
            // because Player keeps done and the step below returns it.
            if (c.atStep < 0 && p.mode.state() == Mode::kStateWaitStart) {
                p.machine.setStatus(st::kPlaying);
                p.step();
                p.machine.setStatus(c.status);
            }
            done = p.step();
        }
        EXPECT_TRUE(done) << c.what;
        EXPECT_EQ(p.machine.host.modes, std::vector<int>{20}) << c.what;
        EXPECT_TRUE(p.machine.host.covered) << c.what;
        EXPECT_EQ(p.machine.host.sounds.size(), c.aborted ? 1u : 0u) << c.what;
        EXPECT_TRUE(p.machine.host.stages.empty()) << c.what;
    }
}

// The status stays at the ready check throughout, so only the mode's own count can end the wait.
TEST_F(GameSetup, APeerThatNeverGetsReadyEndsTheWaitAfter3600Steps) {
    Player p(kGuestId, {kGuestId}, 0);
    // Counts only the steps that did not end the mode: two to reach the wait, then
    // kSyncTimeoutSteps within it. The limit of 4000 lies above that sum, so a wait that never
    // ends fails the test instead of hanging it.
    int steps = 0;
    while (!p.step() && steps < 4000) ++steps;
    EXPECT_EQ(steps, 2 + LNetplay::kSyncTimeoutSteps);
    // The test sets no error itself, so this one was recorded by the time-out.
    EXPECT_EQ(p.machine.session.status().errorKind, 3);
    EXPECT_EQ(p.machine.host.modes, std::vector<int>{20});
}
}  // namespace
