/*
 * Converts a picture between pixel formats, storage orders and compressions, clipped to the area
 * both images hold. Equal formats are copied or blended row by row. Otherwise the source is
 * unswizzled, DXT data bound for another class is decoded, and the rows go through a converter,
 * with tiles moved before or after it and swizzling of the destination last. Each step hands the
 * next an image description over scratch memory that is freed on return, so the source's pixels
 * are only read. When a late step fails, the destination may already have been written.
 */
#include "engine/graphics/convert_image.h"

#include <squish.h>

#include <algorithm>
#include <cstring>

#include "engine/core/memory/heap.h"
#include "engine/graphics/image_swizzle.h"
#include "engine/graphics/pixel_converters.h"
#include "engine/graphics/tile_order_local.h"

using namespace pixel_format;

namespace {

// Scratch memory from heap 0, freed on scope exit.
class ScratchBuffer {
public:
    // A size of 0 allocates nothing and leaves data() null; convertImage relies on this to declare
    // buffers it may not need.
    explicit ScratchBuffer(std::int64_t size)
        : data_(size > 0 ? static_cast<std::uint8_t*>(heapAlloc(HEAP_MAIN, std::size_t(size), 4))
                         : nullptr) {}
    ~ScratchBuffer() { heapFree(HEAP_MAIN, data_); }
    ScratchBuffer(const ScratchBuffer&) = delete;
    ScratchBuffer& operator=(const ScratchBuffer&) = delete;
    std::uint8_t* data() const { return data_; }

private:
    std::uint8_t* data_;
};

// Only the sign of the pitch changes; pixels stays put, so the same memory is walked with its rows
// in the opposite order.
RImageBuffer flipped(RImageBuffer image) {
    image.pitch = -image.pitch;
    return image;
}

// A linear image over scratch memory with a positive pitch.
RImageBuffer scratchImage(const ScratchBuffer& memory, RPixelFormat format, int width, int height) {
    RImageBuffer image;
    imageBufferSize(image, format, std::uint16_t(width), std::uint16_t(height));
    image.pixels = memory.data();
    return image;
}

std::int64_t scratchSize(RPixelFormat format, int width, int height) {
    RImageBuffer image;
    imageBufferSize(image, format, std::uint16_t(width), std::uint16_t(height));
    return imageDataSize(format, image.width, image.height, image.pitchBytes());
}

void runRows(const std::optional<RRowConverter>& converter, const RImageBuffer& dst,
             const RImageBuffer& src, int width, int height) {
    // The optional must hold a value here. A held null converter means both sides have the same
    // pixel layout, and the rows are copied as bytes.
    if (*converter) {
        (*converter)(dst.row(0), src.row(0), width, height, dst.pitch, src.pitch);
        return;
    }
    std::size_t rowBytes = std::size_t(pixelFormatBits(dst.format)) * width / 8;
    for (int row = 0; row < height; ++row) std::memcpy(dst.row(row), src.row(row), rowBytes);
}

// Moves whole tiles between a tiled image and linear rows whose row 0 is the picture's bottom.
void moveTiles(const RImageBuffer& tiled, std::uint8_t* rows, std::int64_t rowBytes, int width,
               int height, int bytesPerPixel, bool toTiled) {
    // Tile rows to skip before the picture when its height is padded up to a texture size: if
    // nextTextureSize gives 64 for a height of 40, lead is 3.
    std::int64_t lead = (nextTextureSize(tiled.height) - tiled.height) / 8;
    std::int64_t tileRowBytes = std::int64_t(tiled.pitchBytes()) * 8;
    for (int tileRow = 0; tileRow < height / 8; ++tileRow) {
        std::uint8_t* tiles = tiled.pixels + (lead + tileRow) * tileRowBytes;
        for (int tileColumn = 0; tileColumn < width / 8; ++tileColumn) {
            // k is the storage position inside a tile, whose 64 pixels lie together, while tileX
            // and tileY give its place in the picture. At 2 bytes a pixel, tile column 1 starts
            // 128 bytes into its tile row.
            for (int k = 0; k < 64; ++k) {
                std::uint8_t* stored = tiles + (std::int64_t(tileColumn) * 64 + k) * bytesPerPixel;
                std::uint8_t* linear = rows + (tileRow * 8 + tileY(k)) * rowBytes +
                                       std::int64_t(tileColumn * 8 + tileX(k)) * bytesPerPixel;
                if (toTiled)
                    std::memcpy(stored, linear, bytesPerPixel);
                else
                    std::memcpy(linear, stored, bytesPerPixel);
            }
        }
    }
}

// Tiles are moved in whole bytes per pixel, so depths such as 4 bits, where bits / 8 would be 0,
// are refused.
bool tileableDepth(std::uint32_t bits) {
    return bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// A copy of a swizzled source in linear order, in scratch memory.
bool unswizzledCopy(const RImageBuffer& src, ScratchBuffer& memory, RImageBuffer& out) {
    out = scratchImage(memory, src.format & ~kSwizzleMask, src.width, src.height);
    if (!out.pixels) return false;
    // DXT rows hold blocks rather than single pixel rows, so the data is copied as one piece
    // instead of row by row.
    if (isDxt(src.format)) {
        std::memcpy(
            out.pixels, src.pixels,
            std::size_t(imageDataSize(src.format, src.width, src.height, out.pitchBytes())));
    } else {
        std::size_t rowBytes = std::size_t(pixelFormatBits(src.format)) * src.width / 8;
        for (int row = 0; row < src.height; ++row)
            std::memcpy(out.row(row), src.row(row), rowBytes);
    }
    return swizzleImageInPlace(out, src.format, false);
}

int squishFlags(RPixelFormat format) {
    switch (formatClass(format)) {
        case kDxt1:
            return squish::kDxt1;
        case kDxt3:
            return squish::kDxt3;
        // Any other class counts as DXT5, so callers test isDxt first.
        default:
            return squish::kDxt5;
    }
}

}  // namespace

bool decodeDxtImage(const RImageBuffer& dst, const RImageBuffer& src) {
    if (dst.format != 2 || !isDxt(src.format) || !dst.pixels || !src.pixels) return false;
    std::uint32_t layout = id(src.format);
    if (layout != 2 && !(layout == 20 && formatClass(src.format) == kDxt1)) return false;
    // A negative pitch fails this test too, so the destination must be stored top row first with
    // at least 4 bytes a pixel.
    if (dst.width < src.width || dst.height < src.height || dst.pitch < 4 * src.width) return false;
    squish::DecompressImage(dst.pixels, src.width, src.height, dst.pitch, src.pixels,
                            squishFlags(src.format));
    return true;
}

bool convertImage(const RImageBuffer& dst, const RImageBuffer& sourceIn, int width, int height,
                  RConvertOptions* options) {
    // Negative sizes become 0 and are refused below, before options is written.
    width = std::max(0, std::min({int(dst.width), int(sourceIn.width), width}));
    height = std::max(0, std::min({int(dst.height), int(sourceIn.height), height}));
    if (width == 0 || height == 0 || !dst.pixels || !sourceIn.pixels) return false;
    if (options) {
        options->clippedWidth = std::uint16_t(width);
        options->clippedHeight = std::uint16_t(height);
    }

    if (dst.format == sourceIn.format) {
        // Blending happens only on this path: between different formats the flag has no effect.
        if (options && options->blend && (dst.format == 1 || dst.format == 2)) {
            blendRows(dst.row(0), sourceIn.row(0), width, height, dst.pitch, sourceIn.pitch);
        } else {
            std::size_t rowBytes = std::size_t(pixelFormatBits(dst.format)) * width / 8;
            for (int row = 0; row < height; ++row)
                std::memcpy(dst.row(row), sourceIn.row(row), rowBytes);
        }
        return true;
    }

    // Stays none when both sides are tiled or neither is.
    enum class Tiling { none, tileOnWrite, untileOnRead } tiling = Tiling::none;
    RImageBuffer src = sourceIn, target = dst;
    if (isTiled(dst.format) && !isTiled(src.format)) {
        tiling = Tiling::tileOnWrite;
    } else if (isTiled(src.format) && !isTiled(dst.format)) {
        // Tiled pictures count their rows from the bottom, so the linear side is flipped to match;
        // for a tiled destination that is the source, flipped further down.
        target = flipped(dst);
        if (formatClass(src.format) != 0x1000) tiling = Tiling::untileOnRead;
    }

    // Declared outside the if because src points into this memory until the function returns; the
    // same holds for decoded below.
    ScratchBuffer linearSource(
        isSwizzled(src.format) ? scratchSize(src.format, src.width, src.height) : 0);
    if (isSwizzled(src.format)) {
        RImageBuffer linear;
        if (!unswizzledCopy(src, linearSource, linear)) return false;
        src = linear;
    }

    std::uint32_t srcClass = formatClass(src.format), dstClass = formatClass(dst.format);
    ScratchBuffer decoded(
        isDxt(src.format) && dstClass != srcClass ? scratchSize(2, src.width, src.height) : 0);
    if (isDxt(src.format) && dstClass != srcClass) {
        RImageBuffer rgba = scratchImage(decoded, 2, src.width, src.height);
        if (!rgba.pixels || !decodeDxtImage(rgba, src)) return false;
        src = rgba;
        // The pixels are now plain format 2, so the class checks below must no longer see a
        // compressed source.
        srcClass = 0;
    }
    // Compressed data is only ever copied: a converter would read it as pixels.
    if ((srcClass != 0 || dstClass != 0) && srcClass != dstClass) return false;
    // Other compressed data has no decoder here, so its layout must match as well as its class.
    if (srcClass != 0 && !isDxt(src.format) && id(src.format) != id(dst.format)) return false;
    // Flipped only after the steps above, which may have replaced src with a scratch copy and
    // would have lost the sign.
    if (tiling == Tiling::tileOnWrite) src = flipped(src);

    // An empty optional means no conversion exists, a null converter means a plain copy. A source
    // that is still DXT here has the destination's class, so its rows are copied.
    std::optional<RRowConverter> converter =
        isDxt(src.format) ? std::optional<RRowConverter>(nullptr)
                          : selectPixelConverter(id(dst.format), id(src.format));
    if (!converter) return false;

    if (tiling == Tiling::none) {
        runRows(converter, target, src, width, height);
    } else {
        bool toTiled = tiling == Tiling::tileOnWrite;
        // The intermediate rows use the tiled side's pixel format without its tiling, so the
        // converter only ever meets linear rows: it runs before tiling and after untiling.
        const RImageBuffer& tiled = toTiled ? dst : src;
        std::uint32_t bits = pixelFormatBits(tiled.format);
        if (!tileableDepth(bits)) return false;
        std::int64_t rowBytes = std::int64_t(bits) * width / 8;
        ScratchBuffer rows(rowBytes * height);
        if (!rows.data()) return false;
        RImageBuffer linear = scratchImage(rows, tiled.format & ~kTiled, width, height);
        // The buffer was sized for tightly packed rows, so the pitch from scratchImage is
        // replaced; 16 pixels of 16 bits make 32 bytes.
        linear.pitch = std::int32_t(rowBytes);
        if (toTiled) {
            runRows(converter, linear, src, width, height);
            moveTiles(dst, rows.data(), rowBytes, width, height, int(bits / 8), true);
        } else {
            moveTiles(src, rows.data(), rowBytes, width, height, int(bits / 8), false);
            runRows(converter, target, linear, width, height);
        }
    }

    // Done last, since the rows above were written in linear order; it takes the whole
    // destination, not just the clipped area.
    if (isSwizzled(dst.format)) return swizzleImageInPlace(dst, dst.format, true);
    return true;
}
