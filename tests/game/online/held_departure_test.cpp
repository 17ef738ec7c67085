// The departure the peer session holds while the lock-step runs (the directory lost a member's
// connection; the game waits for it over its own link) must end once the lock-step stops: a
// host killed right after its last lock-step words must not leave its guest waiting for ever,
// and a member that came back meanwhile must not be told gone.
#include <gtest/gtest.h>

#include "game/online/peer/peer_session.h"
#include "game/online/session/net_online_globals.h"
#include "game/online/session/net_play_session_data.h"
#include "game/online/session/net_scene_mailbox.h"
#include "session_scenes_harness.h"

namespace held_departure_test {
using namespace session_scenes_test;
using Id = NetSceneId;

class HeldDeparture : public ::testing::Test {
protected:
    void SetUp() override {
        net_test::loopbackOnly();
        resetOnlineGlobals();
    }
    // Two machines in the lock-step game, past sync point 1.
    static void playSynced(SessionScenesMesh& mesh) { ASSERT_TRUE(mesh.playSynced()); }
};

struct StopCase {
    const char* name;
    std::int32_t request;  // the sync point that stops the lock-step
};

// The host is killed (it stops, and the directory sees its connection end) once its stop marker
// went out and before the guest's lock-step applied it: the directory's "disconnected" reaches
// the guest while its game still runs. The guest then plays what its game modes would: the round's
// quit at the quest's end, the next stage's sync point 1 after a mid-stage stop. Before, the guest
// waited at the results (status 18) for ever, and after a mid-stage stop for a ready that never
// came, until its modes' 3,600-step time-out ended play as timed out.
TEST_F(HeldDeparture, AHostKilledAfterItsLastLockStepWordsEndsTheGuestsGameAsTheHostsLeave) {
    const StopCase cases[] = {{"quest end", net_request::kSyncEnd},
                              {"mid-stage", net_request::kSyncMid}};
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        SessionScenesMesh mesh(2);
        playSynced(mesh);
        mesh.postAll(c.request);
        ASSERT_TRUE(mesh.runUntil([&] { return mesh.record(0).stopState == 2; }, 60));
        mesh.run(3);  // the message carrying the marker's frame leaves
        mesh.frozen[0] = true;
        mesh.machine(0).client->signOff();
        mesh.run(1);
        ASSERT_TRUE(mesh.machine(1).session->isNetGameRunning())
            << "the guest's lock-step must still run when the host's departure arrives";
        EXPECT_EQ(mesh.machine(1).peer->heldDepartures().size(), 1u);
        const bool ended = mesh.runUntil(
            [&] {
                if (mesh.status(1) == net_status::kRoundOver)
                    mesh.machine(1).mailbox.postRequest(net_request::kRoundQuit);
                if (mesh.status(1) == net_status::kPlaying && mesh.room(1).phase() == 5)
                    mesh.machine(1).mailbox.postRequest(net_request::kSyncStart);
                return mesh.at(1, Id::kError);
            },
            600);
        EXPECT_TRUE(ended) << "the guest still waits at status " << mesh.status(1);
        EXPECT_EQ(mesh.record(1).errorKind, std::int32_t(NetPlayError::kHostLeft));
        EXPECT_EQ(mesh.record(1).hostLeft, 1);
        EXPECT_TRUE(mesh.machine(1).peer->heldDepartures().empty());
    }
}

