/*
 * Pins down the rules of an online room and the types around it: the byte layout of a member
 * record, the game codes, the frame ring, the lock order and the shared random seed. Room tests
 * typically fill a table in phase 1, move to the phase under test, make a call and read back
 * members, flags and errors. The same removal compacts the table in phase 1 but only marks a slot
 * in phase 5. A room reports errors through the NetSessionStatus given to it, so looped cases
 * build a fresh pair.
 */
#include "game/online/session/net_room.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/online/session/net_frame_ring.h"
#include "game/online/session/net_game_code.h"
#include "game/online/session/net_room_member.h"
#include "net_session_harness.h"

namespace {
using net_session_test::FakeGame;
using net_session_test::FakeLobby;
using net_session_test::FakeManager;

// Wide numbers such as 0x01020304 use a different value in each byte, so a swapped byte order or a
// field read from its neighbour's place shows up as a mismatch.
NetRoomMember sampleMember() {
    NetRoomMember m;
    m.userId = 0x1122334455667788ull;
    m.slot = 2;
    m.stateKind = 9;
    m.flags = 0x0a5c;
    setMemberName(m, u"Heroine");
    m.characterId = 0x01020304;
    m.colour = 0x05060708;
    m.randomCharacter = 0x09;
    for (std::size_t i = 0; i < m.charaRecord.size(); ++i)
        m.charaRecord[i] = std::uint8_t(0x80 + i);
    m.rankingPoints = 0x11121314;
    m.leaderboardRank = 0x15161718;
    m.grade = 0x191a1b1c;
    m.disconnectRate = 0x1d1e1f20;
    m.stage = 0x21222324;
    m.randomState = 0x25262728;
    m.computerAllies = 0x29;
    m.randomValues = {0x31323334, 0x35363738, 0x393a3b3c, 0x3d3e3f40};
    m.countdown = 0x41424344;
    m.postedPhase = 0x45464748;
    return m;
}

struct OffsetCase {
    const char* field;
    std::size_t offset;
    std::vector<std::uint8_t> bytes;
};

std::uint64_t roomId(int i) {
    return 500 + std::uint64_t(i);
}

// A room as a guest (own id 501) or host (own id 500) sees it, with members 500.. added.
class NetRoomTable : public ::testing::Test {
protected:
    // Members go in while the phase is 1 and the wanted phase is set last. A failed ASSERT_TRUE
    // returns from this helper only; the test body goes on, with the phase still 1.
    void makeRoom(NetRoom::Role role, int members, std::int32_t phase = 1) {
        room.setRole(role);
        room.setOwnId(role == NetRoom::kHost ? roomId(0) : roomId(1));
        room.setHostId(roomId(0));
        room.setPhase(1);
        for (int i = 0; i < members; ++i) ASSERT_TRUE(room.addMember(roomId(i), nullptr));
        room.setPhase(phase);
    }
    // Slot numbers match the positions and unused entries stay value-initialised. The index is not
    // checked, so pass at most four ids.
    std::array<NetRoomMember, 4> tableOf(std::initializer_list<std::uint64_t> ids) {
        std::array<NetRoomMember, 4> table{};
        int i = 0;
        for (std::uint64_t id : ids) {
            table[i] = enteringMember();
            table[i].userId = id;
            table[i].slot = std::uint8_t(i);
            ++i;
        }
        return table;
    }
    NetSessionStatus status;
    NetRoom room{status};
};
}  // namespace

