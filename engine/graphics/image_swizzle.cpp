/*
 * Converts power-of-two images between linear rows and a swizzled order in which a storage index
 * interleaves the bits of x and y. swizzledUnitPosition maps one index to its position,
 * interleaving over the whole image or inside tiles laid out row by row. swizzleImageInPlace
 * applies that map to each unit in turn, a unit being a pixel or a DXT block. It reads from a
 * copy, because moving units within one buffer would overwrite some not yet read.
 */
#include "engine/graphics/image_swizzle.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/core/memory/heap.h"

using namespace pixel_format;

namespace {

// The even bits of v packed together (bit 0, 2, 4 ... become bit 0, 1, 2 ...).
std::uint32_t evenBits(std::uint32_t v) {
    // Each step closes the gaps between kept bits: 0x55 (bits 0, 2, 4 and 6) becomes 0x33 and then
    // 0x0F, four packed bits.
    v &= 0x55555555u;
    v = (v | (v >> 1)) & 0x33333333u;
    v = (v | (v >> 2)) & 0x0F0F0F0Fu;
    v = (v | (v >> 4)) & 0x00FF00FFu;
    v = (v | (v >> 8)) & 0x0000FFFFu;
    return v;
}

// Interleaved index inside a W x H area: the low 2m bits alternate between the two
// coordinates (yFirst: y takes the even bits), the rest extend the larger side.
void interleaved(std::uint32_t i, std::uint32_t w, std::uint32_t h, bool yFirst, std::uint32_t& x,
                 std::uint32_t& y) {
    RSwizzleMasks masks = computeSwizzleMasks(w, h);
    // For 8 x 2 units m is 1. Index 13 (binary 1101) has low bits 01, which give x 1 and y 0 when
    // x takes the even bits; the high bits 1100 shifted down by 1 give 6, so x ends as 7.
    std::uint32_t low = i & ((1u << (2 * masks.m)) - 1);
    std::uint32_t even = evenBits(low), odd = evenBits(low >> 1);
    x = yFirst ? odd : even;
    y = yFirst ? even : odd;
    // The smaller side owns m of the 2m low bits, so shifting by m puts the remaining bits just
    // above the larger side's own m bits.
    std::uint32_t high = (i & masks.highMask) >> masks.m;
    if (masks.widthLarger)
        x |= high;
    else
        y |= high;
}

}  // namespace

RSwizzleMasks computeSwizzleMasks(std::uint32_t unitsWide, std::uint32_t unitsHigh) {
    RSwizzleMasks masks;
    int w = std::countr_zero(unitsWide | 0x80000000u),
        h = std::countr_zero(unitsHigh | 0x80000000u);
    masks.m = w < h ? w : h;
    masks.lowMask = (1u << masks.m) - 1;
    masks.highMask = ~((1u << (2 * masks.m)) - 1);
    masks.widthLarger = w > h;
    return masks;
}

void swizzledUnitPosition(RPixelFormat layout, std::uint32_t index, std::uint32_t unitsWide,
                          std::uint32_t unitsHigh, std::uint32_t& x, std::uint32_t& y) {
    if (!(layout & kSwizzleTiles)) {
        interleaved(index, unitsWide, unitsHigh, (layout & kSwizzleYX) != 0, x, y);
        return;
    }
    // Tiles of 8 x 8 units; a side narrower than 8 units gives its spare bits to the other.
    std::uint32_t tileW = unitsWide < 8 ? unitsWide : 8, tileH = unitsHigh < 8 ? unitsHigh : 8;
    // A width of 4 gives tiles of 4 x 16, still 64 units, unless the image is lower than 16 units.
    if (tileW < 8)
        tileH = std::min<std::uint32_t>(unitsHigh, 64 / tileW);
    else if (tileH < 8)
        tileW = std::min<std::uint32_t>(unitsWide, 64 / tileH);
    std::uint32_t tileUnits = tileW * tileH;
    std::uint32_t tile = index / tileUnits, tilesPerRow = unitsWide / tileW;
    interleaved(index % tileUnits, tileW, tileH, false, x, y);
    x += tile % tilesPerRow * tileW;
    y += tile / tilesPerRow * tileH;
}

bool swizzleImageInPlace(const RImageBuffer& image, RPixelFormat layout, bool toSwizzled) {
    std::uint32_t width = image.width, height = image.height;
    // A side of 0 has no bit set, so it is refused here too.
    if (!std::has_single_bit(width) || !std::has_single_bit(height)) return false;
    std::uint32_t unitBytes, unitsWide, unitsHigh;
    std::int64_t unitRowBytes;
    std::int64_t pitch = image.pitchBytes();
    if (isDxt(image.format)) {
        unitBytes = formatClass(image.format) == kDxt1 ? 8 : 16;
        unitsWide = std::max(1u, width / 4);
        unitsHigh = std::max(1u, height / 4);
        // Four pixel rows make one row of blocks; the maximum keeps that row at least long enough
        // for its blocks.
        unitRowBytes = std::max<std::int64_t>(4 * pitch, std::int64_t(unitsWide) * unitBytes);
    } else {
        if (image.bitsPerPixel < 8) return false;
        unitBytes = image.bitsPerPixel / 8;
        unitsWide = width;
        unitsHigh = height;
        unitRowBytes = pitch;
    }
    std::int64_t total = unitRowBytes * unitsHigh;
    auto* copy = static_cast<std::uint8_t*>(heapAlloc(HEAP_MAIN, std::size_t(total), 4));
    if (!copy) return false;
    std::memcpy(copy, image.pixels, std::size_t(total));
    std::uint32_t count = unitsWide * unitsHigh;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t x, y;
        swizzledUnitPosition(layout, i, unitsWide, unitsHigh, x, y);
        // linear is the unit's place in row order and stored the place of index i. Both step by
        // the row's byte length, so the swizzled sequence also skips padding at row ends.
        std::int64_t linear = y * unitRowBytes + std::int64_t(x) * unitBytes;
        std::int64_t stored =
            std::int64_t(i / unitsWide) * unitRowBytes + std::int64_t(i % unitsWide) * unitBytes;
        if (toSwizzled)
            std::memcpy(image.pixels + stored, copy + linear, unitBytes);
        else
            std::memcpy(image.pixels + linear, copy + stored, unitBytes);
    }
    heapFree(HEAP_MAIN, copy);
    return true;
}
