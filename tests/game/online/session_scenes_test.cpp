#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "game/online/peer/peer_session.h"
#include "game/online/session/net_online_globals.h"
#include "game/online/session/net_play_session_data.h"
#include "game/online/session/net_scene_mailbox.h"
#include "session_scenes_harness.h"

namespace session_scenes_test_cases {
using namespace session_scenes_test;
using Id = NetSceneId;

class SessionScenes : public ::testing::Test {
protected:
    void SetUp() override {
        net_test::loopbackOnly();
        resetOnlineGlobals();
    }
    // Every machine's scene switches stayed inside the machine's table.
    static void expectKnownSwitches(SessionScenesMesh& mesh) {
        for (int i = 0; i < mesh.count(); ++i) {
            EXPECT_TRUE(mesh.driver(i).strayed.empty()) << "machine " << i;
        }
    }
    // From the room to the ready check, then to playing.
    static void startGame(SessionScenesMesh& mesh) {
        mesh.machine(0).mailbox.postRequest(net_request::kStartGame);
        ASSERT_TRUE(mesh.reachAll(net_status::kWaitingReady));
        mesh.postAll(net_request::kReady);
        ASSERT_TRUE(mesh.reachAll(net_status::kPlaying));
    }
    // Two machines play to the round's end; the guest chooses to quit, and the host has its
    // choice before it makes its own.
    static void guestChoosesFirst(SessionScenesMesh& mesh) {
        ASSERT_TRUE(mesh.openRoom());
        startGame(mesh);
        mesh.postAll(net_request::kSyncEnd);
        ASSERT_TRUE(mesh.reachAll(net_status::kRoundOver));
        mesh.machine(1).mailbox.postRequest(net_request::kRoundQuit);
        ASSERT_TRUE(mesh.runUntil(
            [&] { return mesh.room(0).member(1).flags & net_member_flag::kQuit; }, 120));
    }
};

struct FlowCase {
    int peers;
    net::FaultSettings faults;
};

TEST_F(SessionScenes, PeersPlayFromTheRoomThroughTheSyncPointsToTheSessionExit) {
    // 30 % loss with 40 +- 30 ms of delay.
    net::FaultSettings lossy;
    lossy.loss = 0.3;
    lossy.delayMs = 10;
    lossy.jitterMs = 60;
    lossy.seed = 82;
    const FlowCase cases[] = {{2, {}}, {4, {}}, {3, lossy}};
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.peers << " peers, loss " << c.faults.loss);
        SessionScenesMesh mesh(c.peers, c.faults);
        ASSERT_TRUE(mesh.openRoom());
        startGame(mesh);
        // Sync point 1 starts the lock-step on every machine.
        mesh.postAll(net_request::kSyncStart);
        ASSERT_TRUE(mesh.reachAll(net_status::kPlayingSynced));
        mesh.run(200);
        for (int i = 0; i < c.peers; ++i) {
            EXPECT_TRUE(mesh.machine(i).session->isNetGameRunning()) << i;
            EXPECT_GT(mesh.machine(i).applied.size(), 50u) << i;
        }
        // Sync point 2 stops it; every machine applied the same words.
        mesh.postAll(net_request::kSyncMid);
        ASSERT_TRUE(mesh.reachAll(net_status::kPlaying));
        for (int i = 1; i < c.peers; ++i) {
            EXPECT_EQ(mesh.machine(i).applied, mesh.machine(0).applied) << i;
        }
        // Sync point 3 ends the round; each chooses to quit, and the session ends.
        mesh.postAll(net_request::kSyncEnd);
        ASSERT_TRUE(mesh.reachAll(net_status::kRoundOver));
        mesh.postAll(net_request::kRoundQuit);
        ASSERT_TRUE(mesh.runUntil(
            [&] {
                for (int i = 0; i < c.peers; ++i) {
                    if (!mesh.at(i, Id::kExitNgsSession)) return false;
                }
                return true;
            },
            1500));
        const std::vector<std::int32_t> path = {9, 11, 13, 14, 15, 16, 15, 17, 18, 19};
        for (int i = 0; i < c.peers; ++i) {
            EXPECT_TRUE(passedInOrder(mesh.statuses[i], path)) << i;
            EXPECT_FALSE(mesh.host(i).fatalAtLobbyExit) << i;
            EXPECT_EQ(mesh.record(i).errorFlag, 0) << i;
            EXPECT_EQ(mesh.room(i).role(), NetRoom::kNoRole) << i;
            EXPECT_FALSE(mesh.host(i).sessionContext()->hasLobbyFlags()) << i;
            EXPECT_EQ(mesh.host(i).lobbyLeaves, 1) << i;
            EXPECT_EQ(mesh.host(i).busy, 0) << i;
        }
        expectKnownSwitches(mesh);
    }
}

