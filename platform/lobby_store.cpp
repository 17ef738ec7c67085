/*
 * Decides from values already in memory whether a user's scores count in a friends download and
 * whether a search may show a lobby.
 */
#include "platform/lobby_store.h"

#include <algorithm>

namespace platform::lobby {
bool FriendSet::counts(std::uint64_t userId) const {
    return everyone || std::binary_search(ids.begin(), ids.end(), userId);
}

bool listable(const StoredLobby& lobby, std::span<const Filter> filters) {
    if (lobby.type != LobbyType::Public || !lobby.joinable) return false;
    if (lobby.members.size() >= lobby.memberLimit) return false;
    for (const Filter& f : filters) {
        auto kv = std::find_if(lobby.data.begin(), lobby.data.end(),
                               [&](auto& e) { return e.first == f.key; });
        // One failing filter is enough to hide the lobby, and a key it lacks fails whatever the
        // comparison; without filters the checks above decide alone.
        if (kv == lobby.data.end() || !passesFilter(kv->second, f.value, f.comparison))
            return false;
    }
    return true;
}
}  // namespace platform::lobby
