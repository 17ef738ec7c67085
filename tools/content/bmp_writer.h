// Writes palette BMP files the way common image tools do: a 40, 108 or 124-byte info header with
// the palette after it, and the indices stored plain or run-length coded (RLE8 or RLE4) with each
// row's runs padded to an even pixel count, as encoders pad them: the pad pixel joins the row's
// last run, or is a run of its own that starts at the row end. Rows are stored bottom up.
// For tests and the content generator; any thread.
#pragma once

#include <cstdint>
#include <vector>

struct BmpPaletteImage {
    std::int32_t width = 0, height = 0;  // pixels
    std::uint16_t bitCount = 8;          // 4 or 8
    std::vector<std::uint8_t> indices;   // width x height, top row first, one index per byte
    std::vector<std::uint8_t> palette;   // blue, green, red and a fourth byte per entry
    std::uint32_t coloursUsed = 0;
};

struct BmpWriteOptions {
    std::uint32_t infoHeaderBytes = 40;  // 40, 108 or 124
    bool runLength = false;              // RLE8 for 8 bits, RLE4 for 4 bits
    bool padRunOfItsOwn = false;         // odd rows end with a one-pixel run past the row end
};

std::vector<std::uint8_t> writeBmp(const BmpPaletteImage& image,
                                   const BmpWriteOptions& options = {});
