/*
 * Fills the two-level glyph table, giving a high byte its own block only when its first real glyph
 * arrives.
 */
#include "engine/graphics/glyph_table.h"

#include <utility>

void RGlyphTable::setGlyph(char16_t c, std::int32_t glyph) {
    std::uint16_t& block = blockOf_[c >> 8];
    // Block 0 is shared, so writing into it would change every high byte still without a block.
    if (block == 0) {
        if (glyph == -1) return;
        block = std::uint16_t(blocks_.size());
        blocks_.emplace_back().fill(-1);
    }
    blocks_[block][c & 0xFF] = glyph;
}

void RGlyphTable::setAdvances(std::vector<float> advances, float missing) {
    advances_ = std::move(advances);
    missingAdvance_ = missing;
}
