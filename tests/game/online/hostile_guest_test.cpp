// Guests that play against the rules without forging anything the message checks refuse: one
// that sends its member record again once the game is set up, to change the party the host
// builds, and peers that fall silent, fall behind or hold back their acknowledgements while the
// others play. The honest machines keep one table and one world between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/online/session/net_input_message.h"
#include "game/online/session/net_room_message.h"
#include "net_session_harness.h"
#include "session_scenes_harness.h"

namespace hostile_guest_test {
using net_session_test::Machine;
using net_session_test::Mesh;
using namespace net_member_flag;

constexpr int kHost = 0;

// A guest's own record as the character select leaves it.
NetRoomMember chosenRecord(int machine, int character) {
    NetRoomMember m = enteringMember();
    setMemberName(m, u"Guest-" + std::u16string(1, char16_t(u'0' + machine)));
    m.characterId = character;
    m.charaRecord[14] = 10;  // level 10
    m.stage = 40;
    return m;
}

struct LateRecordCase {
    const char* name;
    // The member's first record (character 3) reached the host before this one.
    bool firstArrived;
    std::uint8_t kind;
    // The later record: another character and stage, flags the host keeps itself.
    int character;
    std::uint16_t flags;
    // What the host's entry holds afterwards: the character, flags that must be set and must be
    // clear, and the remembered kind.
    int characterAfter;
    std::uint16_t flagsSet, flagsClear;
    std::uint8_t stateKindAfter;
};

const LateRecordCase kLateRecords[] = {
    {"FirstRecordFillsTheEnteringEntry", false, 4, 7, 0, 7, 0, 0, 0},
    {"LaterRecordKeepsTheCharacter", true, 4, 5, kReady | kContinue | kRoundEnd, 3, 0,
     kReady | kContinue | kRoundEnd, 0},
    {"LaterRecordOfKind15KeepsTheEntry", true, 15, 9, kQuit, 3, 0, kQuit, 0},
    {"LaterRecordCountsByItsKind", true, 5, 5, kReady, 3, kEntered, kReady, 5},
};

class LateGuestRecord : public ::testing::TestWithParam<LateRecordCase> {};

// In a game under way (the room closed at the start, each guest's entry "Entering" until its
// record arrives), a guest's record may only fill its entry once; a record sent after that takes
// the kind alone.
TEST_P(LateGuestRecord, OnlyFillsAnEntryWaitingForItsFirstRecord) {
    const LateRecordCase& c = GetParam();
    Mesh mesh(3);
    mesh.startGame();
    mesh.run(50);
    NetPlaySessionData& host = mesh.session(kHost);
    ASSERT_TRUE(host.room().isClosed());
    const std::uint64_t guest = net_test::userOf(2);
    if (c.firstArrived) host.onP2PMessage(guest, encodeMemberMessage(4, chosenRecord(2, 3)));
    const NetRoomMember before = host.room().member(2);
    NetRoomMember later = chosenRecord(2, c.character);
    setMemberName(later, u"Forged");
    later.stage = 41;
    later.flags = c.flags;
    host.onP2PMessage(guest, encodeMemberMessage(c.kind, later));
    EXPECT_EQ(host.guard().totalRefusals(), 0u) << "the record is well formed";

    const NetRoomMember after = host.room().member(2);
    EXPECT_EQ(after.userId, guest);
    EXPECT_EQ(after.slot, 2);
    EXPECT_EQ(after.characterId, c.characterAfter);
    EXPECT_EQ(after.flags & c.flagsSet, c.flagsSet);
    EXPECT_EQ(after.flags & c.flagsClear, 0);
    EXPECT_EQ(after.stateKind, c.stateKindAfter);
    if (c.firstArrived) {
        EXPECT_EQ(after.name, before.name);
        EXPECT_EQ(after.stage, before.stage);
        EXPECT_EQ(after.charaRecord, before.charaRecord);
    } else {
        EXPECT_EQ(after.name, later.name) << "the first record fills the entry";
        EXPECT_EQ(host.room().flags().ownChanged, 1) << "and goes out in the host's table";
    }
    mesh.run(100);
    mesh.expectSameSteps({0, 1, 2});
}

INSTANTIATE_TEST_SUITE_P(HostileGuest, LateGuestRecord, ::testing::ValuesIn(kLateRecords),
                         [](const auto& info) { return std::string(info.param.name); });

// The room as players meet it: every guest chose a character in the open room, the host started
// the game, and at play one guest sends its record again with another character. Every machine's
// table still names the characters chosen in the room, so every machine builds one party.
TEST(HostileGuest, ARecordSentAtPlayLeavesEveryTableAlike) {
    net_test::loopbackOnly();
    session_scenes_test::SessionScenesMesh mesh(3);
    ASSERT_TRUE(mesh.openRoom());
    const std::array<int, 3> chosen{3, 4, 6};
    for (int i = 0; i < 3; ++i)
        mesh.machine(i).session->setOwnMemberData(chosenRecord(i, chosen[i]));
    auto tablesHold = [&](const std::array<int, 3>& characters) {
        for (int i = 0; i < 3; ++i) {
            for (int e = 0; e < 3; ++e) {
                const NetRoomMember m = mesh.room(i).member(e);
                const int machine = int(m.userId - net_test::userOf(0));
                if (m.userId == 0 || machine < 0 || machine > 2) return false;
                if (m.characterId != characters[std::size_t(machine)]) return false;
            }
        }
        return true;
    };
    ASSERT_TRUE(mesh.runUntil([&] { return tablesHold(chosen); }, 600));
    mesh.machine(0).mailbox.postRequest(net_request::kStartGame);
    ASSERT_TRUE(mesh.reachAll(net_status::kWaitingReady));
    mesh.postAll(net_request::kReady);
    ASSERT_TRUE(mesh.reachAll(net_status::kPlaying));

    mesh.machine(0).session->onP2PMessage(net_test::userOf(2),
                                          encodeMemberMessage(4, chosenRecord(2, 5)));
    mesh.run(300);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mesh.status(i), net_status::kPlaying) << "machine " << i;
        EXPECT_EQ(mesh.record(i).errorFlag, 0) << "machine " << i;
    }
    EXPECT_TRUE(tablesHold(chosen)) << "a table took the character sent at play";
}

