/*
 * Hands out and takes back numbered slots by searching 32-bit words for a clear bit; until create
 * succeeds, allocate returns kNone.
 */
#include "engine/graphics/slot_bitmap.h"

#include <bit>
#include <new>

bool R2dSlotBitmap::create(std::uint32_t capacity) {
    release();
    const std::uint32_t count = (capacity + 31) / 32;
    words_.reset(new (std::nothrow) std::uint32_t[count]());
    if (!words_) return false;
    wordCount_ = count;
    // Capacity 40 gives two words and a remainder of 8, so the last word starts as 0xFFFFFF00 and
    // offers slots 32..39.
    if (const std::uint32_t used = capacity % 32) words_[count - 1] = ~0u << used;
    return true;
}

void R2dSlotBitmap::release() {
    words_.reset();
    wordCount_ = 0;
    used_ = 0;
}

std::uint16_t R2dSlotBitmap::allocate(bool fromTop) {
    for (std::uint32_t n = 0; n < wordCount_; ++n) {
        const std::uint32_t i = fromTop ? wordCount_ - 1 - n : n;
        const std::uint32_t free = ~words_[i];
        if (free == 0) continue;
        const int bit = fromTop ? 31 - std::countl_zero(free) : std::countr_zero(free);
        words_[i] |= 1u << bit;
        ++used_;
        return std::uint16_t(32 * i + std::uint32_t(bit));
    }
    return kNone;
}

void R2dSlotBitmap::free(std::uint16_t slot) {
    if (slot == kNone) return;
    const std::uint32_t i = slot / 32u;
    const std::uint32_t bit = 1u << (slot % 32u);
    // A slot already free stops here, so freeing it twice cannot lower used_ twice.
    if (i >= wordCount_ || !(words_[i] & bit)) return;
    words_[i] &= ~bit;
    --used_;
}