TEST_F(SessionScenes, RoomChangesShowStatusTenForOneUpdate) {
    SessionScenesMesh mesh(2);
    ASSERT_TRUE(mesh.openRoom());
    mesh.machine(1).session->setOwnCountdown(30);
    std::array<int, 2> tens{};
    std::array<std::int32_t, 2> last{net_status::kInRoom, net_status::kInRoom};
    for (int f = 0; f < 120; ++f) {
        mesh.frame();
        for (int i = 0; i < 2; ++i) {
            const std::int32_t s = mesh.status(i);
            ASSERT_TRUE(s == net_status::kInRoom || s == net_status::kRoomChanged) << s;
            // The update after a 10 shows 9 again.
            if (last[i] == net_status::kRoomChanged) ASSERT_EQ(s, net_status::kInRoom) << i;
            tens[i] += s == net_status::kRoomChanged;
            last[i] = s;
        }
    }
    // The guest's change reached the host, and the host's table came back to the guest.
    EXPECT_GE(tens[0], 1);
    EXPECT_GE(tens[1], 1);
    EXPECT_EQ(mesh.room(0).member(1).countdown, 30);
}

TEST_F(SessionScenes, ALeaveRequestSurvivesATableChangeInTheSameUpdate) {
    SessionScenesMesh mesh(2);
    ASSERT_TRUE(mesh.openRoom());
    mesh.machine(1).session->setOwnCountdown(30);
    ASSERT_TRUE(mesh.runUntil([&] { return mesh.room(0).flags().tableChanged != 0; }, 60));
    mesh.machine(0).mailbox.postRequest(net_request::kLeaveRoom);
    // The update shows the change and still takes the leave.
    mesh.frame();
    EXPECT_EQ(mesh.room(0).flags().tableChanged, 0);
    EXPECT_TRUE(mesh.at(0, Id::kExitNetZSession));
}

TEST_F(SessionScenes, TheSixScenesRegisterUnderTheirIds) {
    SessionScenesMesh mesh(1);
    LNetSessionScenes& scenes = mesh.host(0).scenes();
    const Id ids[] = {Id::kSelectNetZSession, Id::kSessionCreating,    Id::kSessionJoining,
                      Id::kSessionMaster,     Id::kSessionParticipant, Id::kExitNetZSession};
    scenes.registerAll();
    for (Id id : ids) {
        ASSERT_NE(scenes.find(id), nullptr);
        EXPECT_EQ(findNetScene(id), scenes.find(id));
        EXPECT_EQ(scenes.find(id)->sceneId(), std::uint16_t(id));
    }
    EXPECT_EQ(scenes.find(Id::kError), nullptr);
    scenes.unregisterAll();
    for (Id id : ids) EXPECT_EQ(findNetScene(id), nullptr);
}

