/*
 * Keeps one endpoint and token per lobby and user in a map behind a mutex, so members can come and
 * go while links are being checked.
 */
#include "platform/net/peer_membership.h"

namespace platform::net {
void StaticMembership::add(LobbyId lobby, UserId user, PeerEndpoint endpoint, std::string token) {
    std::lock_guard lock(mutex_);
    members_[{lobby, user}] = Member{std::move(endpoint), std::move(token)};
}

void StaticMembership::remove(LobbyId lobby, UserId user) {
    std::lock_guard lock(mutex_);
    members_.erase({lobby, user});
}

// Answers with a copy, which stays usable after the lock is released or the member removed.
std::optional<PeerEndpoint> StaticMembership::endpointOf(LobbyId lobby, UserId user) const {
    std::lock_guard lock(mutex_);
    auto found = members_.find({lobby, user});
    if (found == members_.end()) {
        return std::nullopt;
    }
    return found->second.endpoint;
}

bool StaticMembership::tokenValid(LobbyId lobby, UserId user, std::string_view token) const {
    std::lock_guard lock(mutex_);
    auto found = members_.find({lobby, user});
    // An empty token does not pass, even against an empty stored one.
    return found != members_.end() && !token.empty() && found->second.token == token;
}
}  // namespace platform::net
