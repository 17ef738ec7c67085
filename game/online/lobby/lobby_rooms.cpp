/*
 * Turns found lobbies into entries for the room list. roomFromLobby unpacks the application data
 * into a room, rejects it when a value is out of range, and then overlays the fields that the
 * lobby itself carries. collectRooms applies this to a list and keeps what passes.
 */
#include "game/online/lobby/lobby_rooms.h"

#include "game/online/lobby/lobby_data.h"

#include <algorithm>

namespace lobby_rooms {
// Low nibble at most `lowMax`, high nibble at most `highMax`.
std::uint8_t clampNibbles(std::uint8_t packed, std::uint8_t lowMax, std::uint8_t highMax) {
    // Packed 0x7F with limits 3 and 4 gives low 3 and high 4, so 0x43.
    const auto low = std::min<std::uint8_t>(packed & 0x0F, lowMax);
    const auto high = std::min<std::uint8_t>(packed >> 4, highMax);
    return static_cast<std::uint8_t>(high << 4 | low);
}
}  // namespace lobby_rooms

std::optional<NetRoomEntry> roomFromLobby(const MatchmakeSession& lobby) {
    using namespace lobby_rooms;
    NetRoomEntry room{};
    if (!readRoomApplicationData(lobby.applicationData, room)) return std::nullopt;
    if (room.kind != kRoomKind || room.stageId > kRoomStageIdMax ||
        room.characterId > kRoomCharacterIdMax) {
        return std::nullopt;
    }
    // Checked at full width, before the limit is narrowed to a byte below; otherwise 258 would
    // turn into 2 and pass.
    if (lobby.memberLimit < kRoomMemberLimitMin || lobby.memberLimit > kRoomMemberLimitMax) {
        return std::nullopt;
    }
    // Skill level and preferred characters 0..3; character level and play style 0..4.
    room.wishes01 = clampNibbles(room.wishes01, 3, 4);
    room.wishes23 = clampNibbles(room.wishes23, 3, 4);
    // The cut bounds the copy to kRoomHostNameUnits and avoids ending on half a surrogate pair.
    const std::u16string_view name = cutLobbyText(lobby.description, kRoomHostNameUnits);
    std::copy(name.begin(), name.end(), room.hostName.begin());
    room.open = 1;
    room.gameMode = static_cast<std::uint8_t>(lobby.gameMode);
    room.memberLimit = static_cast<std::uint8_t>(lobby.memberLimit);
    room.attribute5 = lobby.attributes[5] != 0 ? 1 : 0;
    // A found lobby has one value per attribute, so minimum and maximum are the same.
    room.attribute0Min = room.attribute0Max = lobby.attributes[0];
    room.attribute2Min = room.attribute2Max = lobby.attributes[2];
    // Attribute 3 takes the upper 16 bits and attribute 4 the lower: 2 and 5 give 0x00020005.
    room.attributes43Min = room.attributes43Max = lobby.attributes[3] << 16 | lobby.attributes[4];
    room.attribute1 = lobby.attributes[1];
    room.lobbyId = lobby.lobbyId;
    return room;
}

std::vector<NetRoomEntry> collectRooms(std::span<const MatchmakeSession> lobbies, std::size_t max) {
    std::vector<NetRoomEntry> rooms;
    for (const MatchmakeSession& lobby : lobbies) {
        // Counts accepted rooms, so rejected lobbies take no place in the list and a max of 0
        // gives an empty one.
        if (rooms.size() >= max) break;
        if (auto room = roomFromLobby(lobby)) rooms.push_back(*room);
    }
    return rooms;
}
