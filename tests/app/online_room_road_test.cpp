// Rooms of the shipped program as players meet them, beyond the plain road of two: copies of the
// program on one machine over a lobby directory the test serves on 127.0.0.1. The host creates a
// co-op room from the matching menu, picks the quest type and the online quest; the guests find
// the room in the room list and join it; all ready up, and the room starts at once: the set-up
// starts the stage on every machine, where all step one world. Each program writes the world's
// hash for every lock-step frame; the traces must agree. Every program steps only when the test
// says (the step gate), so every wait is counted in the programs' own steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <span>
#include <string>
#include <vector>

#include "game/app/game_mode_table.h"
#include "support/display_required.h"
#include "support/online_road_walks.h"
#include "support/program_driver.h"
#include "support/program_party.h"

namespace online_room_road_test {
using Step = ProgramParty::MenuStep;
constexpr int kStage = GAMEMODE_STAGE;
using namespace online_road_walks;
constexpr int kHost = 0;
// Lock-step frames every machine's trace must hold, and share, on the stage.
constexpr long kStageFrames = 600;
// The quest types' fourth, "4P Bonus Quest": a room for four.
constexpr Step kFourPlayers[] = {{"Down"}, {"Down"}, {"Down"}};

class OnlineRoomRoad : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) SKIP_OR_FAIL_WITHOUT_DISPLAY() << "needs a display";
    }

    std::string at() const { return party_->where(); }
    // Steps until every one of the members reports the mode.
    bool until(std::span<const int> members, int mode, long frames = 3000) {
        return party_->stepUntil(frames, [&] {
            return std::all_of(members.begin(), members.end(),
                               [&](int i) { return party_->mode(i) == mode; });
        });
    }
    // Steps until the host's room shows what `shows` looks for.
    template <class Shows>
    bool untilHostShows(long frames, Shows shows) {
        return party_->stepUntil(frames, [&] { return shows(party_->shown(kHost)); });
    }
    // The members' indices, 0 (the host) first.
    std::vector<int> everyone() const {
        std::vector<int> all(std::size_t(party_->size()));
        std::iota(all.begin(), all.end(), 0);
        return all;
    }

    // Every member to the matching menu, together; the host creates its room (with the quest
    // type steps given), the wishes and conditions as they stand; then the guests, together,
    // search as the dialog stands, find the room in the list and join it.
    void meet(std::span<const Step> questType) {
        const std::vector<int> all = everyone();
        const std::span<const int> guests = std::span<const int>(all).subspan(1);
        ASSERT_TRUE(party_->walkTogether(all, kToCoopMatching)) << at();
        ASSERT_TRUE(party_->walk(kHost, kCreate)) << at();
        ASSERT_TRUE(party_->walk(kHost, questType)) << at();
        ASSERT_TRUE(party_->walk(kHost, kQuestToEntry)) << at();
        ASSERT_TRUE(party_->step(100));
        ASSERT_TRUE(party_->tap(kHost, "Return", 60));  // the wishes
        ASSERT_TRUE(party_->tap(kHost, "Return", 60));  // the room's conditions
        ASSERT_TRUE(until(std::span(&kHost, 1), kRoom)) << at();
        ASSERT_TRUE(party_->walkTogether(guests, kJoin)) << at();
        ASSERT_TRUE(party_->step(100));
        ASSERT_TRUE(party_->walkTogether(guests, kConfirm)) << at();  // the search's conditions
        ASSERT_TRUE(until(guests, kRoomList)) << at();
        ASSERT_TRUE(party_->step(100));
        ASSERT_TRUE(party_->walkTogether(guests, kConfirm)) << at();  // the room on the cursor
        ASSERT_TRUE(until(guests, kRoom)) << at();
        // A guest's room shows while its program still joins the host's game session, and takes
        // no key until it is in: the host's room shows every member once each is in.
        const auto everyoneIn = [&](const ProgramPicture& p) {
            for (int row = 0; row < party_->size(); ++row)
                if (!rowShown(p, row)) return false;
            return true;
        };
        ASSERT_TRUE(untilHostShows(kJoinSteps, everyoneIn))
            << at() << party_->keepPicture(kHost, "host's room");
        ASSERT_TRUE(party_->step(60));
    }

    // The guests ready up, then the host: the full room starts at once, and every machine
    // reaches the same stage and steps one world there for kStageFrames lock-step frames.
    void readyAndPlay() {
        const std::vector<int> all = everyone();
        ASSERT_TRUE(party_->walkTogether(std::span<const int>(all).subspan(1), kConfirm)) << at();
        // Every guest's ready reaches the host's room (its room's own timer would start a room
        // whose readies were lost, and leave it at once).
        const auto guestsReady = [&](const ProgramPicture& p) {
            if (party_->mode(kHost) != kRoom) return true;
            for (int row = 1; row < party_->size(); ++row)
                if (!readyShown(p, row)) return false;
            return true;
        };
        ASSERT_TRUE(untilHostShows(kJoinSteps, guestsReady))
            << at() << party_->keepPicture(kHost, "host's room");
        ASSERT_TRUE(party_->tap(kHost, "Return", 1));
        // At once: well before the full room's own timer (7,200 steps from when it filled)
        // would start it.
        ASSERT_TRUE(party_->stepUntil(3000, [&] { return party_->mode(kHost) != kRoom; })) << at();
        ASSERT_TRUE(until(all, kStage, 6000)) << at();
        const int stage = party_->member(kHost).progress().stage;
        EXPECT_GT(stage, 0);
        for (int i = 1; i < party_->size(); ++i)
            EXPECT_EQ(party_->member(i).progress().stage, stage) << "member " << i;
        // A trace is written out as it fills: a running program's file holds at most the frames
        // it has reached.
        const auto played = [&] {
            for (int i = 0; i < party_->size(); ++i)
                if (long(ProgramParty::readTrace(party_->traceFile(i)).size()) < kStageFrames)
                    return false;
            return true;
        };
        ASSERT_TRUE(party_->stepUntil(30000, played)) << at();
        EXPECT_TRUE(party_->stopAll()) << party_->error();
        const std::vector<TracedFrame> host = ProgramParty::readTrace(party_->traceFile(kHost));
        for (int i = 1; i < party_->size(); ++i)
            EXPECT_GE(
                ProgramParty::sharedFrames(host, ProgramParty::readTrace(party_->traceFile(i))),
                kStageFrames)
                << "member " << i;
    }

    std::unique_ptr<ProgramParty> party_;
};

