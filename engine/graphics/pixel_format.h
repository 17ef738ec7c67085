// Pixel format codes and the image descriptor shared by readers, converters and textures.
// An RImageBuffer only describes pixels that some block or texture owns; it is copied by value.
// allocImageBuffer returns the owning block. Every function here may be called on any thread.
#pragma once

#include <cstdint>

#include "engine/core/memory/mem_block.h"

// Bits 0-11 the layout id, bits 12-19 the class, then layout bits (tiled, swizzled).
using RPixelFormat = std::uint32_t;

namespace pixel_format {
constexpr RPixelFormat kIdMask = 0xFFF;
constexpr RPixelFormat kClassMask = 0xFF000;
constexpr RPixelFormat kDxt1 = 0x81000;
constexpr RPixelFormat kDxt3 = 0x82000;
constexpr RPixelFormat kDxt5 = 0x84000;
constexpr RPixelFormat kTiled = 0x300000;          // 8x8 tiles, bottom-up, Morton order inside
constexpr RPixelFormat kSwizzleYX = 0x400000;      // y from the even bits of the unit index
constexpr RPixelFormat kSwizzleXY = 0x800000;      // x from the even bits
constexpr RPixelFormat kSwizzleTiles = 0x2000000;  // 8x8-unit tiles, row-major
constexpr RPixelFormat kSwizzleMask = kSwizzleYX | kSwizzleXY | kSwizzleTiles;

constexpr std::uint32_t id(RPixelFormat code) {
    return code & kIdMask;
}
constexpr std::uint32_t formatClass(RPixelFormat code) {
    return code & kClassMask;
}
constexpr bool isTiled(RPixelFormat code) {
    return (code & kTiled) != 0;
}
constexpr bool isSwizzled(RPixelFormat code) {
    return (code & kSwizzleMask) != 0;
}
constexpr bool isDxt(RPixelFormat code) {
    std::uint32_t c = formatClass(code);
    return c == kDxt1 || c == kDxt3 || c == kDxt5;
}
}  // namespace pixel_format

std::uint32_t pixelFormatBits(RPixelFormat code);
bool pixelFormatHasAlpha(RPixelFormat code);

// A negative pitch stores the rows bottom-up: row 0 is the last row in memory.
struct RImageBuffer {
    std::uint8_t* pixels = nullptr;
    RPixelFormat format = 0;
    std::uint16_t width = 0;   // px
    std::uint16_t height = 0;  // px
    std::uint16_t bitsPerPixel = 0;
    std::int32_t pitch = 0;  // bytes from one row to the next, signed

    // Start of picture row r (0 = first row of the picture).
    std::uint8_t* row(int r) const {
        std::int64_t magnitude = pitch < 0 ? -std::int64_t(pitch) : pitch;
        std::int64_t index = pitch < 0 ? std::int64_t(height) - 1 - r : r;
        return pixels + index * magnitude;
    }
    std::uint32_t pitchBytes() const { return pitch < 0 ? 0u - std::uint32_t(pitch) : pitch; }
};

// Fills the descriptor (no pixels) and returns height x pitch in bytes; 0 for formats without
// a row size.
std::int64_t imageBufferSize(RImageBuffer& out, RPixelFormat format, std::uint16_t width,
                             std::uint16_t height);
// Bytes the pixel data of such an image occupies, counting whole 4x4 blocks for DXT classes.
std::int64_t imageDataSize(RPixelFormat format, std::uint16_t width, std::uint16_t height,
                           std::uint32_t pitchBytes);
// A block of the computed size (heap -1 means heap 0), with `out` pointing into it; null when
// the size is 0 or the heap gives nothing.
RRef<RMemBlock> allocImageBuffer(RImageBuffer& out, RPixelFormat format, std::uint16_t width,
                                 std::uint16_t height, int heapIndex);

// colour: R in bits 0-7, G 8-15, B 16-23, A 24-31. Out-of-range pixels are ignored.
void setImagePixel(const RImageBuffer& image, int x, int y, std::uint32_t colour);
void fillImageRect(const RImageBuffer& image, int x, int y, int width, int height,
                   std::uint32_t colour);
// Stores one palette entry packed like a pixel of paletteFormat (ids 1-4, 10-13, 20, 21).
void writePaletteEntry(std::uint8_t* palette, int index, std::uint8_t r, std::uint8_t g,
                       std::uint8_t b, std::uint8_t a, RPixelFormat paletteFormat);

struct RRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // end exclusive
    friend bool operator==(const RRect&, const RRect&) = default;
};
// The overlap of a and b; all zeros and false when it is empty.
bool intersectRect(RRect& out, const RRect& a, const RRect& b);

// The texture size that holds n: 8 for n below 9, else the next power of two, at most 8192.
// A tiled image of height n stores this many rows.
constexpr int nextTextureSize(int n) {
    if (n < 9) return 8;
    int size = 16;
    while (size < n && size < 8192) size *= 2;
    return size;
}

// Byte offset of picture pixel (x, y) inside an 8x8-tiled image of that height and row pitch.
std::int64_t tiledPixelOffset(int x, int y, int height, std::uint32_t pitchBytes,
                              int bytesPerPixel);