TEST_F(SessionScenes, AStartRequestWaitsWhileAnotherKindIsPending) {
    SessionScenesMesh mesh(2);
    ASSERT_TRUE(mesh.openRoom());
    NetRoom& room = mesh.room(0);
    NetPlaySessionData& host = *mesh.machine(0).session;
    // The host's sends fail for a while, so the room-ready kind stays pending.
    host.setPeerLink(nullptr);
    ASSERT_TRUE(room.queueRoomKind(16));
    ASSERT_TRUE(mesh.runUntil(
        [&] { return room.pendingKind() == 16 && mesh.status(0) == net_status::kInRoom; }, 60));
    mesh.machine(0).mailbox.postRequest(net_request::kStartGame);
    // Each failed try changes the own entry again (status 10), and the request stays through
    // it.
    int tens = 0;
    for (int f = 0; f < 40; ++f) {
        mesh.frame();
        ASSERT_EQ(room.pendingKind(), 16);
        ASSERT_NE(mesh.status(0), net_status::kGameStarted);
        ASSERT_EQ(mesh.machine(0).mailbox.request(), net_request::kStartGame);
        tens += mesh.status(0) == net_status::kRoomChanged;
    }
    EXPECT_GE(tens, 1);
    // The send is tried again at the next room tick; then the start goes ahead.
    host.setPeerLink(mesh.machine(0).peer.get());
    ASSERT_TRUE(mesh.runUntil([&] { return room.pendingKind() != 16; }, 31));
    ASSERT_TRUE(mesh.runUntil([&] { return mesh.status(0) == net_status::kGameStarted; }, 2));
    EXPECT_TRUE(mesh.room(1).member(0).flags & net_member_flag::kRoomReady);
    ASSERT_TRUE(mesh.reachAll(net_status::kWaitingReady));
}

TEST_F(SessionScenes, StatusNineteenWaitsForTheLastQueuedKind) {
    SessionScenesMesh mesh(2);
    // The guest chooses first, so the host's own choice is still queued as it reaches 19.
    ASSERT_NO_FATAL_FAILURE(guestChoosesFirst(mesh));
    mesh.machine(0).mailbox.postRequest(net_request::kRoundQuit);
    int framesAtLeavingWithKind = 0;
    ASSERT_TRUE(mesh.runUntil(
        [&] {
            if (mesh.at(0, Id::kSessionMaster) && mesh.status(0) == net_status::kLeaving &&
                mesh.room(0).pendingKind() != 0) {
                ++framesAtLeavingWithKind;
            }
            return mesh.at(0, Id::kExitNetZSession);
        },
        120));
    EXPECT_GT(framesAtLeavingWithKind, 0);
    // The host's choice went out before it left.
    EXPECT_EQ(mesh.room(0).pendingKind(), 0);
    ASSERT_TRUE(mesh.runUntil([&] { return mesh.at(1, Id::kExitNgsSession); }, 600));
}

// Under loss and delay the host's choice and then its close may both arrive between two updates
// of a guest waiting for the results: the guest moves on with every choice and leaves as usual,
// not as one whose host was lost.
TEST_F(SessionScenes, AGuestHearingTheHostsChoiceAndCloseInOneUpdateLeavesWithoutAnError) {
    SessionScenesMesh mesh(2);
    ASSERT_NO_FATAL_FAILURE(guestChoosesFirst(mesh));
    ASSERT_EQ(mesh.status(1), net_status::kResults);
    mesh.scenesHeld[1] = true;
    mesh.machine(0).mailbox.postRequest(net_request::kRoundQuit);
    ASSERT_TRUE(mesh.runUntil([&] { return mesh.machine(1).peer->isClosing(); }, 300));
    mesh.scenesHeld[1] = false;
    ASSERT_TRUE(mesh.runUntil([&] { return mesh.at(1, Id::kExitNgsSession); }, 600));
    EXPECT_EQ(mesh.record(1).errorFlag, 0);
    EXPECT_EQ(mesh.host(1).errorEntries, 0);
    EXPECT_TRUE(passedInOrder(mesh.statuses[1], {17, 18, 19}))
        << ::testing::PrintToString(mesh.statuses[1]);
    expectKnownSwitches(mesh);
}

