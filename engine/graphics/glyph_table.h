// RGlyphTable: the two reads laying out a text makes per character, as plain table reads that
// inline into the caller: character to glyph (a two-level table indexed by the character's high
// and low byte) and glyph to advance (in display units). Font readers fill it when they load or
// rescale; every index it is given at look-up is checked here. Main thread.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class RGlyphTable {
public:
    RGlyphTable() { blocks_.emplace_back().fill(-1); }

    // -1 when the character has no glyph.
    std::int32_t glyphIndex(char16_t c) const { return blocks_[blockOf_[c >> 8]][c & 0xFF]; }
    // A glyph outside the advance table (-1 included) advances by the missing advance.
    float advance(std::int32_t glyph) const {
        return std::uint32_t(glyph) < advances_.size() ? advances_[std::size_t(glyph)]
                                                       : missingAdvance_;
    }

    // Character c shows glyph (-1 for none); a later call for the same c replaces it.
    void setGlyph(char16_t c, std::int32_t glyph);
    // advances[g] is glyph g's advance; every other glyph advances by missing.
    void setAdvances(std::vector<float> advances, float missing);

private:
    // Blocks no character uses share the empty block 0.
    std::array<std::uint16_t, 256> blockOf_{};
    std::vector<std::array<std::int32_t, 256>> blocks_;
    std::vector<float> advances_;
    float missingAdvance_ = 0.0f;
};
