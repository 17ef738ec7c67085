/*
 * Two independent atomics hold the limits, so another thread reads whole values but may briefly
 * pair a new version with an old side.
 */
#include "engine/graphics/gl_limits.h"

#include <atomic>

namespace {
std::atomic<float> version{0.0f};
std::atomic<std::uint16_t> maxSide{1024};
}  // namespace

float glVersion() {
    return version.load(std::memory_order_relaxed);
}
std::uint16_t maxTextureSize() {
    return maxSide.load(std::memory_order_relaxed);
}

void setGlLimits(float glVersionNumber, int maxTextureSide) {
    version.store(glVersionNumber, std::memory_order_relaxed);
    // Clamped before the cast, because 65536 would wrap to 0 in 16 bits.
    int side = maxTextureSide <= 0 ? 16384 : maxTextureSide > 65535 ? 65535 : maxTextureSide;
    maxSide.store(std::uint16_t(side), std::memory_order_relaxed);
}