TEST_F(SessionScenes, AGuestAfterTheRoundWaitsAtMost300UpdatesForTheHostsClose) {
    for (const bool hostSilent : {false, true}) {
        SCOPED_TRACE(hostSilent);
        SessionScenesMesh mesh(2);
        ASSERT_TRUE(mesh.openRoom());
        startGame(mesh);
        mesh.postAll(net_request::kSyncEnd);
        ASSERT_TRUE(mesh.reachAll(net_status::kRoundOver));
        mesh.postAll(net_request::kRoundQuit);
        // The host falls silent (or not) as it reaches the exit, before it tells the guest.
        ASSERT_TRUE(mesh.runUntil([&] { return mesh.at(0, Id::kExitNetZSession); }, 300));
        ASSERT_EQ(mesh.host(0).scenes().sessionExit.phase(), 0);
        mesh.frozen[0] = hostSilent;
        const LNetSessionExitScene& exit = mesh.host(1).scenes().sessionExit;
        int longest = 0;
        ASSERT_TRUE(mesh.runUntil(
            [&] {
                if (mesh.at(1, Id::kExitNetZSession)) longest = std::max(longest, exit.retries());
                return mesh.at(1, Id::kExitNgsSession);
            },
            500));
        if (hostSilent) {
            EXPECT_EQ(longest, LNetSessionExitScene::kHostCloseWaitMax);
        } else {
            // The host's close ends the wait (or comes before it).
            EXPECT_LT(longest, 60);
        }
        EXPECT_EQ(mesh.record(1).errorFlag, 0);
    }
}

// A guest killed in the lock-step game: it falls silent, and with it gone from the lobby (the
// directory heard its connection end) or not. The host and the other guest play on past the
// stall rule's drop and end the quest as usual, without an error, applying the same words.
TEST_F(SessionScenes, AGuestKilledInTheGameIsDroppedAndTheOthersEndTheQuest) {
    for (const bool leftLobby : {false, true}) {
        SCOPED_TRACE(leftLobby ? "gone from the lobby" : "silent only");
        SessionScenesMesh mesh(3);
        ASSERT_TRUE(mesh.openRoom());
        startGame(mesh);
        mesh.postAll(net_request::kSyncStart);
        ASSERT_TRUE(mesh.reachAll(net_status::kPlayingSynced));
        mesh.run(100);
        mesh.frozen[2] = true;
        if (leftLobby) mesh.host(2).leaveLobby();
        // Sync point 3 ends the round once the stall rule dropped the killed guest.
        mesh.postAll(net_request::kSyncEnd);
        ASSERT_TRUE(mesh.reachAll(net_status::kRoundOver, 6000));
        mesh.postAll(net_request::kRoundQuit);
        ASSERT_TRUE(mesh.runUntil(
            [&] { return mesh.at(0, Id::kExitNgsSession) && mesh.at(1, Id::kExitNgsSession); },
            8000));
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(passedInOrder(mesh.statuses[i], {16, 17, 18, 19})) << i;
            EXPECT_EQ(mesh.record(i).errorFlag, 0) << i;
        }
        EXPECT_EQ(mesh.machine(1).applied, mesh.machine(0).applied);
        expectKnownSwitches(mesh);
    }
}

struct StallCase {
    int stopped;  // the machine stopped: 0 the host, 1 the guest
    int seconds;
    bool resumes;
};

