// Online games between whole programs in processes of their own (the quest_peer probe: the
// program's entry, modes and netplay wiring over the sample data root the build's test runs share,
// on the test's X display), on 127.0.0.1 with a lobby directory this test serves. The probes enter
// online play through the netplay helpers' mailbox and mode requests, play with scripted pads and
// write every queued lock-step frame's world hash (AMBRELLE_NET_TRACE); the test compares them.
// Every probe is told to quit at the end and reaped; a killed one is reaped by the kill. The
// directory-loss suite serves its directory from an ambrelle-lobby process of its own, to kill it
// mid-game; the stall suite holds probes with SIGSTOP for seconds and lets them go on.
#include "game/app/game_mode_table.h"
#include "game/events/event_sample_sequences.h"
#include "game/online/scenes/net_scene_status.h"
#include "game/save/play_state.h"
#include "platform/lobby_socket.h"
#include "support/probe_processes_fixture.h"
#include "support/program_driver.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {
namespace fs = std::filesystem;

// The online co-op quest of kind 7, for the play type of two players.
constexpr int kCoopStage = kQuestOnlineCoopFirst;
constexpr int kCoopPlayType = 7;

// The running suite's own folder: each suite writes its sample root there.
fs::path suiteFolder() {
    const char* base = std::getenv("AMBRELLE_TEST_TMP");
    const ::testing::TestSuite* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
    return fs::path(base && *base ? base : "/tmp") / (suite ? suite->name() : "online_quest");
}

// The trace's lines ("frame, hash"), in order.
std::vector<std::string> readTrace(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The numbers of a list "1,2,3".
std::vector<int> numbersOf(std::string list) {
    std::replace(list.begin(), list.end(), ',', ' ');
    std::istringstream in(list);
    std::vector<int> out;
    for (int n = 0; in >> n;) out.push_back(n);
    return out;
}

// The statuses of an answer "over 2,4,9,..." or "failed ...", as numbers.
std::vector<int> statusesOf(const std::string& answer) {
    std::istringstream words(answer);
    std::string verb, list;
    words >> verb >> list;
    return numbersOf(list);
}

// A probe's account of its last versus game: "versus O P slot S order T,.. modes M,..".
struct VersusEnd {
    std::string answer;
    int outcome = -1, place = -1, slot = -1;
    std::vector<int> order, modes;
};

VersusEnd versusEndOf(const std::string& answer) {
    VersusEnd end;
    end.answer = answer;
    std::istringstream words(answer);
    std::string verb, slot, order, modes, teams, modeList;
    words >> verb >> end.outcome >> end.place >> slot >> end.slot >> order >> teams >> modes >>
        modeList;
    end.order = numbersOf(teams);
    end.modes = numbersOf(modeList);
    return end;
}

// Whether wanted appears in seen in order (others may lie between).
bool inOrder(const std::vector<int>& seen, const std::vector<int>& wanted) {
    auto at = seen.begin();
    for (const int s : wanted) {
        at = std::find(at, seen.end(), s);
        if (at == seen.end()) return false;
        ++at;
    }
    return true;
}
}  // namespace

class OnlineQuestProcesses : public test_support::ProbeProcessesFixture {
protected:
    static constexpr std::chrono::seconds kBound{900};

    static void SetUpTestSuite() {
        std::error_code ec;
        fs::remove_all(suiteFolder(), ec);
        fs::create_directories(suiteFolder(), ec);
        std::string error;
        const fs::path root = ProgramDriver::sharedDataRoot(suiteFolder(), error);
        ASSERT_FALSE(root.empty()) << error;
        fs::create_directory_symlink(root, suiteFolder() / "fsroot", ec);
        ASSERT_FALSE(ec) << "cannot link the sample root: " << ec.message();
    }

