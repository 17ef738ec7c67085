// Messages a scripted peer forges into a running four-player game: each is refused (or, for a
// record naming another player, taken as its sender's own), the game goes on, and the honest
// machines keep stepping alike.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "game/online/net_control_packet.h"
#include "game/online/net_drop_message.h"
#include "game/online/net_input_message.h"
#include "game/online/net_room_message.h"
#include "net_session_harness.h"
#include "session_scenes_harness.h"

namespace {
using net_session_test::Mesh;

constexpr int kHost = 0, kVictim = 1, kForger = 2;

std::uint64_t idOf(int machine) {
    return net_test::userOf(machine);
}

NetRoomMember chosenMember(int machine) {
    NetRoomMember m = enteringMember();
    m.userId = idOf(machine);
    m.characterId = 3;
    m.charaRecord[14] = 10;  // level 10
    m.stage = 40;
    return m;
}

std::vector<std::uint8_t> recordFrom(int machine, std::function<void(NetRoomMember&)> change) {
    NetRoomMember m = chosenMember(machine);
    change(m);
    return encodeMemberMessage(4, m);
}

std::array<NetRoomMember, 4> honestTable() {
    std::array<NetRoomMember, 4> table{};
    for (int i = 0; i < 4; ++i) {
        table[i] = chosenMember(i);
        table[i].slot = std::uint8_t(i);
    }
    table[0].flags = net_member_flag::kHost;
    return table;
}

std::vector<std::uint8_t> inputMessage(std::size_t size) {
    NetInputPayload payload;
    std::array<std::uint8_t, net_input_message::kBytes> bytes{};
    encodeInputMessage(payload, bytes);
    std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
    out.resize(size, 0);
    return out;
}

// A notice that the slot stands still from the frame, with no words, cut or padded to size.
std::vector<std::uint8_t> dropNotice(std::uint8_t slot, std::uint32_t frame, std::size_t size) {
    NetDropNotice notice;
    notice.slot = slot;
    notice.dropFrame = frame;
    const auto bytes = encodeDropMessage(notice);
    std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
    out.resize(size, 0);
    return out;
}

struct HostileCase {
    const char* message;
    // What the unguarded exchange would have done with it.
    const char* withoutGuard;
    int victim;
    int sender;
    std::function<std::vector<std::uint8_t>()> bytes;
    NetRefusal reason;
    int copies = 1;
    // The room phase the victim is put in first (0: left as it is).
    std::int32_t phase = 0;
    // Sent through the sender's transport for the victim's peer session, which keeps it.
    bool control = false;
};

std::vector<HostileCase> hostileCases() {
    return {
        {"close from a guest", "ended the victim's session as if the host had closed it", kVictim,
         kForger,
         [] {
             const auto close = writeControlPacket(controlPacket(LNetControlKind::Close));
             return std::vector<std::uint8_t>(close.begin(), close.end());
         },
         NetRefusal::kNotHost, 1, 0, true},
        {"kind 3 from a guest", "kicked the victim", kVictim, kForger,
         [] { return encodeStateMessage(3); }, NetRefusal::kNotHost},
        {"kind 6 from a guest", "started the host's open room", kHost, kForger,
         [] { return encodeStateMessage(6); }, NetRefusal::kNotHost, 1, 1},
        {"kind 8 from a guest", "ended the game with error 2", kVictim, kForger,
         [] { return encodeStateMessage(8); }, NetRefusal::kNotHost},
        {"room table from a guest", "dropped the victim from its table: error 6", kVictim, kForger,
         [] {
             auto table = honestTable();
             table[kVictim] = NetRoomMember{};
             return encodeTableMessage(12, table);
         },
         NetRefusal::kNotHost},
        {"duplicate id in the host's table", "gave one player two slots", kVictim, kHost,
         [] {
             auto table = honestTable();
             table[3].userId = idOf(2);
             return encodeTableMessage(1, table);
         },
         NetRefusal::kBadRecord},
        {"unterminated name", "read the name past its eleven units", kHost, kForger,
         [] {
             auto bytes = recordFrom(kForger, [](NetRoomMember&) {});
             bytes[net_room_message::kRecordsAt + 34] = 'A';
             return bytes;
         },
         NetRefusal::kBadRecord},
        {"character 79", "read past the character table", kHost, kForger,
         [] { return recordFrom(kForger, [](NetRoomMember& m) { m.characterId = 79; }); },
         NetRefusal::kBadRecord},
        {"stage 427", "read past the stage table", kHost, kForger,
         [] { return recordFrom(kForger, [](NetRoomMember& m) { m.stage = 427; }); },
         NetRefusal::kBadRecord},
        {"level 100", "built a character above the level table", kHost, kForger,
         [] { return recordFrom(kForger, [](NetRoomMember& m) { m.charaRecord[14] = 100; }); },
         NetRefusal::kBadRecord},
        {"host random state 0", "froze every machine's generator", kVictim, kHost,
         [] {
             auto table = honestTable();
             table[0].randomValues = {1, 2, 3, 4};
             table[0].randomState = 0;
             return encodeTableMessage(1, table);
         },
         NetRefusal::kBadRecord},
        {"inflated ack", "counted frames the victim never sent as received", kVictim, kForger,
         [] {
             NetInputPayload payload;
             payload.acks.fill(0x7ffffff0);
             payload.lastFrame = 0;
             std::array<std::uint8_t, net_input_message::kBytes> bytes{};
             encodeInputMessage(payload, bytes);
             return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
         },
         NetRefusal::kInflatedAck},
        {"short input message", "read four bytes past the message", kVictim, kForger,
         [] { return inputMessage(92); }, NetRefusal::kBadInput},
        {"long input message", "took trailing bytes as part of a frame", kVictim, kForger,
         [] { return inputMessage(100); }, NetRefusal::kBadInput},
        {"wrong input header", "took a payload of another version", kVictim, kForger,
         [] {
             auto bytes = inputMessage(96);
             bytes[6] = 2;
             return bytes;
         },
         NetRefusal::kBadInput},
        {"message over 1,324 bytes", "overran its receive buffer", kVictim, kForger,
         [] { return std::vector<std::uint8_t>(1325, 0x90); }, NetRefusal::kOversize},
        {"drop notice from a guest", "stood a live player still on the victim alone", kVictim,
         kForger, [] { return dropNotice(3, 200, net_drop_message::kBytes); },
         NetRefusal::kNotHost},
        {"short drop notice", "read four bytes past the message", kVictim, kHost,
         [] { return dropNotice(3, 200, net_drop_message::kBytes - 4); }, NetRefusal::kBadDrop},
        {"drop notice with 33 words", "read past its 32 words", kVictim, kHost,
         [] {
             auto bytes = dropNotice(3, 200, net_drop_message::kBytes);
             bytes[9] = 33;
             return bytes;
         },
         NetRefusal::kBadDrop},
        {"drop notice for the host's own slot", "stood the host still on the victim alone", kVictim,
         kHost, [] { return dropNotice(0, 200, net_drop_message::kBytes); }, NetRefusal::kBadDrop},
        {"drop notice far ahead", "waited for the slot's words up to a frame never sent", kVictim,
         kHost, [] { return dropNotice(3, 100000, net_drop_message::kBytes); },
         NetRefusal::kBadDrop},
        {"flood of 3,000 room messages", "held the inner lock for each", kVictim, kForger,
         [] { return encodeStateMessage(4); }, NetRefusal::kFlood, 3000},
    };
}
}  // namespace

