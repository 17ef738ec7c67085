/*
 * Appends at write_ and drops at read_, both wrapping at 128; count_ tells a full ring from an
 * empty one.
 */
#include "game/online/session/net_frame_ring.h"

void NetFrameRing::push(std::uint32_t frame, std::uint32_t value) {
    if (count_ >= kCapacity) popOldest();
    entries_[write_] = {frame, value};
    write_ = (write_ + 1) % kCapacity;
    ++count_;
}

void NetFrameRing::popOldest() {
    if (count_ == 0) return;
    read_ = (read_ + 1) % kCapacity;
    --count_;
}
