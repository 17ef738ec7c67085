/*
 * Turns format codes into bit sizes, row pitches and byte offsets, and writes single colours in
 * the matching layout. The size functions build on each other: allocImageBuffer calls
 * imageBufferSize, which gets its bits from pixelFormatBits. On the writing side fillImageRect
 * clips and then goes through setImagePixel, which finds the address and leaves the byte order to
 * packPixel, as writePaletteEntry does. No state is kept between calls; everything works on the
 * descriptor and memory the caller passes.
 */
#include "engine/graphics/pixel_format.h"

#include <algorithm>

using namespace pixel_format;

namespace {

// Bits per pixel of the class 0 layouts. An unknown id gives 0, which imageBufferSize turns into a
// size of 0 and allocImageBuffer into a null block.
std::uint32_t plainBits(std::uint32_t layout) {
    switch (layout) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 42:
            return 32;
        case 20:
        case 21:
            return 24;
        case 10:
        case 11:
        case 12:
        case 13:
        case 30:
        case 31:
        case 41:
        case 50:
        case 51:
            return 16;
        case 40:
        case 52:
        case 53:
        case 60:
        case 100:
        case 101:
        case 120:
        case 121:
            return 8;
        case 43:
        case 61:
            return 4;
        default:
            return 0;
    }
}

// Spreads the three low bits of v over bits 0, 2 and 4.
constexpr int spread3(int v) {
    // For v = 6 (binary 110) this gives 4 | 16 = 20 (binary 10100). The odd bits stay free, so a
    // second coordinate shifted left by one can be merged in.
    return (v & 1) | ((v & 2) << 1) | ((v & 4) << 2);
}

}  // namespace

std::uint32_t pixelFormatBits(RPixelFormat code) {
    std::uint32_t layout = id(code);
    switch (formatClass(code)) {
        case 0:
            return plainBits(layout);
        case 0x1000:
        case 0x2000:
            return layout == 2 ? 8 : layout == 20 ? 4 : 0;
        case 0x11000:
        case 0x14000:
        // A 4x4 block of 8 bytes covers 16 pixels, hence 4 bits; the 16-byte blocks of the other
        // two DXT classes come to 8.
        case kDxt1:
            return 4;
        case 0x12000:
        case 0x18000:
            return 2;
        case kDxt3:
        case kDxt5:
            return 8;
        default:
            return 0;
    }
}

bool pixelFormatHasAlpha(RPixelFormat code) {
    std::uint32_t layout = id(code);
    switch (formatClass(code)) {
        // Storage size does not decide this: ids 100 and 101 both take one byte, yet only 100
        // counts as having alpha. The same holds for 120 and 121.
        case 0:
            return (layout >= 1 && layout <= 4) || (layout >= 10 && layout <= 13) ||
                   (layout >= 50 && layout <= 53) || layout == 60 || layout == 61 ||
                   layout == 100 || layout == 120;
        case 0x1000:
        case 0x2000:
        case 0x11000:
        case 0x12000:
        case 0x14000:
        case 0x18000:
        case kDxt1:
            return layout == 2;
        case kDxt3:
        case kDxt5:
            return true;
        default:
            return false;
    }
}

std::int64_t imageBufferSize(RImageBuffer& out, RPixelFormat format, std::uint16_t width,
                             std::uint16_t height) {
    // The reset also clears pixels, so a caller that reuses a descriptor has to set the pointer
    // after this call.
    out = {};
    out.format = format;
    out.width = width;
    out.height = height;
    out.bitsPerPixel = std::uint16_t(pixelFormatBits(format));
    std::int32_t w = width;
    switch (out.bitsPerPixel) {
        case 1:
            // Pitches below 8 bits round up to whole bytes: 9 pixels of 1 bit take 2 bytes, 5
            // pixels of 2 bits take 2, and 5 pixels of 4 bits take 3.
            out.pitch = (w + 7) / 8;
            break;
        case 2:
            out.pitch = (w + 3) / 4;
            break;
        case 4:
            out.pitch = (w + (w & 1)) / 2;
            break;
        case 8:
        case 16:
        case 24:
        case 32:
        case 64:
            out.pitch = out.bitsPerPixel / 8 * w;
            break;
        default:
            return 0;
    }
    // The product is taken in 64 bits because 65535 rows of 65535 four-byte pixels do not fit in
    // 32.
    return std::int64_t(height) * out.pitch;
}