class HostilePeer : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostilePeer, IsRefusedAndTheHonestMachinesStayAlike) {
    const HostileCase& c = GetParam();
    Mesh mesh(4);
    mesh.startGame();
    mesh.run(100);
    NetPlaySessionData& victim = mesh.session(c.victim);
    if (c.phase != 0) victim.room().setPhase(c.phase);
    const std::vector<std::uint8_t> bytes = c.bytes();
    if (c.control) {
        mesh.machine(c.sender).transport->send(idOf(c.victim), bytes.data(), bytes.size(),
                                               platform::net::SendType::Reliable, 0);
        mesh.run(10);
        EXPECT_EQ(mesh.machine(c.victim).peer->counts().forgedClose, 1u)
            << c.message << " (unguarded it would have " << c.withoutGuard << ")";
        EXPECT_FALSE(mesh.machine(c.victim).peer->isClosing()) << c.message;
    } else {
        for (int i = 0; i < c.copies; ++i) victim.onP2PMessage(idOf(c.sender), bytes);
        EXPECT_GE(victim.guard().refusals(c.reason, idOf(c.sender)), 1u)
            << c.message << " (unguarded it would have " << c.withoutGuard << ")";
    }
    if (c.reason == NetRefusal::kFlood) {
        EXPECT_GE(victim.guard().refusals(c.reason, idOf(c.sender)), 2000u);
    }
    const NetRoom::Flags flags = victim.room().flags();
    EXPECT_EQ(flags.kickSeen, 0) << c.message;
    EXPECT_EQ(flags.startRequested, 0) << c.message;
    EXPECT_EQ(flags.goSeen, 0) << c.message;
    if (c.phase != 0) victim.room().setPhase(5);
    mesh.run(200);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(mesh.session(i).status().inGame) << c.message << ": machine " << i;
        EXPECT_EQ(mesh.session(i).status().errorKind, 0) << c.message << ": machine " << i;
        EXPECT_EQ(mesh.session(i).room().slotOf(idOf(kVictim)), kVictim) << c.message;
    }
    mesh.expectSameSteps({0, 1, 2, 3});
}

void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.message;
}

// The case's message without its spaces and signs.
std::string caseName(const ::testing::TestParamInfo<HostileCase>& info) {
    std::string name;
    for (const char* p = info.param.message; *p; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Messages, HostilePeer, ::testing::ValuesIn(hostileCases()), caseName);

TEST(HostilePeer, ARecordNamingAnotherIdIsTakenAsTheSendersOwn) {
    Mesh mesh(4);
    mesh.startGame();
    mesh.run(100);
    NetPlaySessionData& host = mesh.session(kHost);
    host.onP2PMessage(idOf(kForger), recordFrom(3, [](NetRoomMember& m) { m.slot = 0; }));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(host.room().member(i).userId, idOf(i)) << "entry " << i;
        EXPECT_EQ(host.room().member(i).slot, i) << "entry " << i;
    }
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
    for (HostileCase& c : hostileCases()) {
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
    const std::uint8_t forgerSlot = room.slotOf(idOf(kForger));
    ASSERT_LT(forgerSlot, NetRoom::kEntries);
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
