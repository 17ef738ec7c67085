#include "platform/steam_friends.h"

#include "platform/lobby_client.h"
#include "platform/lobby_connect.h"
#include "platform/steam_callbacks.h"
#include "platform/steam_local.h"
#include "platform/steam_matchmaking.h"

namespace platform::steam {
using detail::standIn;

std::string Friends::getFriendPersonaName(std::uint64_t steamId) {
    {
        auto& s = standIn();
        std::lock_guard guard(s.lock);
        if (!detail::available(s, Interface::Friends)) return {};
        if (steamId == s.userId) return s.personaName;
        const auto found = s.friendNames.find(steamId);
        if (found != s.friendNames.end()) return found->second;
    }
    // With a lobby directory named, the users it knows: those signed on now, and the uploaders of
    // the scores the boards last listed. The lobby client is reached without the stand-in's lock,
    // which it takes itself.
    if (!lobby::lobbyFromEnvironment()) return {};
    const std::shared_ptr<lobby::LobbyClient> client = matchmaking();
    return client ? client->getUserPersonaName(steamId) : std::string();
}

std::string Friends::getPersonaName() {
    auto& s = standIn();
    std::lock_guard guard(s.lock);
    return detail::available(s, Interface::Friends) ? s.personaName : std::string();
}

Friends* friends() {
    static Friends instance;
    auto& s = standIn();
    std::lock_guard guard(s.lock);
    return detail::available(s, Interface::Friends) ? &instance : nullptr;
}

void setFriendPersonaNameForTesting(std::uint64_t steamId, std::string_view name) {
    auto& s = standIn();
    std::lock_guard guard(s.lock);
    s.friendNames[steamId] = std::string(name);
}

void clearFriendsForTesting() {
    auto& s = standIn();
    std::lock_guard guard(s.lock);
    s.friendNames.clear();
}

void deliverInvitation(std::uint64_t friendId, std::uint64_t lobbyId) {
    postCallback(GameLobbyJoinRequested{lobbyId, friendId});
}
}  // namespace platform::steam