// The positions also pin the field sizes: the name's 11 two-byte units run from 12 to 33, with the
// terminator at 34, and the character record runs from 52 to 107, right before the ranking points
// at 108.
TEST(NetRoomMember, EveryFieldSitsAtItsOffsetLittleEndian) {
    std::array<std::uint8_t, NetRoomMember::kBytes> bytes{};
    encodeMember(sampleMember(), bytes);
    const std::vector<OffsetCase> cases = {
        {"user id", 0, {0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11}},
        {"slot", 8, {2}},
        {"state kind", 9, {9}},
        {"flags", 10, {0x5c, 0x0a}},
        {"name", 12, {'H', 0, 'e', 0, 'r', 0}},
        {"terminator", 34, {0, 0}},
        {"character", 36, {0x04, 0x03, 0x02, 0x01}},
        {"colour", 40, {0x08, 0x07, 0x06, 0x05}},
        {"zero", 44, {0, 0, 0, 0}},
        {"random character", 48, {0x09, 0, 0, 0}},
        {"character record", 52, {0x80, 0x81}},
        {"character record end", 107, {0x80 + 55}},
        {"ranking points", 108, {0x14, 0x13, 0x12, 0x11}},
        {"leaderboard rank", 112, {0x18, 0x17, 0x16, 0x15}},
        {"grade", 116, {0x1c, 0x1b, 0x1a, 0x19}},
        {"disconnection rate", 120, {0x20, 0x1f, 0x1e, 0x1d}},
        {"stage", 124, {0x24, 0x23, 0x22, 0x21}},
        {"random state", 128, {0x28, 0x27, 0x26, 0x25}},
        {"computer allies", 132, {0x29, 0, 0, 0}},
        {"random values", 136, {0x34, 0x33, 0x32, 0x31, 0x38, 0x37}},
        {"last random value", 148, {0x40, 0x3f, 0x3e, 0x3d}},
        {"countdown", 152, {0x44, 0x43, 0x42, 0x41}},
        {"posted phase", 156, {0x48, 0x47, 0x46, 0x45}},
    };
    for (const OffsetCase& c : cases) {
        for (std::size_t i = 0; i < c.bytes.size(); ++i) {
            EXPECT_EQ(bytes[c.offset + i], c.bytes[i]) << c.field << " byte " << i;
        }
    }
}

TEST(NetRoomMember, RoundTripIsByteExactAndTheNameEndsAtElevenUnits) {
    const NetRoomMember m = sampleMember();
    std::array<std::uint8_t, NetRoomMember::kBytes> bytes{};
    encodeMember(m, bytes);
    EXPECT_EQ(decodeMember(bytes), m);
    std::array<std::uint8_t, NetRoomMember::kBytes> again{};
    encodeMember(decodeMember(bytes), again);
    EXPECT_EQ(again, bytes);
    // Byte 34 is the low half of the unit after the name's eleven (12 + 11 * 2), so the decoder
    // has to write the final zero itself.
    bytes[34] = 'X';  // no terminator on the wire
    EXPECT_EQ(decodeMember(bytes).name[NetRoomMember::kNameUnits], 0);
}

TEST(NetRoomMember, GameCodesBothWays) {
    struct Case {
        std::uint32_t playType;
        std::uint8_t code;
    };
    // Play types 7, 9, 11 and 16 all become 34, so the code alone cannot name the play type. Types
    // without a code, such as 0, 5 and 17, give 255.
    for (const Case c : {Case{6, 18},
                         {7, 34},
                         {9, 34},
                         {11, 34},
                         {16, 34},
                         {12, 52},
                         {13, 53},
                         {14, 54},
                         {15, 241},
                         {0, 255},
                         {5, 255},
                         {17, 255}}) {
        EXPECT_EQ(gameCodeOf(c.playType), c.code) << c.playType;
    }
    struct Back {
        std::uint8_t code;
        int size;
        std::uint32_t playType;
    };
    // For code 34 the room size picks the play type: 2 gives 7, 3 gives 9, 4 gives 10, and sizes
    // such as 1 or 5 fall to 11. Unknown codes, 255 among them, give 0.
    for (const Back c : {Back{18, 4, 6},
                         {34, 2, 7},
                         {34, 3, 9},
                         {34, 4, 10},
                         {34, 1, 11},
                         {34, 5, 11},
                         {52, 2, 12},
                         {53, 2, 13},
                         {54, 2, 14},
                         {241, 2, 15},
                         {255, 4, 0},
                         {0, 4, 0},
                         {35, 4, 0}}) {
        EXPECT_EQ(gameCodeToPlayType(c.code, c.size), c.playType) << int(c.code) << "/" << c.size;
    }
}