// A machine stopped in the lock-step game (its process held: it neither updates, steps nor
// receives, and its lobby client's heart stops, so the directory drops it past its silence limit)
// resumes when it comes back before the lock-step's wait of 1,800 stalled steps ran out: every
// machine steps again within two seconds, the busy indicator goes, no error is raised and all
// apply the same words. A stop past that wait has the other drop its slot, as the stall rule says.
TEST_F(SessionScenes, AMachineStoppedBelowTheLockStepsWaitResumesAndOnePastItIsDropped) {
    const StallCase cases[] = {{1, 2, true},  {0, 6, true},  {0, 12, true},  {1, 12, true},
                               {0, 25, true}, {1, 25, true}, {0, 40, false}, {1, 40, false}};
    constexpr int kResumeFrames = 2000 / int(net_session_test::kStepMs);
    for (const StallCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.stopped == 0 ? "host" : "guest") << " stopped for "
                                        << c.seconds << " s");
        SessionScenesMesh mesh(2);
        mesh.directoryDropsSilent = true;
        ASSERT_TRUE(mesh.openRoom());
        startGame(mesh);
        mesh.postAll(net_request::kSyncStart);
        ASSERT_TRUE(mesh.reachAll(net_status::kPlayingSynced));
        mesh.run(100);
        const int other = 1 - c.stopped;
        mesh.frozen[std::size_t(c.stopped)] = true;
        mesh.run(c.seconds * 1000 / int(net_session_test::kStepMs));
        if (!c.resumes) {
            // The stall rule dropped the stopped machine's slot: a guest's leaves the host
            // playing on alone, the host's ends online play for the guest.
            if (c.stopped == 1) {
                const std::size_t before = mesh.machine(0).applied.size();
                mesh.run(30);
                EXPECT_GT(mesh.machine(0).applied.size(), before);
                EXPECT_EQ(mesh.record(0).errorFlag, 0);
            } else {
                EXPECT_EQ(mesh.record(1).hostLeft, 1);
                EXPECT_EQ(mesh.record(1).errorKind, std::int32_t(NetPlayError::kHostLeft));
            }
            continue;
        }
        EXPECT_FALSE(mesh.machine(other).game.busy.empty()) << "the wait showed the indicator";
        mesh.frozen[std::size_t(c.stopped)] = false;
        const std::size_t before[2] = {mesh.machine(0).applied.size(),
                                       mesh.machine(1).applied.size()};
        EXPECT_TRUE(mesh.runUntil(
            [&] {
                return mesh.machine(0).applied.size() > before[0] &&
                       mesh.machine(1).applied.size() > before[1];
            },
            kResumeFrames))
            << "every machine steps again within two seconds";
        mesh.run(120);
        for (int i = 0; i < 2; ++i) {
            const std::vector<std::pair<bool, std::uint32_t>>& busy = mesh.machine(i).game.busy;
            EXPECT_TRUE(busy.empty() || !busy.back().first) << "machine " << i;
            EXPECT_EQ(mesh.record(i).errorFlag, 0) << i;
            EXPECT_EQ(mesh.record(i).hostLeft, 0) << i;
            EXPECT_EQ(mesh.status(i), net_status::kPlayingSynced) << i;
            EXPECT_GT(mesh.machine(i).applied.size(), before[i] + 100) << i;
        }
        // The same words at every step both ran (one may be a few steps ahead).
        const auto& host = mesh.machine(0).applied;
        const auto& guest = mesh.machine(1).applied;
        const std::size_t shared = std::min(host.size(), guest.size());
        EXPECT_TRUE(std::equal(host.begin(), host.begin() + long(shared), guest.begin()));
        expectKnownSwitches(mesh);
    }
}

struct HostlessCase {
    std::int32_t status;
    NetPlayError error;
};

TEST_F(SessionScenes, AGuestWithoutAKnownHostFor1201StepsEndsOnlinePlay) {
    const HostlessCase cases[] = {{net_status::kInRoom, NetPlayError::kRoomBroke},
                                  {net_status::kPlaying, NetPlayError::kHostLeft}};
    for (const HostlessCase& c : cases) {
        SCOPED_TRACE(c.status);
        SessionScenesMesh mesh(2);
        ASSERT_TRUE(mesh.openRoom());
        if (c.status == net_status::kPlaying) startGame(mesh);
        // The host falls silent and its entry is gone from the guest's table, with no leave
        // heard.
        mesh.frozen[0] = true;
        ASSERT_TRUE(mesh.machine(1).session->markMemberGone(net_test::userOf(0)));
        NetLockStep& lockStep = mesh.machine(1).session->lockStep();
        std::int32_t hostlessAtError = -1;
        for (int f = 0; f < 1400 && hostlessAtError < 0; ++f) {
            const std::int32_t before = lockStep.hostlessFrames();
            mesh.frame();
            if (mesh.at(1, Id::kError)) hostlessAtError = before;
        }
        EXPECT_EQ(hostlessAtError, 1201);
        EXPECT_EQ(mesh.record(1).errorKind, std::int32_t(c.error));
        EXPECT_EQ(mesh.record(1).hostLeft, 1);
        expectKnownSwitches(mesh);
    }
}

