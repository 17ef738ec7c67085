/*
 * Answers membership questions from the lobby client at each call and keeps no copy of the
 * answers. Both the identity a client presents and the check of a presented token format the
 * secret with lobbyTokenText, so the two texts can be compared directly.
 */
#include "platform/net/lobby_membership.h"

#include <cstdio>

namespace platform::net {
std::string lobbyTokenText(std::uint64_t secret) {
    if (secret == 0) {
        return {};
    }
    // Sixteen hex digits and the terminator; zero padding keeps the length fixed, so 0xab ends in
    // ab after fourteen zeros.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(secret));
    return text;
}

std::optional<PeerIdentity> lobbyIdentity(const lobby::LobbyClient& client, LobbyId lobby) {
    std::string token = lobbyTokenText(client.lobbyToken(lobby));
    if (token.empty() || !client.memberEndpoint(lobby, client.userId())) {
        return std::nullopt;
    }
    return PeerIdentity{client.userId(), lobby, std::move(token)};
}

std::optional<PeerEndpoint> LobbyMembership::endpointOf(LobbyId lobby, UserId user) const {
    auto member = client_.memberEndpoint(lobby, user);
    if (!member || member->peerPort == 0) {
        return std::nullopt;
    }
    // The first octet sits in the top byte, so 0x7f000001 becomes 127.0.0.1.
    const std::uint32_t a = member->address;
    return PeerEndpoint{std::to_string(a >> 24) + "." + std::to_string(a >> 16 & 0xff) + "." +
                            std::to_string(a >> 8 & 0xff) + "." + std::to_string(a & 0xff),
                        member->peerPort};
}

bool LobbyMembership::tokenValid(LobbyId lobby, UserId user, std::string_view token) const {
    const std::string secret = lobbyTokenText(client_.lobbyToken(lobby));
    // An unknown secret formats as empty text, which an empty token would equal without the first
    // test.
    return !secret.empty() && token == secret && client_.memberEndpoint(lobby, user).has_value();
}
}  // namespace platform::net