TEST(NetRoomMember, FrameRingDropsItsOldestWhenFull) {
    NetFrameRing ring;
    // Three pushes beyond the capacity drop frames 0, 1 and 2. Entries are indexed from the
    // oldest, so the last push, frame kCapacity + 2, sits at count() - 1.
    for (std::uint32_t f = 0; f < NetFrameRing::kCapacity + 3; ++f) ring.push(f, f * 10);
    EXPECT_EQ(ring.count(), NetFrameRing::kCapacity);
    EXPECT_EQ(ring.oldest().frame, 3u);
    EXPECT_EQ(ring.at(ring.count() - 1).value, (NetFrameRing::kCapacity + 2) * 10);
}

TEST_F(NetRoomTable, AFifthMemberIsRefusedAndTheTableStays) {
    makeRoom(NetRoom::kHost, 4);
    const NetRoomMember before = room.member(3);
    EXPECT_FALSE(room.addMember(roomId(9), nullptr));
    EXPECT_EQ(room.memberCount(), 4);
    EXPECT_EQ(room.member(3), before);
}

TEST_F(NetRoomTable, RemovalCompactsAnOpenRoomAndMarksAClosedOneGone) {
    makeRoom(NetRoom::kHost, 4);
    std::uint8_t gone = 0;
    // In phase 1 the later members close the gap: 502 moves from slot 2 to 1, 503 from 3 to 2, and
    // no gone bit is reported.
    ASSERT_TRUE(room.removeMember(roomId(1), &gone));
    EXPECT_EQ(gone, 0);
    EXPECT_EQ(room.slotOf(roomId(2)), 1);
    EXPECT_EQ(room.slotOf(roomId(3)), 2);
    EXPECT_EQ(room.memberCount(), 3);

    room.setPhase(5);  // closed
    // In phase 5 member 502 keeps slot 1 and its bit, 1 << 1 = 2, is reported. memberCount() still
    // includes the gone member, while liveCount() falls to 2.
    ASSERT_TRUE(room.removeMember(roomId(2), &gone));
    EXPECT_EQ(gone, 1 << 1);
    EXPECT_EQ(room.slotOf(roomId(2)), 1);
    EXPECT_FALSE(room.slotView().connected[1]);
    EXPECT_EQ(room.liveCount(), 2);
    EXPECT_EQ(room.memberCount(), 3);
}

// The host's table lists 500 and 502 but not the guest's own 501. The kind sent with it decides
// the error: 12 says the host left, 6, 7 and 8 that the room broke, and 1 and 9 raise none.
TEST_F(NetRoomTable, AHostTableWithoutTheOwnEntryEndsPlayByKind) {
    struct Case {
        std::uint8_t kind;
        NetPlayError error;
    };
    for (const Case c : {Case{12, NetPlayError::kHostLeft},
                         {6, NetPlayError::kRoomBroke},
                         {7, NetPlayError::kRoomBroke},
                         {8, NetPlayError::kRoomBroke},
                         {1, NetPlayError::kNone},
                         {9, NetPlayError::kNone}}) {
        NetSessionStatus s;
        NetRoom guest{s};
        guest.setRole(NetRoom::kGuest);
        guest.setOwnId(roomId(1));
        guest.setHostId(roomId(0));
        guest.setPhase(3);
        EXPECT_EQ(guest.onRoomTable(roomId(0), c.kind, tableOf({roomId(0), roomId(2)})), c.error)
            << int(c.kind);
        EXPECT_EQ(guest.member(1).userId, roomId(2)) << "the table is taken either way";
    }
}