std::int64_t imageDataSize(RPixelFormat format, std::uint16_t width, std::uint16_t height,
                           std::uint32_t pitchBytes) {
    std::int64_t rows = std::int64_t(height) * pitchBytes;
    if (!isDxt(format)) return rows;
    std::int64_t blockBytes = formatClass(format) == kDxt1 ? 8 : 16;
    // Partial blocks count as whole ones. A 5x5 DXT1 image with a pitch of 3 has 15 bytes by rows
    // but 2 x 2 blocks of 8 bytes, so 32 is returned.
    std::int64_t blocks = std::int64_t((width + 3) / 4) * ((height + 3) / 4);
    return std::max(rows, blocks * blockBytes);
}

RRef<RMemBlock> allocImageBuffer(RImageBuffer& out, RPixelFormat format, std::uint16_t width,
                                 std::uint16_t height, int heapIndex) {
    std::int64_t size = imageBufferSize(out, format, width, height);
    if (size <= 0) return {};
    RRef<RMemBlock> block =
        RMemBlock_heap::create(std::size_t(size), 4, heapIndex < 0 ? 0 : heapIndex);
    // The descriptor only borrows this address, so the caller must hold the returned block as long
    // as it uses the pixels. If the heap gives nothing, the sizes are filled in but pixels stays
    // null.
    if (block) out.pixels = block->data();
    return block;
}

// Tile rows are stored from the bottom of the picture up, after the unused rows of the rounded-up
// height. Height 20 is stored as 32 rows, so leadTileRows is 1. Pixel (9, 0) has fromBottom 19,
// tile row 3 and inTile 1 | 10 = 11. With 4 bytes per pixel and a pitch of 64 the offset is 1536 +
// 256 + 44 = 1836.
std::int64_t tiledPixelOffset(int x, int y, int height, std::uint32_t pitchBytes,
                              int bytesPerPixel) {
    int leadTileRows = (nextTextureSize(height) - height) / 8;
    int fromBottom = height - 1 - y;
    std::int64_t tileRow = leadTileRows + fromBottom / 8;
    int inTile = spread3(x & 7) | (spread3(fromBottom & 7) << 1);
    return tileRow * 8 * pitchBytes + std::int64_t(x / 8) * 64 * bytesPerPixel +
           std::int64_t(inTile) * bytesPerPixel;
}

