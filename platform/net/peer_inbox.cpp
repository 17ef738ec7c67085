/*
 * Queues received packets under one mutex, copying the bytes in on push and out on read, so
 * neither side keeps a pointer into the other's buffer.
 */
#include "platform/net/peer_inbox.h"

#include <cstring>

namespace platform::net {
void PeerInbox::push(UserId sender, std::span<const std::uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    packets_.push_back(Packet{sender, {bytes.begin(), bytes.end()}});
}

bool PeerInbox::available(std::uint32_t* size) const {
    std::lock_guard lock(mutex_);
    if (packets_.empty()) {
        return false;
    }
    if (size) {
        *size = static_cast<std::uint32_t>(packets_.front().bytes.size());
    }
    return true;
}

// A call that finds a packet removes it even when it answers false. Size and sender then stay
// untouched, so only droppedTooLong tells that case from an empty queue.
bool PeerInbox::read(void* dest, std::uint32_t capacity, std::uint32_t* size, UserId* sender) {
    std::lock_guard lock(mutex_);
    if (packets_.empty()) {
        return false;
    }
    Packet& front = packets_.front();
    bool fits = front.bytes.size() <= capacity;
    if (fits) {
        // An empty packet may have a null data pointer, which memcpy must not get even for zero
        // bytes.
        if (!front.bytes.empty()) {
            std::memcpy(dest, front.bytes.data(), front.bytes.size());
        }
        if (size) *size = static_cast<std::uint32_t>(front.bytes.size());
        if (sender) *sender = front.sender;
    } else {
        ++droppedTooLong_;
    }
    packets_.pop_front();
    return fits;
}

std::uint64_t PeerInbox::droppedTooLong() const {
    std::lock_guard lock(mutex_);
    return droppedTooLong_;
}
}  // namespace platform::net
