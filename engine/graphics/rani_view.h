// RaniView: the tables of a .rani cut-out animation over the bytes a loader read (the whole
// file, or only its leading part when streaming). Every table entry, image range and frame-id
// array is checked against those bytes (or, for images read later, against the file's size)
// before it is handed out, so a damaged file yields "no such entry", never a read beyond it.
// The view borrows the bytes: it is valid while its loader keeps them. Any thread.
#pragma once

#include <cstdint>
#include <span>

#include "engine/graphics/pixel_format.h"

constexpr std::uint16_t kRaniNone = 0xFFFF;
constexpr std::size_t kRaniHeaderSize = 128;
constexpr float kRaniDefaultPixelScale = 0.02f;  // world units per pixel

// Pixel format codes of palette-indexed images.
constexpr RPixelFormat kRaniIndexed16 = 120;  // 16-bit palettes
constexpr RPixelFormat kRaniIndexed32 = 121;  // 32-bit palettes

struct RaniImage {
    std::uint32_t dataOffset = 0;         // from the start of the file
    std::uint32_t dataSize = 0;           // bytes
    RPixelFormat format = 0;              // with the loaders' code rewrite applied
    std::uint16_t width = 0, height = 0;  // px
};

struct RaniPart {
    std::uint16_t sourceX = 0, sourceY = 0;  // in the frame's image, px
    std::int16_t offsetX = 0, offsetY = 0;   // top-left corner from the animation's origin
    std::uint16_t width = 0, height = 0;
};

struct RaniFrame {
    std::uint16_t image = kRaniNone;
    std::uint8_t scaleX = 1, scaleY = 1;  // stored 0 reads as 1
    std::uint8_t partSlots = 0;
    const std::uint8_t* partIds = nullptr;  // partSlots little-endian u16, 0xFFFF ends early

    std::uint16_t partId(int slot) const;
};

class RaniView {
public:
    // Checks the header and the tables that have counts. bytes: what was read, at least the
    // 128-byte header; fileSize: the size of the whole file; whole: the bytes are the whole
    // file (else images from the header's leading-part end on are read from the file). False
    // (and an empty view) for a damaged file.
    bool setUp(std::span<const std::uint8_t> bytes, std::uint32_t fileSize, bool whole);
    void reset() { *this = RaniView(); }
    bool isValid() const { return !bytes_.empty(); }

    std::uint16_t canvasWidth() const { return canvasWidth_; }
    std::uint16_t canvasHeight() const { return canvasHeight_; }
    RPixelFormat storedFormat() const { return format_; }  // header code as stored
    float pixelScale() const { return pixelScale_; }       // 0 in the file gives the default
    // Images whose data starts below this offset are in the bytes read.
    std::uint32_t inMemoryEnd() const { return inMemoryEnd_; }

    // False when the entry or its data range lies outside the file, or the data is smaller
    // than its pixels.
    bool image(std::uint16_t index, RaniImage& out) const;
    bool part(std::uint16_t id, RaniPart& out) const;
    // False for a frame beyond the bytes read; a frame without image reads true with image 0xFFFF.
    bool frame(std::uint16_t id, RaniFrame& out) const;
    // The frame shown at step of animation; variant picks one of four ids per step in
    // animations that have them (negative: the step's third id). 0xFFFF when out of range.
    std::uint16_t frameId(std::uint16_t animation, std::uint16_t step, std::int16_t variant) const;
    std::uint16_t animationCount() const { return animationCount_; }
    std::uint16_t stepCount(std::uint16_t animation) const;
    bool loops(std::uint16_t animation) const;

    // Stored palette n (palette 0 when n is out of range), entries of entryBytes (2 or 4);
    // null without a palette table or when the palette lies outside the bytes.
    const std::uint8_t* palette(std::uint16_t n, std::size_t entryBytes) const;
    std::span<const std::uint8_t> bytes() const { return bytes_; }
    // The data of an image that lies in the bytes read; empty otherwise.
    std::span<const std::uint8_t> imageData(const RaniImage& image) const;

private:
    bool checkTables();
    const std::uint8_t* at(std::uint64_t offset, std::uint64_t length) const;

    std::span<const std::uint8_t> bytes_;
    std::uint32_t fileSize_ = 0;
    std::uint32_t imageTable_ = 0, partTable_ = 0, frameTable_ = 0, animationTable_ = 0;
    std::uint32_t paletteTable_ = 0, inMemoryEnd_ = 0;
    std::uint16_t canvasWidth_ = 0, canvasHeight_ = 0;
    RPixelFormat format_ = 0;
    float pixelScale_ = kRaniDefaultPixelScale;
    std::uint16_t frameStride_ = 0;
    std::uint8_t partSlots_ = 0;
    std::uint16_t animationCount_ = 0;
};

// The loaders' rewrite of stored codes: the old tiled marker 0x100000 becomes 0x200000, and the
// indexed codes 0x100078 and 0x100079 become 120 and 121.
RPixelFormat raniNormaliseFormat(RPixelFormat code);

// Entry i of the 16-bit default palette: a grey ramp from 0x0000 to 0xFFFF (red bits 0-3,
// green 4-7, blue 8-11, alpha 12-15).
std::uint16_t raniDefaultPaletteEntry(int i);
