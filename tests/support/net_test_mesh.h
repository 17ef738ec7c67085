// Peers of one lobby for the transport tests: user ids 1001.., each listening on 127.0.0.1 at
// its own port, with its own token, all in one StaticMembership.
#pragma once

#include "platform/net/peer_membership.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace net_test {
inline constexpr platform::net::LobbyId kLobby = 77;

inline platform::net::UserId userOf(int index) {
    return 1001 + static_cast<std::uint64_t>(index);
}

inline std::string tokenOf(platform::net::UserId user) {
    return "token-" + std::to_string(user);
}

inline platform::net::PeerIdentity identityOf(int index) {
    return {userOf(index), kLobby, tokenOf(userOf(index))};
}

// Adds peers 0..count-1 at ports base..base+count-1.
inline void addMembers(platform::net::StaticMembership& members, int count, std::uint16_t base) {
    for (int i = 0; i < count; ++i) {
        members.add(kLobby, userOf(i), {"127.0.0.1", static_cast<std::uint16_t>(base + i)},
                    tokenOf(userOf(i)));
    }
}

// A packet with a sequence number in its first four bytes (little-endian), padded to size.
inline std::vector<std::uint8_t> numbered(std::uint32_t number, std::size_t size = 16) {
    std::vector<std::uint8_t> bytes(size, 0x5a);
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<std::uint8_t>(number >> (8 * i));
    }
    return bytes;
}

inline std::uint32_t numberOf(const std::uint8_t* bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// Every network test keeps to 127.0.0.1.
inline void loopbackOnly() {
    ::setenv("AMBRELLE_NET_LOOPBACK_ONLY", "1", 1);
}
}  // namespace net_test