TEST_F(NetRoomTable, KindEightBeforePhaseSixBreaksTheRoomAndInPhaseSixMarksOthersReady) {
    makeRoom(NetRoom::kGuest, 3, 4);
    room.onStateMessage(roomId(0), 8);
    EXPECT_EQ(status.errorKind, std::int32_t(NetPlayError::kRoomBroke));

    NetSessionStatus s;
    NetRoom six{s};
    six.setRole(NetRoom::kGuest);
    six.setOwnId(roomId(1));
    six.setHostId(roomId(0));
    six.setPhase(1);
    for (int i = 0; i < 3; ++i) six.addMember(roomId(i), nullptr);
    six.setPhase(6);
    // In phase 6 the message that broke the room above sets kReady on slots 1 and 2, the guest's
    // own entry included, but not on slot 0, the host that sent it.
    six.onStateMessage(roomId(0), 8);
    EXPECT_EQ(s.errorKind, 0);
    EXPECT_TRUE(six.member(1).flags & net_member_flag::kReady);
    EXPECT_TRUE(six.member(2).flags & net_member_flag::kReady);
    EXPECT_FALSE(six.member(0).flags & net_member_flag::kReady);
}

TEST_F(NetRoomTable, PostStateKindWhileAKindIsPendingChangesNothing) {
    makeRoom(NetRoom::kGuest, 2, 3);
    ASSERT_TRUE(room.postStateKind(7));
    // Copied after the first post, so the comparison shows that the refused kind 10 left no trace.
    // The record keeps kind 7 and the phase at posting, 3.
    const NetRoomMember own = room.own();
    EXPECT_FALSE(room.postStateKind(10));
    EXPECT_EQ(room.pendingKind(), 7);
    EXPECT_EQ(room.own(), own);
    EXPECT_EQ(own.postedPhase, 3);
    EXPECT_EQ(own.stateKind, 7);
}

TEST_F(NetRoomTable, AQueuedRoomKindWaitsForThePendingOne) {
    makeRoom(NetRoom::kGuest, 2, 2);
    EXPECT_FALSE(room.queueRoomKind(7)) << "only the room-ready kinds are queued";
    ASSERT_TRUE(room.postStateKind(5));
    // Kind 16 can be queued while 5 is pending, but moveQueuedKind() refuses until the pending
    // kind is cleared. After the move 16 is pending and the queue is back to 0.
    ASSERT_TRUE(room.queueRoomKind(16));
    EXPECT_FALSE(room.moveQueuedKind());
    room.clearPendingKind();
    ASSERT_TRUE(room.moveQueuedKind());
    EXPECT_EQ(room.pendingKind(), 16);
    EXPECT_TRUE(room.own().flags & net_member_flag::kRoomReady);
    EXPECT_EQ(room.flags().queuedKind, 0);
}

TEST_F(NetRoomTable, TheHostFlagIsNeverTakenFromARecord) {
    makeRoom(NetRoom::kGuest, 3, 2);
    auto table = tableOf({roomId(0), roomId(1), roomId(2)});
    table[1].flags = net_member_flag::kHost;  // the guest's own entry, claiming host
    table[0].flags = 0;                       // the host's, claiming nothing
    room.onRoomTable(roomId(0), 1, table);
    EXPECT_FALSE(room.member(1).flags & net_member_flag::kHost);
    EXPECT_FALSE(room.own().flags & net_member_flag::kHost);
    EXPECT_EQ(room.hostId(), roomId(0));

    NetSessionStatus s;
    NetRoom host{s};
    host.setRole(NetRoom::kHost);
    host.setOwnId(roomId(0));
    host.setPhase(1);
    host.addMember(roomId(0), nullptr);
    host.storeOwnMember();
    NetRoomMember claim = enteringMember();
    // This replaces all the flags, so the kEntered bit checked below is set by the room and not
    // carried in by the record.
    claim.flags = net_member_flag::kHost;
    ASSERT_TRUE(host.onMemberRecord(roomId(3), 5, claim));
    EXPECT_FALSE(host.member(1).flags & net_member_flag::kHost);
    EXPECT_TRUE(host.member(1).flags & net_member_flag::kEntered);
    EXPECT_TRUE(host.own().flags & net_member_flag::kHost);
}