    static fs::path testFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return suiteFolder() / info->name();
    }

    void SetUp() override {
        ASSERT_TRUE(fs::exists(suiteFolder() / "fsroot")) << "no data root";
        std::error_code ec;
        fs::remove_all(testFolder(), ec);
        fs::create_directories(testFolder(), ec);
        ASSERT_NO_FATAL_FAILURE(startProbes(kBound));
    }

    // The first batch logs in the test's folder, each later one in a run folder of its own.
    fs::path childLogFolder() override {
        return children_ ? testFolder() / ("run-" + std::to_string(++run_)) : testFolder();
    }

    fs::path traceFile(int i) const {
        return testFolder() / ("trace-" + std::to_string(run_) + "-" + std::to_string(i));
    }

    // A probe as player i (its own profile and saves), with more environment settings.
    void spawn(int i, std::vector<std::string> environment = {}) {
        const fs::path data = testFolder() / ("data-" + std::to_string(i));
        fs::create_directories(data);
        environment.insert(
            environment.end(),
            {"AMBRELLE_LOBBY=127.0.0.1:" + std::to_string(lobbyPort()),
             "AMBRELLE_PROFILE=" + std::to_string(1 + i), "AMBRELLE_NET_LOOPBACK_ONLY=1",
             "AMBRELLE_NET_TRACE=" + traceFile(i).string(), "XDG_DATA_HOME=" + data.string(),
             "SDL_AUDIODRIVER=dummy", "LANG=en_US.UTF-8", "LC_ALL=", "LC_MESSAGES="});
        ASSERT_EQ(children_->spawn(AMBRELLE_QUEST_PEER_PATH, {suiteFolder().string()}, environment),
                  count_);
        ++count_;
        ASSERT_EQ(answer(i), "started");
    }

    // The directory's port the probes are given: the one this process serves unless told.
    virtual std::uint16_t lobbyPort() const { return server_->port(); }

    std::string answer(int i) { return children_->readLine(i).value_or("(ended)"); }
    void expect(int i, const std::string& line, const std::string& expected) {
        ASSERT_TRUE(children_->writeLine(i, line));
        ASSERT_EQ(answer(i), expected) << "probe " << i << " after \"" << line << "\"";
    }

    // Probes 0..count-1 in one room of the stage for matchSize players, probe 0 hosting; the
    // game started. With faults, each probe's links drop and delay packets so (its own seed).
    void meet(int count, int stage, int playType, int matchSize = 2,
              const std::string& faults = {}) {
        const std::string size = std::to_string(matchSize);
        for (int i = 0; i < count; ++i) {
            std::vector<std::string> environment;
            if (!faults.empty())
                environment.push_back("AMBRELLE_NET_FAULTS=" + faults +
                                      ",seed=" + std::to_string(i + 1));
            ASSERT_NO_FATAL_FAILURE(spawn(i, environment));
        }
        expect(0, "host " + std::to_string(stage) + " " + std::to_string(playType) + " " + size,
               "room");
        for (int i = 1; i < count; ++i) {
            expect(i, "join " + std::to_string(playType) + " " + size, "room");
            expect(0, "members " + std::to_string(i + 1), "members " + std::to_string(i + 1));
        }
        ASSERT_TRUE(children_->writeLine(0, "start"));
    }

    // A probe's command that answers once the game is under way there, and its answer.
    struct Cue {
        std::string command, answer;
    };

    // Two probes meet for the stage (the co-op quest unless told) and play it; once both are
    // under way (on the stage, status 16, unless told), probe `killed` is killed.
    void killDuringTheGame(int killed, int stage = kCoopStage, int playType = kCoopPlayType,
                           const Cue& underWay = {"wait 16", "status 16"}) {
        ASSERT_NO_FATAL_FAILURE(meet(2, stage, playType));
        for (int i = 0; i < 2; ++i) children_->writeLine(i, "play");
        for (int i = 0; i < 2; ++i) expect(i, underWay.command, underWay.answer);
        children_->kill(killed);
    }

    // Plays the game on every probe; their answers.
    std::vector<std::string> playAll(int count) {
        for (int i = 0; i < count; ++i) children_->writeLine(i, "play");
        std::vector<std::string> answers;
        for (int i = 0; i < count; ++i) answers.push_back(answer(i));
        return answers;
    }

    // Every probe played the game from the room to the service menu and built the same party of
    // partySize entries.
    void expectWholeGames(const std::vector<std::string>& answers, int partySize = 2) {
        for (std::size_t i = 0; i < answers.size(); ++i) {
            ASSERT_TRUE(answers[i].starts_with("over ")) << "probe " << i << ": " << answers[i];
            EXPECT_TRUE(inOrder(statusesOf(answers[i]), {11, 13, 14, 15, 16, 17, 18, 19, 20, 2}))
                << "probe " << i << ": " << answers[i];
        }
        ASSERT_TRUE(children_->writeLine(0, "party"));
        const std::string party = answer(0);
        EXPECT_TRUE(party.starts_with("party " + std::to_string(partySize) + " ")) << party;
        for (int i = 1; i < int(answers.size()); ++i) expect(i, "party", party);
        // Every machine ran the lock-step game for as many frames as the stage lasted, and
        // stepped one world: the same hash at every frame.
        const std::vector<std::string> first = readTrace(traceFile(0));
        EXPECT_GT(first.size(), 600u);
        for (int i = 1; i < int(answers.size()); ++i) {
            const std::vector<std::string> trace = readTrace(traceFile(i));
            const auto differ =
                std::mismatch(first.begin(), first.end(), trace.begin(), trace.end());
            EXPECT_TRUE(differ.first == first.end() && differ.second == trace.end())
                << "probe " << i << " differs at line " << (differ.first - first.begin()) << " of "
                << first.size() << " and " << trace.size();
        }
    }

    int run_ = 0;
};

