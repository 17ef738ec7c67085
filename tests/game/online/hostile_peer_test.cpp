// Messages a scripted peer forges into a running four-player game: each is refused (or, for a
// record naming another player, taken as its sender's own), the game goes on, and the honest
// machines keep stepping alike.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "net_session_harness.h"
#include "session_scenes_harness.h"
#include "support/hostile_messages.h"

namespace {
using hostile_messages::HostileMessage;
using hostile_messages::idOf;
using hostile_messages::kForger;
using hostile_messages::kHost;
using hostile_messages::kVictim;
using hostile_messages::recordFrom;
using net_session_test::Mesh;
using HostileCase = HostileMessage;
}  // namespace

// Holds no state of its own. The case parameter carries the forged bytes, the sender, the victim
// and the expected refusal, and the test body builds a new mesh for it.
class HostilePeer : public ::testing::TestWithParam<HostileCase> {};

// A case takes one of two ways in: control messages travel through the sender's transport to the
// victim's peer, while the others are handed straight to the victim's session. Both then share the
// checks on flags, status and equal steps.
TEST_P(HostilePeer, IsRefusedAndTheHonestMachinesStayAlike) {
    const HostileCase& c = GetParam();
    Mesh mesh(4);
    mesh.startGame();
    mesh.run(100);
    NetPlaySessionData& victim = mesh.session(c.victim);
    // Phase 0 in a case means that the room keeps the phase the running game gave it.
    if (c.phase != 0) victim.room().setPhase(c.phase);
    const std::vector<std::uint8_t> bytes = c.bytes();
    if (c.control) {
        // The peer, not the session, counts forged closes, so the bytes must arrive over the
        // transport. The ten runs that follow give them time to be delivered.
        mesh.machine(c.sender).transport->send(idOf(c.victim), bytes.data(), bytes.size(),
                                               platform::net::SendType::Reliable, 0);
        mesh.run(10);
        EXPECT_EQ(mesh.machine(c.victim).peer->counts().forgedClose, 1u)
            << c.message << " (unguarded it would have " << c.withoutGuard << ")";
        EXPECT_FALSE(mesh.machine(c.victim).peer->isClosing()) << c.message;
    } else {
        for (int i = 0; i < c.copies; ++i) victim.onP2PMessage(idOf(c.sender), bytes);
        // At least one refusal is asked for, not an exact number, because a case may send several
        // copies.
        EXPECT_GE(victim.guard().refusals(c.reason, idOf(c.sender)), 1u)
            << c.message << " (unguarded it would have " << c.withoutGuard << ")";
    }
    // One refusal would not show that a flood is held back, so the guard must have turned away
    // 2,000 copies or more.
    if (c.reason == NetRefusal::kFlood) {
        EXPECT_GE(victim.guard().refusals(c.reason, idOf(c.sender)), 2000u);
    }
    // The flags are copied before the 200 further runs, so nothing those runs do to the room can
    // hide a flag that the message raised.
    const NetRoom::Flags flags = victim.room().flags();
    EXPECT_EQ(flags.kickSeen, 0) << c.message;
    EXPECT_EQ(flags.startRequested, 0) << c.message;
    EXPECT_EQ(flags.goSeen, 0) << c.message;
    // Only a case that forced a phase needs this before the mesh runs on.
    if (c.phase != 0) victim.room().setPhase(5);
    mesh.run(200);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(mesh.session(i).status().inGame) << c.message << ": machine " << i;
        EXPECT_EQ(mesh.session(i).status().errorKind, 0) << c.message << ": machine " << i;
        // In this mesh machine i sits in slot i, so the victim's index is also its expected slot.
        // Every machine must still list it there.
        EXPECT_EQ(mesh.session(i).room().slotOf(idOf(kVictim)), kVictim) << c.message;
    }
    // The sender's machine is compared too, since only its message was forged and its game goes on
    // like the others.
    mesh.expectSameSteps({0, 1, 2, 3});
}

namespace hostile_messages {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HostileMessage. Without it a failed case would be printed as raw bytes.
void PrintTo(const HostileMessage& m, std::ostream* out) {
    *out << m.message;
}
}  // namespace hostile_messages

