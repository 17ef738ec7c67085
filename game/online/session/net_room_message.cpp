/*
 * Builds and reads the three room messages: a bare state kind, one member record, or the table of
 * four. Each encoder gets a zeroed buffer with its header from head and then writes its records
 * behind it. The decoder finds the expected shape from the type, insists on its exact length and
 * leaves the meaning of the values to its caller.
 */
#include "game/online/session/net_room_message.h"

#include "game/online/peer/net_wire_bytes.h"

namespace net_room_message_codec {
using namespace net_room_message;

// The second length field leaves out the first four bytes, so an 8-byte message carries 8 and then
// 4. The size must cover the eight header bytes, as nothing here checks it.
std::vector<std::uint8_t> head(std::uint16_t type, std::uint16_t bytes, std::uint8_t code,
                               std::uint8_t kind) {
    std::vector<std::uint8_t> out(bytes, 0);
    net_wire::putLe16(out.data(), type);
    net_wire::putLe16(out.data() + 2, bytes);
    net_wire::putLe16(out.data() + 4, std::uint16_t(bytes - 4));
    out[6] = code;
    out[7] = kind;
    return out;
}

struct Shape {
    NetRoomMessageType type;
    std::uint16_t bytes;
    std::uint8_t code;
    int records;
};

std::optional<Shape> shapeOf(std::uint16_t type) {
    if (type == kMemberType)
        return Shape{NetRoomMessageType::kMember, kMemberBytes, kMemberCode, 1};
    if (type == kTableType) return Shape{NetRoomMessageType::kTable, kTableBytes, kTableCode, 4};
    // Bits 4 to 6 are ignored, so eight type values are read as a state message, while the encoder
    // writes just the plain one.
    if ((type & ~0x70u) == kStateType) {
        return Shape{NetRoomMessageType::kState, kStateBytes, kStateCode, 0};
    }
    return std::nullopt;
}
}  // namespace net_room_message_codec

using namespace net_room_message_codec;

std::vector<std::uint8_t> encodeStateMessage(std::uint8_t kind) {
    return head(kStateType, kStateBytes, kStateCode, kind);
}

std::vector<std::uint8_t> encodeMemberMessage(std::uint8_t kind, const NetRoomMember& own) {
    std::vector<std::uint8_t> out = head(kMemberType, kMemberBytes, kMemberCode, kind);
    encodeMember(own, std::span<std::uint8_t, NetRoomMember::kBytes>(out.data() + kRecordsAt,
                                                                     NetRoomMember::kBytes));
    return out;
}

std::vector<std::uint8_t> encodeTableMessage(std::uint8_t kind,
                                             const std::array<NetRoomMember, 4>& table) {
    std::vector<std::uint8_t> out = head(kTableType, kTableBytes, kTableCode, kind);
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Records lie back to back: the one at index 2 starts 320 bytes after kRecordsAt.
        encodeMember(table[i], std::span<std::uint8_t, NetRoomMember::kBytes>(
                                   out.data() + kRecordsAt + i * NetRoomMember::kBytes,
                                   NetRoomMember::kBytes));
    }
    return out;
}

std::optional<NetRoomMessage> decodeRoomMessage(std::span<const std::uint8_t> message) {
    // This has to come before the type, length and kind are read from the header.
    if (message.size() < kStateBytes) return std::nullopt;
    const std::uint8_t* p = message.data();
    const std::optional<Shape> shape = shapeOf(readLe16(p));
    // The stated and the real length must both match the type, so a message with extra bytes at
    // the end is refused as well.
    if (!shape || readLe16(p + 2) != shape->bytes || message.size() != shape->bytes) {
        return std::nullopt;
    }
    NetRoomMessage out;
    out.type = shape->type;
    out.kind = p[7];
    for (int i = 0; i < shape->records; ++i) {
        const std::uint8_t* record = p + kRecordsAt + std::size_t(i) * NetRoomMember::kBytes;
        out.records[i] = decodeMember(
            std::span<const std::uint8_t, NetRoomMember::kBytes>(record, NetRoomMember::kBytes));
        // The terminator unit sits after the 11 name units.
        out.nameTerminated[i] = record[34] == 0 && record[35] == 0;
    }
    return out;
}