// The games fall in suites of a few minutes each, so that a run can play them beside each other:
// whole quests, a quest under loss and jitter, players lost during a game, and free versus.
using OnlineQuestJitterProcesses = OnlineQuestProcesses;
using OnlineLostPeerProcesses = OnlineQuestProcesses;
using OnlineVersusProcesses = OnlineQuestProcesses;

TEST_F(OnlineQuestProcesses, TwoPlayTheCoopQuestFromTheRoomToTheServiceMenu) {
    ASSERT_NO_FATAL_FAILURE(meet(2, kCoopStage, kCoopPlayType));
    expectWholeGames(playAll(2));
}

// A guest told to join while its program still starts up (before the title, while the start-up
// makes its new save data) joins once it gets there, as a player would: the join is not lost to
// the start-up's fresh play state, which would leave the guest at the service menu for good.
TEST_F(OnlineQuestProcesses, AGuestToldToJoinDuringItsStartUpJoinsTheRoom) {
    ASSERT_NO_FATAL_FAILURE(spawn(0));
    ASSERT_NO_FATAL_FAILURE(spawn(1));
    ASSERT_TRUE(children_->writeLine(1, "join " + std::to_string(kCoopPlayType) + " 2"));
    ASSERT_NO_FATAL_FAILURE(
        expect(0, "host " + std::to_string(kCoopStage) + " " + std::to_string(kCoopPlayType) + " 2",
               "room"));
    ASSERT_EQ(answer(1), "room");
    ASSERT_NO_FATAL_FAILURE(expect(0, "members 2", "members 2"));
}

// A killed host ends online play for its guest with error 6 (its host left), and the guest leaves
// through the session exit and the network exit mode, its session kept for the next entry.
TEST_F(OnlineLostPeerProcesses, AKilledHostEndsOnlinePlayForTheGuestWithErrorSix) {
    ASSERT_NO_FATAL_FAILURE(killDuringTheGame(0));
    const std::string guest = answer(1);
    EXPECT_TRUE(guest.starts_with("failed ")) << guest;
    EXPECT_NE(guest.find(" error 6 "), std::string::npos) << guest;
    // The error scene hands on to the session exit: leaving (19), then out of the lobby (20).
    EXPECT_TRUE(inOrder(statusesOf(guest), {16, 30, 19, 20})) << guest;
    // With a play type left, the network exit keeps the session for the next entry, which goes
    // back to the service menu on it without logging in again.
    EXPECT_TRUE(guest.ends_with(" exited active")) << guest;
    ASSERT_TRUE(children_->writeLine(1, "again"));
    const std::string again = answer(1);
    ASSERT_TRUE(again.starts_with("service ")) << again;
    const std::vector<int> entry = statusesOf(again);
    EXPECT_TRUE(inOrder(entry, {net_status::kLeftLobby, net_status::kServiceMenu})) << again;
    EXPECT_EQ(std::count(entry.begin(), entry.end(), net_status::kLoggingIn), 0) << again;
}

