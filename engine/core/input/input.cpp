/*
 * Separates capture from use through a ring of frames: pollDevice pushes a sample, and updateState
 * pops one and compares it with the sample before. The repeat counters advance once per
 * updateState, so their times are counted in those calls.
 */
#include "engine/core/input/input.h"

#include <algorithm>

RRef<nq::input::VirtualDevice> RInput::virtualDevice() {
    return nullptr;
}

void RInput::resetState() {
    reset();
    repeatDelay_ = kDefaultRepeatDelay;
    repeatInterval_ = kDefaultRepeatInterval;
    repeated_ = 0;
    repeatedFast_ = 0;
    std::fill(std::begin(repeatCounters_), std::end(repeatCounters_), 0);
    std::fill(std::begin(fastCounters_), std::end(fastCounters_), 0);
    std::fill(std::begin(fastCounts_), std::end(fastCounts_), 0);
    current_ = InputFrame{};
    captureHook_ = nullptr;
    enabled_ = false;
    aging_ = false;
    agingOverride_ = nullptr;
    active_ = true;
}

void RInput::pollDevice() {
    InputFrame previous;
    // The newest queued sample comes before this one in time. current_ serves only when the queue
    // is empty.
    if (!ring_.newest(previous)) previous = current_;
    InputFrame out;
    captureFrame(out, previous);
    ring_.push(out);
}

void RInput::updateState() {
    const InputFrame previous = current_;
    ring_.pop(current_);
    applyFrame(current_, previous);
    // With previous keys 0b011 and current keys 0b110, pressed is 0b100 and released is 0b001.
    pressed_ = current_.keys & ~previous.keys;
    released_ = previous.keys & ~current_.keys;
    updateRepeat();
    const std::uint32_t now = current_.pointerPressed;
    const std::uint32_t before = previous.pointerPressed;
    pointerPressedEdge_ = now > before ? now - before : 0;
    pointerReleasedEdge_ = now < before ? before - now : 0;
}

namespace {
// The wait after the n-th fast repeat: it shortens the longer the key is held.
int fastRepeatWait(int interval, int count) {
    // With interval 6 the waits are 6 for counts 0 to 5, 3 up to 11, and 1 from 12 on. The minimum
    // of 1 matters because a counter of 0 means idle and would bring back the full delay.
    const int divisor = count < 6 ? 1 : count < 12 ? 2 : count < 24 ? 4 : 8;
    return std::max(interval / divisor, 1);
}
}  // namespace

void RInput::updateRepeat() {
    repeated_ = 0;
    repeatedFast_ = 0;
    for (int i = 0; i < kRepeatSlotCount; ++i) {
        const KeyBits bit = kRepeatSlotBits[i];
        const bool held = bit && (current_.keys & bit);

        // Zero means idle, and a positive value is the steps left until the next repeat. With
        // delay 30 and interval 6, a key pressed at step 0 reports at 0, 30, 36 and 42.
        int& counter = repeatCounters_[i];
        if (counter > 0) {
            if (!held) {
                counter = 0;
            } else if (--counter == 0) {
                repeated_ |= bit;
                counter = repeatInterval_;
            }
        } else if (held) {
            repeated_ |= bit;
            counter = repeatDelay_;
        }

        int& fast = fastCounters_[i];
        int& count = fastCounts_[i];
        if (fast > 0) {
            if (!held) {
                fast = 0;
                count = 0;
            } else if (--fast == 0) {
                repeatedFast_ |= bit;
                // The wait uses the count before it is raised, and a release sets the count back
                // to zero.
                fast = fastRepeatWait(repeatInterval_, count++);
            }
        } else if (held) {
            repeatedFast_ |= bit;
            fast = repeatDelay_;
        }
    }
}