// What one peer does from a point of the game on.
enum class Peer { kHonest, kSilent, kSlow, kWithholdsAcks };

struct StallCase {
    const char* name;
    int peers;
    int odd;  // the peer that plays otherwise (never the host)
    Peer does;
};

const StallCase kStalls[] = {
    {"HonestThree", 3, 2, Peer::kHonest},
    {"SilentOfThree", 3, 2, Peer::kSilent},
    {"SlowOfThree", 3, 1, Peer::kSlow},
    {"WithholdsAcksOfThree", 3, 2, Peer::kWithholdsAcks},
    {"HonestFour", 4, 3, Peer::kHonest},
    {"SilentOfFour", 4, 1, Peer::kSilent},
    {"SlowOfFour", 4, 3, Peer::kSlow},
    {"WithholdsAcksOfFour", 4, 1, Peer::kWithholdsAcks},
    {"LastWithholdsAcksOfFour", 4, 3, Peer::kWithholdsAcks},
};

// The steps of play before the odd peer turns, and after: more than the game's stall limit and
// a long stretch of play beyond it.
constexpr int kWarmSteps = 100;
constexpr int kAfterSteps = 2600;

// A peer that withholds its acknowledgements: its own words go out on time, as far as the most
// advanced honest machine has queued its own, but its acknowledgements stay where they were
// (zero, which a receiver never takes below what it already holds).
class AckWithholder {
public:
    AckWithholder(Mesh& mesh, int peer)
        : mesh_(mesh), peer_(peer), last_(mesh.session(peer).lockStep().sentUpTo() - 1) {}

    void send() {
        std::uint32_t queued = 0;
        for (int i = 0; i < mesh_.count(); ++i) {
            if (i != peer_) queued = std::max(queued, mesh_.session(i).lockStep().frame());
        }
        if (queued == 0) return;
        last_ = std::max(last_, std::min(queued - 1, last_ + 8));
        NetInputPayload payload;
        payload.lastFrame = last_;
        std::array<std::uint8_t, net_input_message::kBytes> bytes{};
        encodeInputMessage(payload, bytes);
        for (int i = 0; i < mesh_.count(); ++i) {
            if (i != peer_) mesh_.session(i).onP2PMessage(net_test::userOf(peer_), bytes);
        }
    }

private:
    Mesh& mesh_;
    int peer_;
    std::uint32_t last_;
};

class GuestStall : public ::testing::TestWithParam<StallCase> {};

// Only a peer that is silent or holds the window back is dropped; a slow peer is waited for and
// no honest peer is ever dropped for another's conduct. After the drop the others play on alike.
TEST_P(GuestStall, DropsOnlyThePeerThatHoldsTheGame) {
    const StallCase& c = GetParam();
    Mesh mesh(c.peers);
    mesh.startGame();
    mesh.run(kWarmSteps);
    std::vector<std::size_t> appliedBefore;
    for (int i = 0; i < c.peers; ++i) appliedBefore.push_back(mesh.machine(i).applied.size());
    const bool dropped = c.does == Peer::kSilent || c.does == Peer::kWithholdsAcks;
    std::unique_ptr<AckWithholder> withholder;
    if (c.does == Peer::kWithholdsAcks) withholder = std::make_unique<AckWithholder>(mesh, c.odd);
    for (int step = 0; step < kAfterSteps; ++step) {
        Machine& odd = mesh.machine(c.odd);
        odd.paused = c.does == Peer::kSilent || c.does == Peer::kWithholdsAcks ||
                     (c.does == Peer::kSlow && step % 3 != 0);
        mesh.step();
        if (withholder) withholder->send();
    }

    std::vector<int> playing;
    for (int i = 0; i < c.peers; ++i) {
        if (!dropped || i != c.odd) playing.push_back(i);
    }
    for (int i : playing) {
        SCOPED_TRACE("machine " + std::to_string(i));
        NetPlaySessionData& s = mesh.session(i);
        EXPECT_TRUE(s.status().inGame);
        EXPECT_EQ(s.status().errorFlag, 0);
        EXPECT_EQ(s.status().errorKind, 0);
        const NetSlotView view = s.room().slotView();
        for (int j : playing) EXPECT_TRUE(view.connected[std::size_t(j)]) << "slot " << j;
        if (dropped) EXPECT_FALSE(view.connected[std::size_t(c.odd)]);
        EXPECT_EQ(s.lockStep().firstMismatchFrame(), ~0u);
        const auto& applied = mesh.machine(i).applied;
        ASSERT_GT(applied.size(), appliedBefore[std::size_t(i)] + 300) << "the game went on";
        if (!dropped) continue;
        for (std::size_t k = applied.size() - 50; k < applied.size(); ++k) {
            ASSERT_EQ(applied[k][std::size_t(c.odd)], 0u) << "the dropped slot stands still";
        }
    }
    mesh.expectSameSteps(playing);
}

INSTANTIATE_TEST_SUITE_P(HostileGuest, GuestStall, ::testing::ValuesIn(kStalls),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace hostile_guest_test
