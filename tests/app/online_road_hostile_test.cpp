// A hostile third member in a room of two shipped programs, on a lobby directory the test serves
// on 127.0.0.1. The host creates a co-op room for the three-player quest, the guest joins it from
// the room list, and a quest_peer probe joins as the third member and sends the hostile peer's
// forgeries, room and lock-step messages alike, to both. Each program refuses every kind of
// them (its log names each refusal and the forger), keeps all three in its room, and the host
// kicks the forger. The two ready up, which does not start a room of three, and the host starts
// it from the room menu with the players only: both step one world on the stage. The programs
// step only when the test says (the step gate), so every wait is counted in their own steps.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "game/app/game_mode_table.h"
#include "support/child_processes.h"
#include "support/display_required.h"
#include "support/hostile_messages.h"
#include "support/online_road_walks.h"
#include "support/program_driver.h"
#include "support/program_party.h"

namespace online_road_hostile_test {
using Step = ProgramParty::MenuStep;
using namespace online_road_walks;
constexpr int kAny = ProgramParty::kAnyMode;
constexpr int kHost = 0, kGuest = 1;
// The three-player bonus quest's play type and match size, as its quest type line sets them.
constexpr int kThreePlayerType = 9, kThreePlayers = 3;

// The host: "Create a Lobby" (the third row); the quest types' third line, "3P Bonus Quest";
// the first quest offered, to the entry.
constexpr Step kCreateThreePlayerRoom[] = {{"Down"},
                                           {"Down"},
                                           {"Return", kAny, 1, 60},
                                           {"Down"},
                                           {"Down"},
                                           {"Return", GAMEMODE_SELECT_QUEST, 4},
                                           {"Return", GAMEMODE_NET_INIT, 4}};
// The host's room menu of a room for three opens on its last line, "Back"; the first two lines
// start with and without computer players, the third opens the kick list, which opens on its
// "Back" below the members' names.
constexpr Step kOpenKickList[] = {
    {"s", kAny, 1, 30}, {"Left"}, {"Down"}, {"Down"}, {"Return", kAny, 1, 30}};
constexpr Step kStartPlayersOnly[] = {{"s", kAny, 1, 30}, {"Left"}, {"Down"}, {"Return"}};

// The room's slots in the 1280 x 720 window: the third, where the third member shows.
constexpr int kThirdSlotX0 = 200, kThirdSlotX1 = 800, kThirdSlotY0 = 394, kThirdSlotY1 = 504;
int thirdSlotText(const ProgramPicture& p) {
    return countNear(p, kThirdSlotX0, kThirdSlotX1, kThirdSlotY0, kThirdSlotY1, {255, 255, 255},
                     40);
}

// The lines of a program's log.
std::set<std::string> logLines(const std::filesystem::path& file) {
    std::set<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.insert(line);
    return lines;
}

// What a program logs as it refuses the forgeries a room member sends: once for each reason,
// naming the forger.
std::set<std::string> refusalsOf(const std::string& forger) {
    std::set<std::string> lines;
    for (const hostile_messages::HostileMessage& m : hostile_messages::hostileMessages()) {
        if (!hostile_messages::roomMemberSends(m)) continue;
        lines.insert(m.control ? "peer session: refused a close from a peer that is not the host"
                               : "session: refused a message from " + forger + ": " +
                                     netRefusalName(m.reason));
    }
    return lines;
}

class OnlineRoadHostileMember : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) SKIP_OR_FAIL_WITHOUT_DISPLAY() << "needs a display";
    }
    void TearDown() override {
        if (HasFailure() && probe_) std::cerr << probe_->logs();
    }

    std::string at() {
        return "host in mode " + std::to_string(party_.mode(kHost)) + ", guest in mode " +
               std::to_string(party_.mode(kGuest)) + "; " + party_.error();
    }

    // The probe, the party's third member, with its own profile and data folder, over the
    // host's data root.
    void spawnProbe() {
        const std::filesystem::path folder = party_.member(kHost).folder().parent_path() / "probe";
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        std::filesystem::create_directories(folder / "data", ec);
        std::filesystem::create_directory_symlink(party_.member(kHost).folder() / "fsroot",
                                                  folder / "fsroot", ec);
        ASSERT_FALSE(ec) << ec.message();
        probe_ = std::make_unique<test_support::ChildProcesses>(folder, std::chrono::seconds(2000));
        ASSERT_EQ(
            probe_->spawn(
                AMBRELLE_QUEST_PEER_PATH, {folder.string()},
                {"AMBRELLE_LOBBY=" + party_.lobbyAddress(), "AMBRELLE_PROFILE=2",
                 "AMBRELLE_NET_LOOPBACK_ONLY=1", "XDG_DATA_HOME=" + (folder / "data").string(),
                 "SDL_AUDIODRIVER=dummy", "LANG=en_US.UTF-8", "LC_ALL=", "LC_MESSAGES="}),
            0);
        ASSERT_EQ(probe_->readLine(0).value_or("(ended)"), "started");
        // The test waits for the probe's title only before the probe is to join.
        ASSERT_TRUE(probe_->writeLine(0, "title"));
    }
    // The probe's next line, or "(ended)": a probe that has not answered once wait(answer)
    // gives up is killed.
    template <class Wait>
    std::string nextLine(Wait wait) {
        std::future<std::optional<std::string>> answer =
            std::async(std::launch::async, [this] { return probe_->readLine(0); });
        if (!wait(answer)) probe_->kill(0);
        return answer.get().value_or("(ended)");
    }
    // Tells the probe the line and reads its answer while the party steps, at most `frames`
    // steps: the programs answer the probe only as they step.
    std::string ask(const std::string& line, long frames = 6000) {
        if (!probe_->writeLine(0, line)) return "(not written)";
        return nextLine([&](auto& answer) {
            return party_.stepUntil(frames, [&] {
                return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            });
        });
    }
    // The probe's title: its start-up runs at its own pace, beside the party's steps, and needs
    // none of them.
    std::string probeTitle() {
        return nextLine([](auto& answer) {
            return answer.wait_for(std::chrono::minutes(2)) == std::future_status::ready;
        });
    }

    ProgramParty party_{2};
    std::unique_ptr<test_support::ChildProcesses> probe_;
};