// The case's message without its spaces and signs.
std::string caseName(const ::testing::TestParamInfo<HostileCase>& info) {
    // GoogleTest accepts only letters, digits and underscores in a case name, and names must be
    // unique in a suite. Two messages that differ only in spaces or signs would therefore clash.
    std::string name;
    for (const char* p = info.param.message; *p; ++p) {
        // The cast matters because isalnum is undefined for a negative char.
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Messages, HostilePeer,
                         ::testing::ValuesIn(hostile_messages::hostileMessages()), caseName);

// The parameterized suite above runs as Messages/HostilePeer, so this plain test can share the
// name without mixing fixtures.
TEST(HostilePeer, ARecordNamingAnotherIdIsTakenAsTheSendersOwn) {
    Mesh mesh(4);
    mesh.startGame();
    mesh.run(100);
    NetPlaySessionData& host = mesh.session(kHost);
    // The record claims slot 0, the host's entry, although the forger sends it.
    host.onP2PMessage(idOf(kForger), recordFrom(3, [](NetRoomMember& m) { m.slot = 0; }));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(host.room().member(i).userId, idOf(i)) << "entry " << i;
        EXPECT_EQ(host.room().member(i).slot, i) << "entry " << i;
    }
    // The record is not thrown away: its character lands in the forger's entry, while the ids and
    // slots checked above stay as they were.
    EXPECT_EQ(host.room().member(kForger).characterId, 3);
    mesh.run(200);
    mesh.expectSameSteps({0, 1, 2, 3});
}

// The same forgeries from a third member while the room is still open (no game yet): the host
// and the other guest refuse each one, keep the forger's honest record, and the room stays open
// with all three in it.
namespace {
std::vector<HostileCase> roomCases() {
    std::vector<HostileCase> cases;
    for (HostileCase& c : hostile_messages::hostileMessages()) {
        // The room test sends everything as kForger through onP2PMessage, so cases with another
        // sender or with control bytes cannot be played there.
        const bool fromGuest = c.sender == kForger && !c.control;
        const bool inRoom = c.reason == NetRefusal::kNotHost ||
                            c.reason == NetRefusal::kBadRecord ||
                            c.reason == NetRefusal::kOversize || c.reason == NetRefusal::kFlood;
        if (fromGuest && inRoom) cases.push_back(c);
    }
    return cases;
}
}  // namespace

class HostileRoomMember : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileRoomMember, IsRefusedAndTheRoomStaysOpen) {
    const HostileCase& c = GetParam();
    net_test::loopbackOnly();
    session_scenes_test::SessionScenesMesh mesh(3);
    ASSERT_TRUE(mesh.openRoom());
    NetPlaySessionData& victim = *mesh.machine(c.victim).session;
    NetRoom& room = victim.room();
    // The slot is looked up by id, and the check below keeps a failed lookup from being used as an
    // index.
    const std::uint8_t forgerSlot = room.slotOf(idOf(kForger));
    ASSERT_LT(forgerSlot, NetRoom::kEntries);
    // A copy taken before the forgery, to compare with the entry afterwards.
    const NetRoomMember honest = room.member(forgerSlot);
    const std::vector<std::uint8_t> bytes = c.bytes();
    for (int i = 0; i < c.copies; ++i) victim.onP2PMessage(idOf(kForger), bytes);
    EXPECT_GE(victim.guard().refusals(c.reason, idOf(kForger)), 1u)
        << c.message << " (unguarded it would have " << c.withoutGuard << ")";
    const NetRoomMember kept = room.member(forgerSlot);
    EXPECT_EQ(kept.characterId, honest.characterId) << c.message;
    EXPECT_EQ(kept.stage, honest.stage) << c.message;
    EXPECT_EQ(kept.name, honest.name) << c.message;
    const NetRoom::Flags flags = room.flags();
    EXPECT_EQ(flags.kickSeen, 0) << c.message;
    EXPECT_EQ(flags.startRequested, 0) << c.message;
    mesh.run(120);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mesh.status(i), net_status::kInRoom) << c.message << ": machine " << i;
        EXPECT_EQ(mesh.record(i).errorFlag, 0) << c.message << ": machine " << i;
        EXPECT_EQ(mesh.room(i).memberCount(), 3) << c.message << ": machine " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Messages, HostileRoomMember, ::testing::ValuesIn(roomCases()), caseName);