// The four-player quest with two players: the host's byte fills the two free slots with computer
// allies drawn from its random values, and both machines step one world with them to the end.
TEST_F(OnlineQuestProcesses, TwoPlayersAndTwoComputerAlliesPlayTheFourPlayerQuest) {
    ASSERT_NO_FATAL_FAILURE(meet(2, kQuestOnlineCoop[2], kPlayOnlineBonus4, 4));
    expectWholeGames(playAll(2), 4);
}

// The two-player quest while every link loses 30 % of its datagrams and delays each by 40 ± 30 ms:
// the lock-step waits for what is late and resends what is lost, so the machines still step one
// world from the room to the service menu.
TEST_F(OnlineQuestJitterProcesses, TwoPlayTheCoopQuestUnderLossAndJitter) {
    ASSERT_NO_FATAL_FAILURE(meet(2, kCoopStage, kCoopPlayType, 2, "loss=0.3,delay=10,jitter=60"));
    expectWholeGames(playAll(2));
}

// A guest killed during the quest is dropped (its link stalls or the directory reports it gone),
// and the host plays the quest on alone to its end and back to the service menu.
TEST_F(OnlineLostPeerProcesses, AKilledGuestIsDroppedAndTheHostPlaysTheQuestToItsEnd) {
    ASSERT_NO_FATAL_FAILURE(killDuringTheGame(1));
    const std::string host = answer(0);
    ASSERT_TRUE(host.starts_with("over ")) << host;
    EXPECT_TRUE(inOrder(statusesOf(host), {16, 17, 18, 19, 20, 2})) << host;
}

// Four players fight free versus on the arena to its end: every machine steps one world, ranks
// the teams in the same order of defeat and records its own end of that one game (the last one
// standing won, every other lost at its place in the order; or a draw for all), and the stage
// leaves through the network exit (no quest result) to the service menu.
TEST_F(OnlineVersusProcesses, FourPlayFreeVersusOnTheArenaToItsEnd) {
    ASSERT_NO_FATAL_FAILURE(meet(4, kQuestVersusArena, kPlayVersusFree, 4));
    expectWholeGames(playAll(4), 4);
    std::vector<VersusEnd> ends;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(children_->writeLine(i, "versus"));
        ends.push_back(versusEndOf(answer(i)));
    }
    const bool draw = ends[0].outcome == kVersusNoWinner;
    for (const VersusEnd& end : ends) {
        SCOPED_TRACE(end.answer);
        EXPECT_EQ(end.order, ends[0].order);
        const std::vector<int>& modes = end.modes;
        EXPECT_TRUE(inOrder(modes, {GAMEMODE_NET_SETUP_GAME, GAMEMODE_STAGE, GAMEMODE_NET_EXIT}));
        EXPECT_EQ(std::count(modes.begin(), modes.end(), GAMEMODE_QUEST_RESULT), 0);
        if (draw) {
            EXPECT_EQ(end.outcome, kVersusNoWinner);
            continue;
        }
        // Three defeated in turn (the winner may follow them): the place of each loser is its
        // index in that order, and the one not among them won.
        const std::vector<int>& order = end.order;
        ASSERT_GE(order.size(), 3u);
        const std::set<int> defeated(order.begin(), order.begin() + 3);
        ASSERT_EQ(defeated.size(), 3u);
        ASSERT_TRUE(*defeated.begin() >= 0 && *defeated.rbegin() <= 3);
        const long place = std::find(order.begin(), order.begin() + 3, end.slot) - order.begin();
        EXPECT_EQ(end.outcome, place == 3 ? kVersusWon : kVersusLost);
        EXPECT_EQ(end.place, place);
    }
}

