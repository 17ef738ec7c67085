// A ring of 128 {frame, value} entries: local input words, check values and each slot's
// received words. A push to a full ring first drops the oldest entry. The ring has no lock of
// its own: every ring lives in the lock-step and is touched only under its locks.
#pragma once

#include <array>
#include <cstdint>

struct NetFrameEntry {
    std::uint32_t frame = 0;
    std::uint32_t value = 0;
};

class NetFrameRing {
public:
    static constexpr std::uint32_t kCapacity = 128;

    void push(std::uint32_t frame, std::uint32_t value);
    void clear() { count_ = write_ = read_ = 0; }
    std::uint32_t count() const { return count_; }
    // The i-th entry from the oldest; i below count().
    const NetFrameEntry& at(std::uint32_t i) const { return entries_[(read_ + i) % kCapacity]; }
    const NetFrameEntry& oldest() const { return entries_[read_]; }
    void popOldest();

private:
    std::uint32_t count_ = 0;
    std::uint32_t write_ = 0;
    std::uint32_t read_ = 0;
    std::array<NetFrameEntry, kCapacity> entries_{};
};
