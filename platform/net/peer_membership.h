// Who belongs to a lobby, where each member listens and which token proves a member: what a
// transport checks every connect against. The lobby directory's client answers it for the
// program; StaticMembership is a plain table for tests and probes. Any thread may call.
#pragma once

#include "platform/net/peer_transport.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform::net {
using LobbyId = std::uint64_t;

struct PeerEndpoint {
    std::string address;  // dotted IPv4
    std::uint16_t port = 0;
    bool operator==(const PeerEndpoint&) const = default;
};

// This side of a link: the user, its lobby and the token the directory gave it for that lobby.
struct PeerIdentity {
    UserId user = 0;
    LobbyId lobby = 0;
    std::string token;
};

class PeerMembership {
public:
    virtual ~PeerMembership() = default;
    // The member's endpoint; none when the user is not a member of the lobby.
    virtual std::optional<PeerEndpoint> endpointOf(LobbyId lobby, UserId user) const = 0;
    virtual bool tokenValid(LobbyId lobby, UserId user, std::string_view token) const = 0;
};

class StaticMembership : public PeerMembership {
public:
    void add(LobbyId lobby, UserId user, PeerEndpoint endpoint, std::string token);
    void remove(LobbyId lobby, UserId user);
    std::optional<PeerEndpoint> endpointOf(LobbyId lobby, UserId user) const override;
    bool tokenValid(LobbyId lobby, UserId user, std::string_view token) const override;

private:
    struct Member {
        PeerEndpoint endpoint;
        std::string token;
    };
    mutable std::mutex mutex_;
    std::map<std::pair<LobbyId, UserId>, Member> members_;
};
}  // namespace platform::net
