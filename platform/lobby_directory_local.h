// Shared state of the lobby directory; only platform/lobby_directory*.cpp include this.
#pragma once

#include "platform/lobby_directory.h"

#include <string>
#include <utility>
#include <vector>

namespace platform::lobby {
struct Directory::Session {
    SessionId id = 0;
    std::shared_ptr<SessionLink> link;
    std::uint32_t address = 0;
    bool greeted = false;
    Hello hello;
    std::uint64_t token = 0;
    std::uint64_t lastSeenMs = 0;
    std::uint64_t lobbyId = 0;  // 0 outside a lobby
};

struct Directory::Lobby {
    std::uint64_t id = 0;
    std::uint64_t ownerId = 0;
    LobbyType type = LobbyType::Private;
    bool joinable = true;
    std::uint16_t memberLimit = 1;
    std::uint64_t token = 0;
    std::vector<std::uint64_t> members;                     // user ids, oldest first
    std::vector<std::pair<std::string, std::string>> data;  // in the order first written
};
}  // namespace platform::lobby
