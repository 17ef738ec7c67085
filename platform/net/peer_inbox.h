// The packets a transport has let through, oldest first, each with the user its link is bound
// to. The link side pushes; the session layer's receiver polls and reads. Any thread may call.
#pragma once

#include "platform/net/peer_transport.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <vector>

namespace platform::net {
class PeerInbox {
public:
    void push(UserId sender, std::span<const std::uint8_t> bytes);
    bool available(std::uint32_t* size) const;
    // A packet longer than the capacity is dropped and counted without a copy.
    bool read(void* dest, std::uint32_t capacity, std::uint32_t* size, UserId* sender);
    std::uint64_t droppedTooLong() const;

private:
    struct Packet {
        UserId sender;
        std::vector<std::uint8_t> bytes;
    };
    mutable std::mutex mutex_;
    std::deque<Packet> packets_;
    std::uint64_t droppedTooLong_ = 0;
};
}  // namespace platform::net
