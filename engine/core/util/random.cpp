/*
 * Steps the xorshift state one word at a time and scales the top 20 bits of each word into floats,
 * from which the two global generators' ranged integers are made.
 */
#include "engine/core/util/random.h"

#include <algorithm>

namespace {

// The top 20 bits of a word as a float; exact.
float top20(std::uint32_t word) {
    return float(word >> 12);
}

constinit RRandomXor32 gGeneral, gObject;

}  // namespace

void RRandomXor32::setState(std::uint32_t w, std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    state_ = {w ? w : 1, x ? x : 1, y ? y : 1, z ? z : 1};
}

std::uint32_t RRandomXor32::nextWord() {
    State& s = state_;
    const std::uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    return s.w;
}

float RRandomXor32::nextFloat() {
    return top20(nextWord()) * 9.5367431640625e-07f;
}  // 2^-20
float RRandomXor32::nextFloatClosed() {
    return top20(nextWord()) * 9.536752259009518e-07f;  // nearest 1/1048575
}
float RRandomXor32::nextFloatOpen() {
    // Adding 1 gives 1..1048576, so 0 cannot come out, and the factor keeps the largest below 1.
    return float((nextWord() >> 12) + 1) * 9.536734069115482e-07f;  // nearest 1/1048577
}

RRandomXor32& generalRandom() {
    return gGeneral;
}
RRandomXor32& objectRandom() {
    return gObject;
}

std::int32_t randomIntInRange(std::int32_t a, std::int32_t b) {
    // 64 bits hold the span of the full int32 range. For 5 and 3, low is 3 and span 3; a draw of
    // 0.5 gives 1.5, cut to 1, so 4.
    const std::int64_t low = std::min(a, b);
    const std::int64_t span = std::int64_t(std::max(a, b)) - low + 1;
    return std::int32_t(low + std::int64_t(gGeneral.nextFloat() * float(span)));
}

std::uint32_t randomUpTo(std::uint32_t n) {
    return std::uint32_t(gObject.nextFloat() * float(std::uint64_t(n) + 1));
}
