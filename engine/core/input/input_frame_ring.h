// A queue of at most five input samples between capture and update. Push never waits: a full
// ring drops the new sample. Push and pop may run on different threads.
#pragma once

#include <cstdint>
#include <mutex>
#include <semaphore>

#include "engine/core/input/input_frame.h"

class InputFrameRing {
public:
    static constexpr std::uint32_t kCapacity = 5;

    // False (and the frame dropped) when the ring is full.
    bool push(const InputFrame& frame);
    // The oldest frame; false when empty.
    bool pop(InputFrame& out);
    // The most recently pushed frame still queued; false when empty.
    bool newest(InputFrame& out) const;
    void flush();
    std::uint32_t size() const;

private:
    mutable std::mutex lock_;
    std::counting_semaphore<kCapacity> freeSlots_{kCapacity};
    std::uint32_t readIndex_ = 0;
    std::uint32_t writeIndex_ = 0;
    std::uint32_t count_ = 0;
    InputFrame frames_[kCapacity];
};
