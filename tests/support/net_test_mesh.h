// Peers of one lobby for the transport tests: user ids 1001.., each listening on 127.0.0.1 at
// its own port, with its own token, all in one StaticMembership.
#pragma once

#include "platform/net/peer_membership.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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

// A UDP port of 127.0.0.1 that nothing holds now: a peer signs on to the directory with the port
// it will listen on before it has the lobby's token its transport opens with. 0 on failure.
inline std::uint16_t freeUdpPort() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    std::uint16_t port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size) == 0) {
        port = ntohs(at.sin_port);
    }
    if (fd >= 0) ::close(fd);
    return port;
}

// Every network test keeps to 127.0.0.1.
inline void loopbackOnly() {
    ::setenv("AMBRELLE_NET_LOOPBACK_ONLY", "1", 1);
}
}  // namespace net_test