TEST_F(OnlineRoadHostileMember, BothProgramsRefuseItsForgeriesKickItAndPlayOnAlike) {
    ASSERT_TRUE(party_.start()) << party_.error();
    ASSERT_NO_FATAL_FAILURE(spawnProbe());
    ASSERT_TRUE(party_.walk(kHost, kToCoopMatching)) << at();
    ASSERT_TRUE(party_.walk(kGuest, kToCoopMatching)) << at();

    // The host's room for three, the wishes and conditions as they stand.
    ASSERT_TRUE(party_.walk(kHost, kCreateThreePlayerRoom)) << at();
    ASSERT_TRUE(party_.step(100));
    ASSERT_TRUE(party_.tap(kHost, "Return", 60));
    ASSERT_TRUE(party_.tap(kHost, "Return", 60));
    ASSERT_TRUE(party_.stepUntilMode(kHost, kRoom))
        << at() << party_.keepPicture(kHost, "host's entry");

    // The guest: "Join a Lobby", the search as it stands, the host's room from the list.
    const Step join[] = {{"Return", GAMEMODE_NET_INIT, 4}};
    ASSERT_TRUE(party_.walk(kGuest, join)) << at();
    ASSERT_TRUE(party_.step(100));
    ASSERT_TRUE(party_.tap(kGuest, "Return", 60));
    ASSERT_TRUE(party_.stepUntilMode(kGuest, kRoomList))
        << at() << party_.keepPicture(kGuest, "guest's entry");
    ASSERT_TRUE(party_.step(100));
    ASSERT_TRUE(party_.tap(kGuest, "Return", 60));
    ASSERT_TRUE(party_.stepUntilMode(kGuest, kRoom))
        << at() << party_.keepPicture(kGuest, "joining");

    // The probe joins as the third member and shows in both rooms.
    ASSERT_EQ(probeTitle(), "title");
    ASSERT_EQ(ask("join " + std::to_string(kThreePlayerType) + " " + std::to_string(kThreePlayers)),
              "room")
        << at();
    ASSERT_EQ(ask("members 3"), "members 3") << at();
    ASSERT_TRUE(party_.step(100));
    for (int who : {kHost, kGuest})
        EXPECT_GT(thirdSlotText(party_.shown(who)), 1000)
            << party_.keepPicture(who, "room of three");

    // Its forgeries, to both: each program logs every kind of refusal, naming the forger, and
    // keeps its room of three.
    const std::string forged = ask("forge");
    std::istringstream words(forged);
    std::string verb, to, from, forger;
    int kinds = 0, members = 0;
    words >> verb >> kinds >> to >> members >> from >> forger;
    ASSERT_EQ(verb, "forged") << forged;
    EXPECT_EQ(members, 2) << forged;
    const std::set<std::string> wanted = refusalsOf(forger);
    const auto refusedAll = [&](int who) {
        const std::set<std::string> lines = logLines(party_.member(who).folder() / "program.log");
        for (const std::string& line : wanted)
            if (!lines.contains(line)) return false;
        return true;
    };
    EXPECT_TRUE(party_.stepUntil(3000, [&] { return refusedAll(kHost) && refusedAll(kGuest); }))
        << at() << "; host refused all: " << refusedAll(kHost)
        << ", guest refused all: " << refusedAll(kGuest);
    ASSERT_TRUE(party_.step(200));
    for (int who : {kHost, kGuest}) {
        EXPECT_EQ(party_.mode(who), kRoom) << at();
        EXPECT_GT(thirdSlotText(party_.shown(who)), 1000)
            << party_.keepPicture(who, "room after the forgeries");
    }

    // The host kicks the forger (its line, the third, just above "Back"); its slot empties in
    // both rooms.
    ASSERT_TRUE(party_.walk(kHost, kOpenKickList)) << at();
    ASSERT_TRUE(party_.tap(kHost, "Up"));
    ASSERT_TRUE(party_.tap(kHost, "Return", 60));
    ASSERT_TRUE(party_.tap(kHost, "Return", 60));  // the kick's notice
    ASSERT_TRUE(party_.step(200));
    for (int who : {kHost, kGuest})
        EXPECT_LT(thirdSlotText(party_.shown(who)), 200)
            << party_.keepPicture(who, "room after the kick");

    // Both ready: a room of three with two members does not start by itself; the host starts
    // it with the players only, and the set-up starts the stage on both.
    ASSERT_TRUE(party_.tap(kGuest, "Return", 30));
    ASSERT_TRUE(party_.tap(kHost, "Return", 30));
    ASSERT_TRUE(party_.step(300));
    EXPECT_EQ(party_.mode(kHost), kRoom) << at();
    EXPECT_EQ(party_.mode(kGuest), kRoom) << at();
    ASSERT_TRUE(party_.walk(kHost, kStartPlayersOnly)) << at();
    ASSERT_TRUE(party_.stepUntil(3000, [&] {
        return party_.mode(kHost) == GAMEMODE_STAGE && party_.mode(kGuest) == GAMEMODE_STAGE;
    })) << at();
    EXPECT_EQ(party_.member(kHost).progress().stage, party_.member(kGuest).progress().stage);

    // Both step one world on the stage: their traces agree frame for frame. A lock-step frame
    // waits for the other machine's words, so the steps run a few more than the frames asked.
    ASSERT_TRUE(party_.step(900));
    EXPECT_TRUE(party_.stopAll()) << party_.error();
    EXPECT_GT(ProgramParty::sharedFrames(ProgramParty::readTrace(party_.traceFile(kHost)),
                                         ProgramParty::readTrace(party_.traceFile(kGuest))),
              500);
    const std::string unclean = test_support::quitAndReap(*probe_, 1);
    EXPECT_TRUE(unclean.empty()) << unclean;
}
}  // namespace online_road_hostile_test
