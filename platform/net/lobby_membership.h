// The program's membership: the lobby directory's client answers who belongs to a lobby, where
// each member listens (its address as the directory sees it, with the port it advertised) and
// the lobby's shared secret, which every member presents as its token. The client must outlive
// this. Any thread may call.
#pragma once

#include "platform/lobby_client.h"
#include "platform/net/peer_membership.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::net {
// The token text of a lobby's secret; empty for 0, which names no secret.
std::string lobbyTokenText(std::uint64_t secret);

// This client's identity in one of its lobbies; nothing when it is not a member.
std::optional<PeerIdentity> lobbyIdentity(const lobby::LobbyClient& client, LobbyId lobby);

class LobbyMembership : public PeerMembership {
public:
    explicit LobbyMembership(const lobby::LobbyClient& client) : client_(client) {}
    std::optional<PeerEndpoint> endpointOf(LobbyId lobby, UserId user) const override;
    // True only when the user is listed in the lobby and the token is the lobby's secret, which
    // this client knows only while it is a member itself.
    bool tokenValid(LobbyId lobby, UserId user, std::string_view token) const override;

private:
    const lobby::LobbyClient& client_;
};
}  // namespace platform::net
