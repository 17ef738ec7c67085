// Which vertex slots of a 2D screen's quad batch are in use: one bit per slot, 32 to a word.
// Bits beyond the capacity in the last word are set from the start and never handed out.
// Owned by its screen. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

class R2dSlotBitmap {
public:
    static constexpr std::uint16_t kNone = 0xFFFF;

    // Zeroed words for the capacity, the bits past it set; false when allocation fails.
    bool create(std::uint32_t capacity);
    void release();

    // The lowest free slot (fromTop: the highest), marked used; kNone when none is free.
    std::uint16_t allocate(bool fromTop);
    // Frees a slot in use; kNone and slots past the words are ignored.
    void free(std::uint16_t slot);

    std::uint32_t wordCount() const { return wordCount_; }
    std::uint32_t word(std::uint32_t i) const { return words_[i]; }
    std::uint32_t usedCount() const { return used_; }

private:
    std::unique_ptr<std::uint32_t[]> words_;
    std::uint32_t wordCount_ = 0;
    std::uint32_t used_ = 0;
};