namespace {

// Writes one pixel at p, which must have room for the layout's bytes. A layout without a case
// leaves the memory as it was.
void packPixel(std::uint8_t* p, std::uint32_t layout, std::uint8_t r, std::uint8_t g,
               std::uint8_t b, std::uint8_t a) {
    // Bytes are stored one by one, low byte first, so the result does not depend on the host's
    // byte order or on the alignment of p.
    auto put16 = [p](unsigned v) {
        p[0] = std::uint8_t(v);
        p[1] = std::uint8_t(v >> 8);
    };
    // Keeps the top four bits of each channel, with c0 in the lowest nibble. Layout 10 with r 255,
    // g 128, b 0, a 255 gives 0xF08F.
    auto nib4 = [&](unsigned c0, unsigned c1, unsigned c2, unsigned c3) {
        put16((c0 >> 4) | (c1 >> 4) << 4 | (c2 >> 4) << 8 | (c3 >> 4) << 12);
    };
    switch (layout) {
        case 1:
            p[0] = b;
            p[1] = g;
            p[2] = r;
            p[3] = a;
            break;
        case 2:
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = a;
            break;
        case 3:
            p[0] = a;
            p[1] = r;
            p[2] = g;
            p[3] = b;
            break;
        case 4:
            p[0] = a;
            p[1] = b;
            p[2] = g;
            p[3] = r;
            break;
        case 10:
            nib4(r, g, b, a);
            break;
        case 11:
            nib4(b, g, r, a);
            break;
        case 12:
            nib4(a, r, g, b);
            break;
        case 13:
            nib4(a, b, g, r);
            break;
        case 20:
            p[0] = r;
            p[1] = g;
            p[2] = b;
            break;
        case 21:
            p[0] = b;
            p[1] = g;
            p[2] = r;
            break;
        case 30:
            // Five, six and five bits with red lowest: pure red is 0x001F here and 0xF800 in
            // layout 31.
            put16((r >> 3) | (g >> 2) << 5 | (b >> 3) << 11);
            break;
        case 31:
            put16((b >> 3) | (g >> 2) << 5 | (r >> 3) << 11);
            break;
        case 40:
        case 100:
        case 101:
        case 120:
        case 121:
            p[0] = r;
            break;
        case 50:
            p[0] = r;
            p[1] = a;
            break;
        case 51:
            p[0] = a;
            p[1] = r;
            break;
        case 52:
            // Two nibbles share the byte: r 0xAB and a 0xCD give 0xAC here and 0xCA in layout 53.
            p[0] = std::uint8_t((r & 0xF0) | (a >> 4));
            break;
        case 53:
            p[0] = std::uint8_t((a & 0xF0) | (r >> 4));
            break;
        case 60:
            p[0] = a;
            break;
        default:
            break;
    }
}

}  // namespace

void setImagePixel(const RImageBuffer& image, int x, int y, std::uint32_t colour) {
    if (!image.pixels || x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    int bytesPerPixel = image.bitsPerPixel / 8;
    // Formats under 8 bits have no byte of their own per pixel, so they are left untouched.
    if (bytesPerPixel == 0) return;
    std::uint8_t* p =
        isTiled(image.format)
            ? image.pixels + tiledPixelOffset(x, y, image.height, image.pitchBytes(), bytesPerPixel)
            : image.row(y) + std::int64_t(x) * bytesPerPixel;
    packPixel(p, id(image.format), std::uint8_t(colour), std::uint8_t(colour >> 8),
              std::uint8_t(colour >> 16), std::uint8_t(colour >> 24));
}

bool intersectRect(RRect& out, const RRect& a, const RRect& b) {
    // The four values are computed before out is assigned, so out may be the same object as a or
    // b. Ends are exclusive, so rectangles that only touch have no overlap: x ranges 0-4 and 4-8
    // give a width of 0.
    out = {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    if (out.x1 - out.x0 <= 0 || out.y1 - out.y0 <= 0) {
        out = {};
        return false;
    }
    return true;
}

void fillImageRect(const RImageBuffer& image, int x, int y, int width, int height,
                   std::uint32_t colour) {
    // A negative size extends the rectangle to the left or upwards: x 10 with width -4 covers
    // columns 6 to 9.
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    RRect clipped;
    // Clipping first keeps the loops within the picture, however large the requested rectangle is.
    if (!intersectRect(clipped, {x, y, x + width, y + height}, {0, 0, image.width, image.height}))
        return;
    for (int row = clipped.y0; row < clipped.y1; ++row)
        for (int column = clipped.x0; column < clipped.x1; ++column)
            setImagePixel(image, column, row, colour);
}

void writePaletteEntry(std::uint8_t* palette, int index, std::uint8_t r, std::uint8_t g,
                       std::uint8_t b, std::uint8_t a, RPixelFormat paletteFormat) {
    std::uint32_t entryBytes = pixelFormatBits(paletteFormat) / 8;
    // Only negative indices are rejected. The length of the palette is not known here, so the
    // caller keeps the index below its entry count.
    if (entryBytes == 0 || index < 0) return;
    packPixel(palette + std::size_t(index) * entryBytes, id(paletteFormat), r, g, b, a);
}
