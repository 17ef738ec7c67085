// Writer of .rani cut-out animation files. Images listed first (the first `leadingImages`) lie
// in the leading part that a streaming load reads; the rest follow it.
//
//   RaniSpec spec;  spec.width = 32; ...  spec.images.push_back({120, 32, 32, indices});
//   std::vector<std::uint8_t> file = writeRani(spec);
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct RaniImageSpec {
    std::uint32_t format = 120;  // pixel format code of the data
    std::uint16_t width = 0, height = 0;
    std::vector<std::uint8_t> data;
};

struct RaniPartSpec {
    std::uint16_t sourceX = 0, sourceY = 0;
    std::int16_t offsetX = 0, offsetY = 0;
    std::uint16_t width = 0, height = 0;
};

struct RaniFrameSpec {
    std::uint16_t image = 0xFFFF;  // 0xFFFF: no frame
    std::uint8_t scaleX = 0, scaleY = 0;
    std::vector<std::uint16_t> parts;  // shorter than the part slots: ended by 0xFFFF
};

struct RaniAnimationSpec {
    std::uint8_t flags = 0;  // bit 0 loop, bit 1 four ids per step
    std::vector<std::uint16_t> frameIds;
    // Steps written in the entry; -1: derived from the ids.
    int stepCount = -1;
};

struct RaniSpec {
    std::uint32_t flags = 0;
    std::uint16_t width = 0, height = 0;  // canvas, px
    std::uint32_t format = 120;
    float pixelScale = 0.0f;
    std::uint8_t partSlots = 4;
    std::vector<RaniImageSpec> images;
    std::size_t leadingImages = std::size_t(-1);  // default: every image
    // Raw palettes (512 bytes for 16-bit, 1024 for 32-bit entries); none writes no table.
    std::vector<std::vector<std::uint8_t>> palettes;
    std::vector<RaniPartSpec> parts;
    std::vector<RaniFrameSpec> frames;
    std::vector<RaniAnimationSpec> animations;
};

// Byte offsets of the tables inside a written file, for tests that damage one.
struct RaniLayout {
    std::uint32_t imageTable = 0, partTable = 0, frameTable = 0, animationTable = 0;
    std::uint32_t paletteTable = 0, leadingSize = 0, fileSize = 0;
    std::vector<std::uint32_t> imageOffsets;
};

std::vector<std::uint8_t> writeRani(const RaniSpec& spec, RaniLayout* layout = nullptr);

// A 16-bit palette of up to 256 RGBA colours (8 bits a channel, reduced to 4 rounded): red bits
// 0-3, green 4-7, blue 8-11, alpha 12-15, little-endian, unused entries 0 (transparent).
std::vector<std::uint8_t> raniPalette16(const std::vector<std::array<std::uint8_t, 4>>& colours);
