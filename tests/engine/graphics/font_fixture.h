// Small generated fonts for the font and text tests: an rfnt1 font of 40 characters in
// 16 x 16 cells, and an rfnt2 font of Latin and Japanese glyphs with metrics of its own.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/memory/mem_block.h"
#include "tools/content/rfnt1_writer.h"
#include "tools/content/rfnt2_writer.h"

namespace font_fixture {

inline RRef<RMemBlock> block(const std::vector<std::uint8_t>& bytes) {
    RRef<RMemBlock> b = RMemBlock_heap::create(bytes.size());
    std::copy(bytes.begin(), bytes.end(), b->data());
    return b;
}

// Characters '0'..'W' (40 glyphs, '?' among them); glyph i advances by 8 + i % 4.
inline Rfnt1Spec rfnt1() {
    Rfnt1Spec s;
    s.cellWidth = 16;
    s.cellHeight = 16;
    s.glyphsPerColumn = 32;
    for (char16_t c = u'0'; c < u'0' + 40; ++c) {
        s.characters.push_back(c);
        s.advances.push_back(std::uint16_t(8 + (c - u'0') % 4));
    }
    return s;
}

// 'A' 'B' ' ' and two kana; every glyph 10 px wide, advance 12 ('B' 20), on one or two pages.
inline Rfnt2Spec rfnt2() {
    Rfnt2Spec s;
    s.charWidth = 14;
    s.charHeight = 18;
    s.offsetX = 1;
    s.offsetY = 2;
    s.paddingRight = 2;
    s.paddingBottom = 4;
    s.glyphs = {{u'A', 0, 0, 0, 10, 16, 12, 0, 1},
                {u'B', 0, 10, 0, 10, 16, 20, -1, 0},
                {u' ', 0, 20, 0, 4, 16, 12, 0, 0},
                {u'\u3042', 0, 24, 0, 16, 16, 12, 0, 0},
                {u'\u3044', 1, 0, 0, 16, 16, 12, 0, 0}};
    return s;
}

}  // namespace font_fixture