// The mirror case: a guest killed after its last lock-step words at a mid-stage stop. The host
// counts it gone once its lock-step stopped, and goes through the next stage's sync point 1 alone
// at once, without an error and without leaving: a guest lost during the game leaves the host
// playing on. Before, the host waited out the ready check's 5,400 steps for the guest's ready.
TEST_F(HeldDeparture, AGuestKilledAfterItsLastLockStepWordsLeavesTheHostPlayingOnAlone) {
    SessionScenesMesh mesh(2);
    playSynced(mesh);
    mesh.postAll(net_request::kSyncMid);
    ASSERT_TRUE(mesh.runUntil([&] { return mesh.record(1).stopState == 2; }, 60));
    mesh.run(3);
    mesh.frozen[1] = true;
    mesh.machine(1).client->signOff();
    mesh.run(1);
    ASSERT_TRUE(mesh.machine(0).session->isNetGameRunning());
    EXPECT_EQ(mesh.machine(0).peer->heldDepartures().size(), 1u);
    ASSERT_TRUE(mesh.runUntil(
        [&] { return mesh.status(0) == net_status::kPlaying && mesh.room(0).phase() == 5; }, 120))
        << "the host's lock-step stops at the mid-stage sync point";
    mesh.machine(0).mailbox.postRequest(net_request::kSyncStart);
    const bool synced =
        mesh.runUntil([&] { return mesh.status(0) == net_status::kPlayingSynced; }, 300);
    EXPECT_TRUE(synced) << "the host still waits at status " << mesh.status(0);
    EXPECT_EQ(mesh.record(0).errorFlag, 0);
    EXPECT_EQ(mesh.record(0).peerQuit, 0);
    EXPECT_EQ(mesh.room(0).liveCount(), 1);
    EXPECT_TRUE(mesh.machine(0).session->isNetGameRunning());
}

struct ComebackCase {
    int stopped;          // 0 the host, 1 the guest
    bool directoryEntry;  // it comes back to the lobby too (else only over its own link)
};

// A machine stopped past the directory's silence limit in the lock-step game, which resumes
// before the game's wait ran out, is still in the game when the lock-step stops at the next sync
// point and when it starts again: its held departure is forgotten, not told. So is one the
// directory reports entered again during the hold.
TEST_F(HeldDeparture, AMemberThatCameBackDuringTheHoldIsNotToldGoneWhenTheLockStepStops) {
    const ComebackCase cases[] = {{0, false}, {1, false}, {0, true}};
    for (const ComebackCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.stopped == 0 ? "host" : "guest")
                                        << (c.directoryEntry ? ", entered again" : ""));
        SessionScenesMesh mesh(2);
        mesh.directoryDropsSilent = true;
        playSynced(mesh);
        const int other = 1 - c.stopped;
        const std::uint64_t stoppedId = net_test::userOf(c.stopped);
        mesh.frozen[std::size_t(c.stopped)] = true;
        ASSERT_TRUE(mesh.runUntil(
            [&] { return !mesh.machine(other).peer->heldDepartures().empty(); }, 1000))
            << "the directory drops the stopped machine";
        mesh.run(60);
        if (c.directoryEntry) {
            lobby::LobbyChatUpdate entered;
            entered.lobbyId = mesh.lobbyId();
            entered.changedUserId = entered.makingChangeUserId = stoppedId;
            entered.stateChange = lobby::kMemberEntered;
            mesh.machine(other).peer->onLobbyChatUpdate(entered);
            EXPECT_TRUE(mesh.machine(other).peer->heldDepartures().empty());
        }
        mesh.frozen[std::size_t(c.stopped)] = false;
        mesh.run(120);
        EXPECT_TRUE(mesh.machine(other).peer->heldDepartures().empty()) << "heard again";
        mesh.postAll(net_request::kSyncMid);
        ASSERT_TRUE(mesh.reachAll(net_status::kPlaying, 600));
        mesh.run(30);
        mesh.postAll(net_request::kSyncStart);
        ASSERT_TRUE(mesh.reachAll(net_status::kPlayingSynced, 600));
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(mesh.record(i).errorFlag, 0) << i;
            EXPECT_EQ(mesh.record(i).hostLeft, 0) << i;
            EXPECT_EQ(mesh.record(i).peerQuit, 0) << i;
            EXPECT_EQ(mesh.room(i).connectedCount(), 2) << i;
        }
    }
}
}  // namespace held_departure_test