TEST_F(NetRoomTable, ClearFlagsClearsTheMaskShiftedLeftByOne) {
    struct Case {
        std::uint16_t mask;
        std::uint16_t left;
    };
    // The mask moves up one bit before it clears: 2 clears 0x4 and 8 clears 0x10. Even 0xffff
    // cannot reach the lowest bit, so 0x1 stays.
    for (const Case c :
         {Case{0xffff, 0x1}, {2, 0xffff & ~0x4}, {4, 0xffff & ~0x8}, {8, 0xffff & ~0x10}}) {
        NetSessionStatus s;
        NetRoom r{s};
        r.setRole(NetRoom::kHost);
        r.setOwnId(roomId(0));
        r.setPhase(1);
        NetRoomMember all = enteringMember();
        all.flags = 0xffff;
        r.addMember(roomId(5), &all);
        r.clearFlags(c.mask);
        EXPECT_EQ(r.member(0).flags, c.left) << c.mask;
    }
}

// A generator whose state reads 0: the host must draw again rather than share it.
class StuckGame : public FakeGame {
public:
    StuckGame() : FakeGame(0) {}
    std::uint32_t randomState() const override { return seeded_; }
    std::uint32_t engineRandomState() const override { return seeded_; }
    void seedRandom(std::uint32_t state) override { seeded_ = state; }

private:
    // Changes only through seedRandom(), so a non-zero reading later in the test shows that the
    // host's seed reached the game.
    std::uint32_t seeded_ = 0;
};

TEST(NetRoomSession, TheSharedSeedIsZeroWithoutASession) {
    StuckGame game;
    FakeManager manager;
    FakeLobby lobby;
    NetSceneMailbox mailbox;
    NetPlaySessionData session({mailbox, manager, lobby, game, {}});
    EXPECT_EQ(session.getSharedRandomSeed(), 0u);
    ASSERT_TRUE(session.start(0, 6));
    session.room().setRole(NetRoom::kHost);
    session.room().setOwnId(roomId(0));
    session.room().setPhase(1);
    session.room().addMember(roomId(0), nullptr);
    // Both generator readings are 0 here, yet the rolled values must come out non-zero, because 0
    // is what getSharedRandomSeed() returns without a session.
    session.hostRollRandomValues();
    EXPECT_NE(session.getSharedRandomSeed(), 0u);
    EXPECT_NE(session.room().hostRandomState(), 0u);
    ASSERT_TRUE(session.seedGameRandomFromHost());
    EXPECT_EQ(game.randomState(), session.room().hostRandomState());
    EXPECT_NE(game.randomState(), 0u);
    session.stop();
    EXPECT_EQ(session.getSharedRandomSeed(), 0u);
    EXPECT_FALSE(session.start(1, 6)) << "connect mode 1 never starts a session";
    EXPECT_FALSE(session.status().active);
}

TEST(NetRoomLocks, TakingALockOutOfOrderAbortsNamingBoth) {
    // The threadsafe style runs the death statement in a newly started copy of the test program,
    // not in a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    NetSessionStatus status;
    NetRoom room{status};
    NetRankedMutex outer{1, "lock-step outer"};
    // The outer lock belongs before the room's, so taking it second must abort. That happens in
    // the child process; this one holds neither lock afterwards and can take them in the right
    // order below.
    EXPECT_DEATH(
        {
            std::lock_guard first(room.lock());
            std::lock_guard second(outer);
        },
        "\"lock-step outer\" taken while holding \"room\"");
    std::lock_guard first(outer);
    std::lock_guard second(room.lock());
    EXPECT_TRUE(room.lock().heldHere());
}
