// The seam between the session record (the room table and the lock-step, which build and read
// the session's messages) and the peer session layer (the peer list, control packets, receiver
// and pinger threads, which move those messages between the lobby's members).
#pragma once

#include <cstdint>
#include <span>

namespace platform::net {
using UserId = std::uint64_t;
}

// What the session record sends through. Every call answers whether the message left.
class LNetPeerLink {
public:
    virtual ~LNetPeerLink() = default;
    virtual bool sendReliable(platform::net::UserId to, std::span<const std::uint8_t> message) = 0;
    virtual bool broadcastReliable(std::span<const std::uint8_t> message) = 0;
    virtual bool broadcastUnreliable(std::span<const std::uint8_t> message) = 0;
};

// What the peer session layer hands every packet that is not one of its own control packets to,
// on its receiver thread. The sender comes from the link, never from the packet.
class LNetMessageHandler {
public:
    virtual ~LNetMessageHandler() = default;
    virtual void onP2PMessage(platform::net::UserId sender,
                              std::span<const std::uint8_t> message) = 0;
};
