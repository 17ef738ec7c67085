// The other members of the lobby a session runs in, at most 64, with their connection state.
// Not locked: the session guards it with its session lock.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::net {
using UserId = std::uint64_t;
}

struct LNetPeer {
    static constexpr std::uint8_t kJoining = 0;
    static constexpr std::uint8_t kConnected = 255;
    // flags
    static constexpr std::uint16_t kStateRead = 0x1;  // the link's state was read
    static constexpr std::uint16_t kRelayed = 0x2;    // the link goes through a relay
    static constexpr std::uint16_t kOwner = 0x4;      // the peer owns the lobby

    platform::net::UserId id = 0;
    std::uint8_t state = kJoining;
    std::uint16_t flags = 0;
};

class LNetPeerList {
public:
    static constexpr std::size_t kCapacity = 64;

    std::size_t size() const { return count_; }
    const LNetPeer& operator[](std::size_t index) const { return peers_[index]; }
    LNetPeer* find(platform::net::UserId id);
    const LNetPeer* find(platform::net::UserId id) const;
    bool contains(platform::net::UserId id) const { return find(id) != nullptr; }
    // Adds a joining peer; with the list full, the last entry gives way to it.
    LNetPeer& add(platform::net::UserId id, std::uint16_t flags = 0);
    // Removes the peer, the last entry taking its place; false when it is not listed.
    bool remove(platform::net::UserId id);
    void clear() { count_ = 0; }
    std::vector<LNetPeer> connected() const;

private:
    std::array<LNetPeer, kCapacity> peers_{};
    std::size_t count_ = 0;
};