TEST_F(SessionScenes, AMemberLeavingInTheReadyCheckEndsTheGameWithErrorFive) {
    SessionScenesMesh mesh(2);
    ASSERT_TRUE(mesh.openRoom());
    mesh.machine(0).mailbox.postRequest(net_request::kStartGame);
    ASSERT_TRUE(mesh.reachAll(net_status::kWaitingReady));
    mesh.frozen[1] = true;
    mesh.host(1).leaveLobby();
    ASSERT_TRUE(mesh.runUntil([&] { return mesh.at(0, Id::kError); }, 60));
    EXPECT_EQ(mesh.host(0).statusAtError, net_status::kWaitingReady);
    EXPECT_EQ(mesh.record(0).errorKind, std::int32_t(NetPlayError::kOthersLeft));
    // The error scene hands on to the session exit, which ends at the lobby exit.
    mesh.machine(0).mailbox.postRequest(net_request::kAbort);
    ASSERT_TRUE(mesh.runUntil([&] { return mesh.at(0, Id::kExitNgsSession); }, 200));
    expectKnownSwitches(mesh);
}

TEST_F(SessionScenes, AKickedGuestClosesItsRoomWithErrorTwo) {
    SessionScenesMesh mesh(3);
    ASSERT_TRUE(mesh.openRoom());
    ASSERT_TRUE(mesh.room(0).refuseMember(net_test::userOf(2)));
    ASSERT_TRUE(mesh.runUntil([&] { return mesh.at(2, Id::kError); }, 120));
    EXPECT_EQ(mesh.host(2).statusAtError, net_status::kRoomClosing);
    EXPECT_EQ(mesh.record(2).errorKind, std::int32_t(NetPlayError::kRoomBroke));
    EXPECT_EQ(mesh.room(2).phase(), 0);
    mesh.machine(2).mailbox.postRequest(net_request::kAbort);
    ASSERT_TRUE(mesh.runUntil([&] { return mesh.at(2, Id::kExitNgsSession); }, 200));
    // The others stay in the room.
    EXPECT_TRUE(mesh.at(0, Id::kSessionMaster));
    EXPECT_TRUE(mesh.at(1, Id::kSessionParticipant));
    EXPECT_EQ(mesh.record(1).errorFlag, 0);
    expectKnownSwitches(mesh);
}

// A program killed in the room answers nothing more, and the directory drops it from the lobby
// (the lobby reports it gone, as for a leave).
void killInRoom(SessionScenesMesh& mesh, int machine) {
    mesh.frozen[std::size_t(machine)] = true;
    mesh.host(machine).leaveLobby();
}

TEST_F(SessionScenes, AGuestKilledInTheRoomLeavesItsSlotAndTheRoomGoesOn) {
    SessionScenesMesh mesh(3);
    ASSERT_TRUE(mesh.openRoom());
    for (std::vector<std::int32_t>& seen : mesh.statuses) seen.clear();
    killInRoom(mesh, 2);
    const std::uint64_t gone = net_test::userOf(2);
    ASSERT_TRUE(mesh.runUntil(
        [&] { return mesh.room(0).memberCount() == 2 && mesh.room(1).memberCount() == 2; }, 120));
    mesh.run(60);
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(passedInOrder(mesh.statuses[std::size_t(i)],
                                  {net_status::kRoomChanged, net_status::kInRoom}));
        EXPECT_EQ(mesh.status(i), net_status::kInRoom);
        EXPECT_EQ(mesh.record(i).errorFlag, 0);
        for (int e = 0; e < NetRoom::kEntries; ++e) EXPECT_NE(mesh.room(i).member(e).userId, gone);
    }
    EXPECT_TRUE(mesh.at(0, Id::kSessionMaster));
    EXPECT_TRUE(mesh.at(1, Id::kSessionParticipant));
    expectKnownSwitches(mesh);
}

