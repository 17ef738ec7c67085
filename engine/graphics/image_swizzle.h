// Swizzled image layouts: the storage order of pixels (or DXT 4x4 blocks) in images whose
// sides are powers of two. Any thread.
#pragma once

#include <cstdint>

#include "engine/graphics/pixel_format.h"

struct RSwizzleMasks {
    int m = 0;                   // log2 of the smaller side in units
    std::uint32_t lowMask = 0;   // 2^m - 1
    std::uint32_t highMask = 0;  // bits from 2m upward: the larger side's high bits
    bool widthLarger = false;
};
// W and H in units, both powers of two.
RSwizzleMasks computeSwizzleMasks(std::uint32_t unitsWide, std::uint32_t unitsHigh);

// Unit position of storage index i under the swizzle bits of `layout`.
void swizzledUnitPosition(RPixelFormat layout, std::uint32_t index, std::uint32_t unitsWide,
                          std::uint32_t unitsHigh, std::uint32_t& x, std::uint32_t& y);

// Reorders the image in place (through a temporary copy from heap 0): toSwizzled true turns a
// linear image into the layout of its swizzle bits, false turns it back. False for sides that
// are not powers of two, units below 8 bits or a failed allocation.
bool swizzleImageInPlace(const RImageBuffer& image, RPixelFormat layout, bool toSwizzled);