// A guest killed in the fight of a free versus game of two: once its departure reaches the host
// (the directory reports it gone, or its link stalls and is dropped), the host's stage breaks the
// game off and ends online play through the network exit mode. Neither a win, a loss nor a draw
// is recorded, the round is never ended (no sync point 3, no status 17) and the host's own
// session holds (no error), back at the service menu.
TEST_F(OnlineVersusProcesses, AKilledVersusOpponentBreaksTheGameOffForTheOther) {
    ASSERT_NO_FATAL_FAILURE(
        killDuringTheGame(1, kQuestVersusArena, kPlayVersusFree, {"fighting", "fighting"}));
    const std::string host = answer(0);
    ASSERT_TRUE(host.starts_with("over ")) << host;
    const std::vector<int> statuses = statusesOf(host);
    EXPECT_TRUE(inOrder(statuses, {16, 19, 20, 2})) << host;
    for (const int absent : {net_status::kRoundOver, net_status::kError})
        EXPECT_EQ(std::count(statuses.begin(), statuses.end(), absent), 0) << host;
    ASSERT_TRUE(children_->writeLine(0, "versus"));
    const VersusEnd end = versusEndOf(answer(0));
    SCOPED_TRACE(end.answer);
    EXPECT_EQ(end.outcome, -1);
    EXPECT_EQ(end.place, -1);
    EXPECT_TRUE(inOrder(end.modes, {GAMEMODE_NET_SETUP_GAME, GAMEMODE_STAGE, GAMEMODE_NET_EXIT}));
    for (const int absent : {GAMEMODE_QUEST_RESULT, GAMEMODE_NET_RANK_VERSUS_RESULT})
        EXPECT_EQ(std::count(end.modes.begin(), end.modes.end(), absent), 0);
}

// The players' directory in an ambrelle-lobby process of its own, killed with SIGKILL once every
// machine plays on the stage. The directory only brought the players together: the game goes on
// over the peers' own links to the quest's end, each machine stepping the same world.
class DirectoryLossProcesses : public OnlineQuestProcesses {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OnlineQuestProcesses::SetUp());
        lobbyProcess_ =
            std::make_unique<test_support::ChildProcesses>(testFolder() / "directory", kBound);
        // A free port may be taken before the directory binds it: then another.
        for (int attempt = 0; attempt < 5 && port_ == 0; ++attempt) {
            const int fd = platform::lobby::listenTcp({platform::lobby::kLoopback, 0});
            const std::uint16_t port = platform::lobby::boundPort(fd);
            platform::lobby::closeSocket(fd);
            child_ = lobbyProcess_->spawn(AMBRELLE_LOBBY_PATH,
                                          {"--listen", "127.0.0.1:" + std::to_string(port)});
            ASSERT_GE(child_, 0);
            if (lobbyProcess_->readLine(child_).value_or("").find("listening") != std::string::npos)
                port_ = port;
        }
        ASSERT_NE(port_, 0) << lobbyProcess_->logs();
    }

    void TearDown() override {
        if (HasFailure() && lobbyProcess_) std::cerr << lobbyProcess_->logs();
        OnlineQuestProcesses::TearDown();
        lobbyProcess_.reset();
    }

    std::uint16_t lobbyPort() const override { return port_; }

    // Every probe of the room plays; once each is on the stage after its first sync point
    // (status 16), the directory is killed. The probes' answers at the game's end.
    std::vector<std::string> killTheDirectoryDuringTheGame(int count) {
        for (int i = 0; i < count; ++i) children_->writeLine(i, "play");
        for (int i = 0; i < count; ++i) {
            EXPECT_TRUE(children_->writeLine(i, "wait 16"));
            EXPECT_EQ(answer(i), "status 16") << "probe " << i;
        }
        lobbyProcess_->kill(child_);
        EXPECT_TRUE(lobbyProcess_->killed(child_));
        std::vector<std::string> answers;
        for (int i = 0; i < count; ++i) answers.push_back(answer(i));
        return answers;
    }

    std::unique_ptr<test_support::ChildProcesses> lobbyProcess_;
    int child_ = -1;
    std::uint16_t port_ = 0;
};

