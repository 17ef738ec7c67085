// Found lobbies as rooms for the room list. A lobby's room values index the game's tables and
// size the guest's match, so a room is offered only when they lie in range: kind 3, a stage
// number of the stage table, a character type of the character table, a member limit of 2 to
// 4. Wish values above their ranges are lowered to the largest. Pure functions; any thread.
#pragma once

#include "game/online/lobby/matchmake_session.h"
#include "game/online/lobby/net_room_entry.h"

#include <optional>
#include <span>
#include <vector>

inline constexpr std::uint16_t kRoomStageIdMax = 426;
inline constexpr std::uint16_t kRoomCharacterIdMax = 78;
inline constexpr std::uint16_t kRoomMemberLimitMin = 2;
inline constexpr std::uint16_t kRoomMemberLimitMax = 4;
inline constexpr std::size_t kRoomListMax = 8;

// The room of a found lobby; nothing when the lobby fails a check.
std::optional<NetRoomEntry> roomFromLobby(const MatchmakeSession& lobby);
// The rooms of `lobbies` in order, those that fail a check left out, at most `max`.
std::vector<NetRoomEntry> collectRooms(std::span<const MatchmakeSession> lobbies,
                                       std::size_t max = kRoomListMax);
