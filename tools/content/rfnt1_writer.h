// Writer of rfnt1 ".fnt" bitmap font files (the page texture is a separate .rtex).
#pragma once

#include <cstdint>
#include <vector>

struct Rfnt1Spec {
    bool fixedAdvance = false;                      // every glyph advances by the cell width
    std::uint16_t cellWidth = 16, cellHeight = 16;  // px
    std::uint16_t glyphsPerColumn = 16;
    std::uint16_t widthStride = 2;        // bytes per width-table entry
    std::vector<char16_t> characters;     // ascending
    std::vector<std::uint16_t> advances;  // px, one per character
};

struct Rfnt1Layout {
    std::uint32_t characterTable = 0;  // byte offset in the file
    std::uint32_t widthTable = 0;
};

std::vector<std::uint8_t> writeRfnt1(const Rfnt1Spec& spec, Rfnt1Layout* layout = nullptr);