// Every link loses 30 % of its datagrams and delays each by 40 ± 30 ms: the road from the room
// list to the stage still holds, and the two machines step one world.
class OnlineRoadUnderFaults : public OnlineRoomRoad {};

TEST_F(OnlineRoadUnderFaults, HostAndGuestMeetAndPlayOneWorldOverLossAndJitter) {
    party_ = std::make_unique<ProgramParty>(
        2, ProgramDriver::testFolder(),
        ProgramDriver::Environment{{"AMBRELLE_NET_FAULTS", "loss=0.3,delay=10,jitter=60"}});
    party_->holdAtStart();
    ASSERT_TRUE(party_->start()) << party_->error();
    ASSERT_NO_FATAL_FAILURE(meet({}));
    ASSERT_NO_FATAL_FAILURE(readyAndPlay());
}

// A room of the four-player quest: three guests join, all four ready up, and the game starts at
// once with four players on four machines stepping one world.
class OnlineRoadFourPrograms : public OnlineRoomRoad {};

TEST_F(OnlineRoadFourPrograms, AFullRoomOfFourReadyStartsAtOnceAndAllStepOneWorld) {
    party_ = std::make_unique<ProgramParty>(4);
    party_->holdAtStart();
    ASSERT_TRUE(party_->start()) << party_->error();
    ASSERT_NO_FATAL_FAILURE(meet(kFourPlayers));
    ASSERT_NO_FATAL_FAILURE(readyAndPlay());
}
}  // namespace online_room_road_test