// After the quest, the host creates a lobby again and the guest searches for one, each through
// the network entry's dialogs as a player does: with the directory gone neither can, and each
// screen says why once online play has ended.
TEST_F(DirectoryLossProcesses, TwoPlayTheCoopQuestToItsEndAfterTheDirectoryIsKilled) {
    ASSERT_NO_FATAL_FAILURE(meet(2, kCoopStage, kCoopPlayType));
    expectWholeGames(killTheDirectoryDuringTheGame(2));
    for (int i = 0; i < 2; ++i)
        expect(i, "entry", "message The lobby directory cannot be reached.");
}

TEST_F(DirectoryLossProcesses, FourPlayTheFourPlayerQuestToItsEndAfterTheDirectoryIsKilled) {
    ASSERT_NO_FATAL_FAILURE(meet(4, kQuestOnlineCoop[2], kPlayOnlineBonus4, 4));
    expectWholeGames(killTheDirectoryDuringTheGame(4), 4);
}

// Probes held mid-quest (SIGSTOP, then SIGCONT) as a loaded machine, a swap or a gap in the
// network holds one, for less than the lock-step's wait of 1,800 stalled steps. The directory
// drops the held probe's silent client meanwhile: it only brought the players together, and the
// game goes on over the peers' own links. Every machine steps again within two seconds of the
// resume, the busy indicator goes, and all play the quest to its end stepping the same world.
class StallResume : public OnlineQuestProcesses {
protected:
    struct Stop {
        int probe;
        int seconds;
    };

    // Every probe of the room plays; once each is on the stage after its first sync point, the
    // stops hold their probes in turn. After each, every probe steps again and calms down before
    // the next. The probes' answers at the game's end.
    std::vector<std::string> playThroughStops(int count, const std::vector<Stop>& stops) {
        for (int i = 0; i < count; ++i) children_->writeLine(i, "play");
        for (int i = 0; i < count; ++i) {
            EXPECT_TRUE(children_->writeLine(i, "wait 16"));
            EXPECT_EQ(answer(i), "status 16") << "probe " << i;
        }
        for (const Stop& stop : stops) {
            SCOPED_TRACE(testing::Message()
                         << "probe " << stop.probe << " stopped for " << stop.seconds << " s");
            const pid_t group = children_->processGroup(stop.probe);
            ::kill(-group, SIGSTOP);
            std::this_thread::sleep_for(std::chrono::seconds(stop.seconds));
            ::kill(-group, SIGCONT);
            const auto resumed = std::chrono::steady_clock::now();
            for (int i = 0; i < count; ++i) children_->writeLine(i, "stepping");
            for (int i = 0; i < count; ++i) EXPECT_EQ(answer(i), "stepping") << "probe " << i;
            const auto stepped = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - resumed);
            EXPECT_LT(stepped, std::chrono::seconds(2)) << stepped.count() << " ms to step again";
            // The report keeps each stop's time to step again.
            RecordProperty("probe" + std::to_string(stop.probe) + "Stop" +
                               std::to_string(stop.seconds) + "sSteppedAgainMs",
                           int(stepped.count()));
            for (int i = 0; i < count; ++i) children_->writeLine(i, "calm");
            for (int i = 0; i < count; ++i) EXPECT_EQ(answer(i), "calm") << "probe " << i;
        }
        std::vector<std::string> answers;
        for (int i = 0; i < count; ++i) answers.push_back(answer(i));
        return answers;
    }
};

TEST_F(StallResume, TwoPlayTheCoopQuestToItsEndThroughStopsOfTheGuestAndTheHost) {
    ASSERT_NO_FATAL_FAILURE(meet(2, kCoopStage, kCoopPlayType));
    expectWholeGames(playThroughStops(2, {{1, 2}, {0, 6}, {1, 12}, {0, 25}}));
}

// The four-player case is a suite of its own, so that the run can give it the other lane of the
// online suites than the two-player one's.
class StallResumeFourPrograms : public StallResume {};

TEST_F(StallResumeFourPrograms, FourPlayTheFourPlayerQuestToItsEndThroughAStopOfAGuest) {
    ASSERT_NO_FATAL_FAILURE(meet(4, kQuestOnlineCoop[2], kPlayOnlineBonus4, 4));
    expectWholeGames(playThroughStops(4, {{2, 12}}), 4);
}
