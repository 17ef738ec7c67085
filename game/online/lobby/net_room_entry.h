// One room (lobby) as the online modes see it. The first sixteen bytes, the application data,
// travel between players as the lobby's "ApplicationBuffer" value, so they are read and written
// field by field, little-endian; the rest lives in memory only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr std::size_t kRoomApplicationBytes = 16;
// The only kind of room this game creates or offers.
inline constexpr std::uint16_t kRoomKind = 3;
inline constexpr std::size_t kRoomHostNameUnits = 11;

struct NetRoomEntry {
    // Application data (offsets 0-15).
    std::uint16_t kind = 0;
    std::uint16_t stageId = 0;      // stage number of the room
    std::uint32_t scaledValue = 0;  // the host's disconnection rate times 1000
    std::uint16_t level = 0;        // the host character's level
    std::uint16_t characterId = 0;  // the host's character type
    std::uint8_t flag = 0;          // 0 or 1
    std::uint8_t value = 0;         // the host's rank title grade
    std::uint8_t wishes01 = 0;      // wish value 0 in the low nibble, 1 in the high nibble
    std::uint8_t wishes23 = 0;      // wish values 2 and 3 likewise
    // In memory only.
    std::array<char16_t, kRoomHostNameUnits + 1> hostName{};  // terminated
    std::uint8_t open = 0;
    std::uint8_t gameMode = 0;
    std::uint8_t memberLimit = 0;
    std::uint8_t spare = 0;
    std::uint8_t invitedOnly = 0;
    std::uint8_t friendsOnly = 0;
    std::uint8_t attribute5 = 0;
    std::uint32_t attribute0Min = 0;
    std::uint32_t attribute0Max = 0;
    std::uint32_t attribute2Min = 0;
    std::uint32_t attribute2Max = 0;
    std::uint32_t attributes43Min = 0;  // attribute 3 in the high half, attribute 4 in the low
    std::uint32_t attributes43Max = 0;
    std::uint32_t attribute1 = 0;
    // The found lobby the entry came from (0 for the own room). An id rather than a reference
    // into the search result, which a log-out deletes.
    std::uint64_t lobbyId = 0;

    friend bool operator==(const NetRoomEntry&, const NetRoomEntry&) = default;
};

std::array<std::uint8_t, kRoomApplicationBytes> writeRoomApplicationData(const NetRoomEntry& entry);
// Fills the application fields from `bytes`; false, with those fields zero, when fewer than
// sixteen bytes are given. Bytes past the sixteenth are ignored.
bool readRoomApplicationData(std::span<const std::uint8_t> bytes, NetRoomEntry& entry);
