// The session record wired to its peer session: the room's ids and role come from the session,
// a member that leaves the lobby leaves the lock-step, and a ping run's reports land in the room.
#include <gtest/gtest.h>

#include "net_session_harness.h"

namespace {
using net_session_test::Mesh;
}  // namespace

// Machine 0 opens the host session in connect(), and startGame() binds each wiring after its
// record has started, so every room is expected to name user 0 as host.
TEST(PeerSessionWiring, EachRoomTakesItsRoleAndTheHostFromThePeerSession) {
    Mesh mesh(3);
    mesh.startGame();
    for (int i = 0; i < 3; ++i) {
        NetRoom& room = mesh.session(i).room();
        EXPECT_EQ(room.role(), i == 0 ? NetRoom::kHost : NetRoom::kGuest) << i;
        EXPECT_EQ(room.ownId(), net_test::userOf(i)) << i;
        EXPECT_EQ(room.hostId(), net_test::userOf(0)) << i;
    }
    mesh.machine(1).wiring->unbind();
    EXPECT_FALSE(mesh.machine(1).wiring->bound());
    EXPECT_FALSE(mesh.session(1).sendStateKind(4)) << "an unbound record sends nothing";
}

TEST(PeerSessionWiring, AMemberLeavingTheLobbyLeavesTheGameOnEveryOtherMachine) {
    Mesh mesh(3);
    mesh.startGame();
    mesh.run(100);
    mesh.machine(2).client->leaveLobby(mesh.lobbyId());
    // Paused after leaving, machine 2 neither steps nor receives. The 300 steps that follow span
    // 4800 virtual ms, in which the other two must drop it and keep playing: peerQuit becomes 1
    // and liveCount falls from 3 to 2.
    mesh.machine(2).paused = true;
    mesh.run(300);
    for (int i : {0, 1}) {
        EXPECT_EQ(mesh.session(i).status().peerQuit, 1) << i;
        EXPECT_EQ(mesh.session(i).room().liveCount(), 2) << i;
        EXPECT_TRUE(mesh.session(i).status().inGame) << i;
    }
    mesh.expectSameSteps({0, 1});
}

TEST(PeerSessionWiring, APingRunsReportsBecomeTheRoomsPingEntries) {
    Mesh mesh(3);
    ASSERT_TRUE(mesh.connect());
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(mesh.session(i).start(0, 10));
        ASSERT_TRUE(mesh.machine(i).wiring->bind());
        NetRoom& room = mesh.session(i).room();
        // The rooms are filled as startGame() does it but stay in phase 1, as the pings are
        // measured with no game running.
        room.setPhase(1);
        for (int j = 0; j < 3; ++j) ASSERT_TRUE(room.addMember(net_test::userOf(j), nullptr));
    }
    ASSERT_TRUE(mesh.machine(0).wiring->startPings());
    LPeerSession& host = *mesh.machine(0).peer;
    // The peer session has no threads of its own here, so the run is stepped by hand, one virtual
    // ms a turn, until pingerStep() reports false or 8000 turns have passed.
    for (int ms = 0; ms < 8000 && host.pingerStep(); ++ms) mesh.pump(1);
    NetRoom& room = mesh.session(0).room();
    for (int entry = 1; entry < 3; ++entry) {
        const NetPingEntry ping = room.ping(entry);
        EXPECT_EQ(ping.sent, 4) << entry;
        EXPECT_EQ(ping.lost, 0) << entry;
        EXPECT_GE(ping.meanMs, 0) << entry;
    }
    EXPECT_EQ(room.ping(0).sent, 255) << "the own entry is not measured";
}
