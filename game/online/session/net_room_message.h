// The reliable room messages: an 8-byte head (uint16 type, uint16 total length, uint16 length
// - 4, uint8 code, uint8 state kind), then for the member record 4 reserved bytes and the
// sender's 160-byte record, for the room table 4 reserved bytes and four records.
// Little-endian throughout.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "game/online/session/net_room_member.h"

namespace net_room_message {
inline constexpr std::uint16_t kStateType = 0x84, kMemberType = 0xa2, kTableType = 0xc2;
inline constexpr std::uint16_t kStateBytes = 8, kMemberBytes = 172, kTableBytes = 652;
inline constexpr std::uint8_t kStateCode = 0x84, kMemberCode = 0x40, kTableCode = 0x41;
inline constexpr std::size_t kRecordsAt = 12;
}  // namespace net_room_message

enum class NetRoomMessageType : std::uint8_t { kState, kMember, kTable };

struct NetRoomMessage {
    NetRoomMessageType type = NetRoomMessageType::kState;
    std::uint8_t kind = 0;
    std::array<NetRoomMember, 4> records{};  // kMember: [0]; kTable: all four
    // Whether each record's name ended in its 11 units (its terminator unit was 0).
    std::array<bool, 4> nameTerminated{true, true, true, true};
};

std::vector<std::uint8_t> encodeStateMessage(std::uint8_t kind);
std::vector<std::uint8_t> encodeMemberMessage(std::uint8_t kind, const NetRoomMember& own);
std::vector<std::uint8_t> encodeTableMessage(std::uint8_t kind,
                                             const std::array<NetRoomMember, 4>& table);
// Nothing unless the type is one of the three (a state type with bits 0x70 masked) and both the
// total length field and the received size equal the type's fixed length. The code byte and
// the reserved bytes are not read.
std::optional<NetRoomMessage> decodeRoomMessage(std::span<const std::uint8_t> message);
