// Readers of whole image files held in memory blocks: .rtex, BMP, TGA, PNG and JPEG behind one
// interface. A reader keeps a counted reference to the file it opened and to the block it
// decodes into; getImage hands out the pixels with the block that holds them. Readers refuse
// images wider or higher than the maximum texture size before allocating anything.
// A reader is used by one thread at a time; any thread may use one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/memory/mem_block.h"
#include "engine/graphics/pixel_format.h"

enum RImageKind : int {
    kImageNone = 0,
    kImageRtex = 2,
    kImageBmp = 3,
    kImageTga = 4,
    kImagePng = 5,
    kImageJpeg = 6,
};

// The kind of the file by its first bytes; kImageNone for a missing or short (< 16) block.
RImageKind detectImageFormat(const RRef<RMemBlock>& file);

// 8-bit indices with a 256-entry palette (PNG only).
struct RIndexedImage {
    std::uint8_t* indices = nullptr;
    std::uint16_t width = 0, height = 0, bitsPerPixel = 0, pitch = 0;
    std::uint8_t* palette = nullptr;
    RPixelFormat paletteFormat = 2;  // R, G, B, A bytes
    std::uint32_t paletteEntries = 256;
};

class RImageFileReader : public RRefCounted {
public:
    // Reads the headers; false for a file this reader cannot take.
    virtual bool open(const RRef<RMemBlock>& file) = 0;
    virtual void close();
    virtual RImageKind kind() const = 0;
    virtual bool needsDecode() const = 0;
    virtual bool hasPalette() const { return false; }

    bool hasAlpha() const { return hasAlpha_; }
    bool isBottomUp() const { return bottomUp_; }
    std::uint16_t imageWidth() const { return imageWidth_; }
    std::uint16_t imageHeight() const { return imageHeight_; }
    // Size to create a texture with (.rtex: the stored rows; others: the image).
    std::uint16_t storedWidth() const { return storedWidth_; }
    std::uint16_t storedHeight() const { return storedHeight_; }
    std::uint16_t bitsPerPixel() const { return bitsPerPixel_; }
    std::uint32_t rowBytes() const { return pitch_ < 0 ? 0u - std::uint32_t(pitch_) : pitch_; }
    // The reader's own format code (meaningful for .rtex).
    RPixelFormat pixelFormat() const { return pixelFormat_; }
    // The image's pixels; null before decoding or for JPEG before decoding.
    const std::uint8_t* pixelData() const { return pixels_; }

    // The block holding the pixels (null when the image cannot be given) and its description.
    RRef<RMemBlock> getImage(RImageBuffer& out) const;
    // Decodes into a new block from that heap.
    virtual bool decode(int heapIndex) = 0;
    // .rtex only: decompresses straight into caller memory of that size.
    virtual bool decodeInto(std::uint8_t* destination, std::size_t size) { return false; }
    // PNG only: palette indices plus a palette.
    virtual RRef<RMemBlock> getIndexedImage(RIndexedImage& out) const { return {}; }
    virtual bool decodeIndexed(int heapIndex) { return false; }

protected:
    ~RImageFileReader() override = default;
    bool fitsTexture(std::uint64_t width, std::uint64_t height) const;

    RRef<RMemBlock> file_;
    RRef<RMemBlock> decoded_;
    std::uint8_t* pixels_ = nullptr;
    RPixelFormat pixelFormat_ = 0;
    RPixelFormat imageFormat_ = 0;  // the format getImage gives; 0 gives nothing
    std::int32_t pitch_ = 0;        // signed like RImageBuffer's
    std::uint16_t imageWidth_ = 0, imageHeight_ = 0, storedWidth_ = 0, storedHeight_ = 0;
    std::uint16_t bitsPerPixel_ = 0;
    bool hasAlpha_ = false;
    bool bottomUp_ = false;
};

// A closed reader for that kind; null for kImageNone.
RRef<RImageFileReader> makeImageReader(RImageKind kind);
