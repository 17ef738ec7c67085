// One lobby as this program knows it: the description of the lobby this player creates, or a
// lobby a search found, read back from its lobby data (lobby_data.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr std::size_t kLobbyAttributeCount = 7;
inline constexpr std::size_t kLobbyDescriptionUnits = 63;  // UTF-16 units
inline constexpr std::size_t kLobbyApplicationDataMax = 512;
// Lobby system types.
inline constexpr std::uint32_t kLobbySystemPublic = 1;
inline constexpr std::uint32_t kLobbySystemFriendsOnly = 2;

using LobbyAttributes = std::array<std::uint32_t, kLobbyAttributeCount>;

struct MatchmakeSession {
    std::uint64_t lobbyId = 0;   // found lobbies
    std::u16string description;  // the host's name; valid UTF-16 without control characters
    std::uint64_t ownerId = 0;   // found lobbies
    bool memberInfoValid = false;
    std::uint16_t memberLimit = 0;
    std::int32_t memberCount = 0;  // found lobbies
    std::uint32_t gameMode = 0;
    std::uint32_t systemType = 0;  // kLobbySystem*
    LobbyAttributes attributes{};
    std::vector<std::uint8_t> applicationData;  // at most kLobbyApplicationDataMax bytes
    // Lobbies never name a game server here, so no server is ever pinged.
    std::int32_t serverPing = -1;
    bool open = true;
};

// A search bound, both ends inclusive.
struct MatchmakeCriterion {
    std::uint32_t maximum = 0xFFFFFFFFu;
    std::uint32_t minimum = 0;
};
// Pair 0 bounds the game mode, pairs 1 to 7 the attributes 0 to 6.
inline constexpr std::size_t kMatchmakeCriteriaMax = 8;
