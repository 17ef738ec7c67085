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

}  // namespace platform::lobby
