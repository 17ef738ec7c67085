// The status codes the network scenes post in the mailbox: where the machine stands, read by
// the game modes each frame.
#pragma once

#include <cstdint>

namespace net_status {
inline constexpr std::int32_t kIdle = 0;  // mailbox reset
inline constexpr std::int32_t kLoggingIn = 1;
inline constexpr std::int32_t kServiceMenu = 2;  // ready for a create or search request
inline constexpr std::int32_t kCreating = 4;     // the host creates a lobby
inline constexpr std::int32_t kSearching = 5;
inline constexpr std::int32_t kRoomsPosted = 6;     // the search ended; rooms posted, maybe none
inline constexpr std::int32_t kRoomList = 7;        // waiting for a search or join request
inline constexpr std::int32_t kJoiningSession = 8;  // joining the host's game session
// In the room; before that, the join of a lobby under way.
inline constexpr std::int32_t kInRoom = 9;
inline constexpr std::int32_t kRoomChanged = 10;  // members came or went; 9 again next update
inline constexpr std::int32_t kGameStarted = 11;
inline constexpr std::int32_t kRoomClosing = 12;  // the lobby is left, then status 2
inline constexpr std::int32_t kWaitingReady = 13;
inline constexpr std::int32_t kLoading = 14;
inline constexpr std::int32_t kPlaying = 15;
inline constexpr std::int32_t kPlayingSynced = 16;  // after the first stage sync point
inline constexpr std::int32_t kRoundOver = 17;
inline constexpr std::int32_t kResults = 18;    // waiting for every member's choice
inline constexpr std::int32_t kLeaving = 19;    // leaving the game session
inline constexpr std::int32_t kLeftLobby = 20;  // waiting for request 22 or 23
inline constexpr std::int32_t kLoggingOff = 28;
inline constexpr std::int32_t kLoggedOff = 29;
inline constexpr std::int32_t kError = 30;
}  // namespace net_status