// The guests hear their host gone as a closed room: each closes it, leaves the session and
// reaches the lobby exit (status 20), where its room mode hands on to the network exit.
TEST_F(SessionScenes, AHostKilledInTheRoomClosesEveryGuestsRoomToTheLobbyExit) {
    SessionScenesMesh mesh(3);
    ASSERT_TRUE(mesh.openRoom());
    for (std::vector<std::int32_t>& seen : mesh.statuses) seen.clear();
    killInRoom(mesh, 0);
    ASSERT_TRUE(mesh.runUntil(
        [&] { return mesh.at(1, Id::kExitNgsSession) && mesh.at(2, Id::kExitNgsSession); }, 300));
    mesh.run(30);
    const std::vector<std::int32_t> path = {net_status::kRoomClosing, net_status::kLeaving,
                                            net_status::kLeftLobby};
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(passedInOrder(mesh.statuses[std::size_t(i)], path));
        EXPECT_EQ(mesh.status(i), net_status::kLeftLobby);
        EXPECT_EQ(mesh.room(i).memberCount(), 0);
        EXPECT_EQ(mesh.host(i).busy, 0);
    }
    expectKnownSwitches(mesh);
}

TEST_F(SessionScenes, ACancelledJoinLeavesTheFatalFlagAndTheExitLogsOff) {
    SessionScenesMesh mesh(2);
    ASSERT_TRUE(mesh.openHostRoom());
    mesh.frozen[0] = true;  // the host never answers the hello
    mesh.beginJoin(1);
    ASSERT_TRUE(mesh.runUntil([&] { return mesh.at(1, Id::kSessionJoining); }, 5));
    EXPECT_EQ(mesh.status(1), net_status::kJoiningSession);
    EXPECT_EQ(mesh.host(1).busy, 1);
    mesh.run(10);
    mesh.machine(1).mailbox.postRequest(net_request::kLeaveRoom);
    ASSERT_TRUE(mesh.runUntil([&] { return mesh.at(1, Id::kNgsLogoff); }, 200));
    EXPECT_TRUE(mesh.host(1).scenes().joining.cancelled());
    EXPECT_TRUE(mesh.host(1).fatalAtLobbyExit);
    EXPECT_EQ(mesh.host(1).errorEntries, 0);
    EXPECT_EQ(mesh.host(1).busy, 0);
    // The layer no longer holds the freed join: the host's late reply completes nothing.
    EXPECT_EQ(mesh.machine(1).peer->pendingReplies(), -1);
    mesh.frozen[0] = false;
    mesh.run(20);
    expectKnownSwitches(mesh);
}

TEST_F(SessionScenes, AJoinThatTimesOutEndsWithErrorTwoNotTheCancelPath) {
    SessionScenesMesh mesh(2);
    ASSERT_TRUE(mesh.openHostRoom());
    mesh.frozen[0] = true;
    mesh.beginJoin(1);
    const int joinFrames = int(LNetSessionJoiningScene::kJoinTimeoutMs / net_session_test::kStepMs);
    ASSERT_TRUE(mesh.runUntil([&] { return mesh.at(1, Id::kError); }, joinFrames + 20));
    EXPECT_FALSE(mesh.host(1).scenes().joining.cancelled());
    EXPECT_FALSE(mesh.host(1).fatal);
    EXPECT_EQ(mesh.record(1).errorKind, std::int32_t(NetPlayError::kRoomBroke));
    EXPECT_EQ(mesh.host(1).busy, 0);
    expectKnownSwitches(mesh);
}

TEST_F(SessionScenes, PingRoundsRunInTheRoomEveryTwoSeconds) {
    SessionScenesMesh mesh(2);
    ASSERT_TRUE(mesh.openRoom());
    // A round: four pings 500 ms apart and a wait of 4,000 ms, reported as it completes.
    ASSERT_TRUE(mesh.runUntil([&] { return mesh.room(0).ping(1).meanMs >= 0; }, 1200));
    ASSERT_TRUE(mesh.runUntil([&] { return mesh.room(1).ping(0).meanMs >= 0; }, 1200));
    // The current scene's timer was re-armed: another round starts after it.
    LPeerSession& peer = *mesh.machine(0).peer;
    ASSERT_TRUE(mesh.runUntil([&] { return !peer.isPingerPresent(); }, 600));
    ASSERT_TRUE(mesh.runUntil([&] { return peer.isPingerPresent(); }, 200));
}
}  // namespace session_scenes_test_cases
