/*
 * Builds a catalogue of forged network messages, each paired with the refusal a receiver is
 * expected to give. Most entries start from a well-formed message and break one thing, such as its
 * sender, its length or a single field, so that the expected reason points at that change. Room
 * and lock-step forgeries are listed apart and joined into one list for the tests. Entries hold
 * builders rather than bytes, so a message is encoded only when its builder is called.
 */
#include "support/hostile_messages.h"

#include <array>

#include "game/online/peer/net_control_packet.h"
#include "game/online/session/net_drop_message.h"
#include "game/online/session/net_input_message.h"
#include "game/online/session/net_room_message.h"
#include "support/net_test_mesh.h"

namespace hostile_messages {
namespace {
// The baseline every forged record departs from: an entering member with its character, level and
// stage filled in. The slot is left as it came; honestTable sets it. Byte 14 of charaRecord is the
// level, the same byte the "level 100" entry overwrites.
NetRoomMember chosenMember(int machine) {
    NetRoomMember m = enteringMember();
    m.userId = idOf(machine);
    m.characterId = 3;
    m.charaRecord[14] = 10;  // level 10
    m.stage = 40;
    return m;
}

// A full room in which machine i sits in slot i under its own id and slot 0 alone is given the
// host flag. Table forgeries alter one member of it.
std::array<NetRoomMember, 4> honestTable() {
    std::array<NetRoomMember, 4> table{};
    for (int i = 0; i < 4; ++i) {
        table[i] = chosenMember(i);
        table[i].slot = std::uint8_t(i);
    }
    table[0].flags = net_member_flag::kHost;
    return table;
}

// Encodes a default payload and then forces the length: from a 96-byte message, 92 cuts the last
// four bytes, 100 adds four zeros and 96 leaves it whole.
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

// In each entry the receiving machine comes before the sending one. Bad tables are sent as the
// host, because a guest's table is expected to be refused for its sender (kNotHost), which would
// hide the bad field.
std::vector<HostileMessage> roomForgeries() {
    return {
        {"close from a guest", "ended the victim's session as if the host had closed it", kVictim,
         kForger,
         [] {
             // The close packet is built the ordinary way; only its sender is wrong.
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
             // A default member blanks the victim's slot while the other three stay honest.
             table[kVictim] = NetRoomMember{};
             return encodeTableMessage(12, table);
         },
         NetRefusal::kNotHost},
        {"duplicate id in the host's table", "gave one player two slots", kVictim, kHost,
         [] {
             auto table = honestTable();
             // Slots 2 and 3 now both carry machine 2's id but keep their own slot numbers, so the
             // repeated id is the only conflict.
             table[3].userId = idOf(2);
             return encodeTableMessage(1, table);
         },
         NetRefusal::kBadRecord},
        {"unterminated name", "read the name past its eleven units", kHost, kForger,
         [] {
             auto bytes = recordFrom(kForger, [](NetRoomMember&) {});
             // Written into the encoded bytes, not the member, so the encoder gets no chance to
             // shorten or end the name.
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
             // Nonzero values beside the zero state leave the state as the field to refuse.
             table[0].randomValues = {1, 2, 3, 4};
             table[0].randomState = 0;
             return encodeTableMessage(1, table);
         },
         NetRefusal::kBadRecord},
    };
}

// Several entries sit just past a limit: 1,325 bytes against 1,324, or 33 words against 32.
// Malformed drop notices come from the host, so the sender rule can't be what refuses them. The
// flood repeats one small state message 3,000 times; the count is what gets it refused.
std::vector<HostileMessage> lockStepForgeries() {
    return {
        {"inflated ack", "counted frames the victim never sent as received", kVictim, kForger,
         [] {
             NetInputPayload payload;
             // Every ack claims frame 2,147,483,632, only 15 below the largest signed 32-bit
             // value, while the message keeps its proper length and header.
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
             // Full length, so the changed header byte is the reason for refusal and not the size.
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
             // The word count is patched after encoding and the length stays right, leaving a
             // count one above what the notice can hold.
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

// Takes the id from the test mesh, so forged records name the same users as its machines.
std::uint64_t idOf(int machine) {
    return net_test::userOf(machine);
}

// The change runs before encoding and must hold a callable, since calling an empty std::function
// throws. To alter raw bytes, pass a change that does nothing and edit the result, as the
// unterminated name does.
std::vector<std::uint8_t> recordFrom(int machine,
                                     const std::function<void(NetRoomMember&)>& change) {
    NetRoomMember m = chosenMember(machine);
    change(m);
    return encodeMemberMessage(4, m);
}

std::vector<HostileMessage> hostileMessages() {
    std::vector<HostileMessage> all = roomForgeries();
    // The loop keeps the returned temporary list alive until it ends, so its entries can be moved
    // out.
    for (HostileMessage& m : lockStepForgeries()) all.push_back(std::move(m));
    return all;
}

// True for "character 79" or the flood, false for the duplicate id, which the host sends, and for
// the oversize and inflated-ack entries even though a guest sends them.
bool roomMemberSends(const HostileMessage& m) {
    return m.sender == kForger && m.reason != NetRefusal::kOversize &&
           m.reason != NetRefusal::kInflatedAck;
}
}  // namespace hostile_messages
