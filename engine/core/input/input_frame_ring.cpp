/*
 * Passes samples through a circular array in which a semaphore counts the free slots and the mutex
 * guards the indices and contents.
 */
#include "engine/core/input/input_frame_ring.h"

namespace {
std::uint32_t nextIndex(std::uint32_t index) {
    return index + 1 == InputFrameRing::kCapacity ? 0 : index + 1;
}
}  // namespace

bool InputFrameRing::push(const InputFrame& frame) {
    // Taking a slot before the lock guarantees that the write below cannot overwrite a queued
    // frame.
    if (!freeSlots_.try_acquire()) return false;
    std::lock_guard guard(lock_);
    frames_[writeIndex_] = frame;
    writeIndex_ = nextIndex(writeIndex_);
    ++count_;
    return true;
}

bool InputFrameRing::pop(InputFrame& out) {
    {
        std::lock_guard guard(lock_);
        if (count_ == 0) return false;
        out = frames_[readIndex_];
        readIndex_ = nextIndex(readIndex_);
        --count_;
    }
    // Released only after the frame is copied out, so a push cannot reuse the slot too early.
    freeSlots_.release();
    return true;
}

bool InputFrameRing::newest(InputFrame& out) const {
    std::lock_guard guard(lock_);
    if (count_ == 0) return false;
    out = frames_[writeIndex_ == 0 ? kCapacity - 1 : writeIndex_ - 1];
    return true;
}

void InputFrameRing::flush() {
    InputFrame dropped;
    // Popping one by one also hands each slot back to the semaphore; resetting count_ alone would
    // not.
    while (pop(dropped)) {
    }
}

std::uint32_t InputFrameRing::size() const {
    std::lock_guard guard(lock_);
    return count_;
}
