// RFontData: the glyphs of one font behind one interface, for RFont. Two formats implement it:
// nq::fmt_rfnt1::FontData (fixed cells on one page, font_data_rfnt1.h) and
// nq::fmt_rfnt2::FontData (per-glyph metrics, any number of pages, font_data_rfnt2.h).
// The two reads laying out a text makes per character (glyph and advance) are inline table
// reads of a glyph table each format fills; the rest goes through the interface.
// Every length is in display units: pixels divided by the display scale, so a font drawn from
// pages of three times the size appears at a third of it. Main thread.
#pragma once

#include <cstdint>

#include "engine/graphics/glyph_table.h"
#include "engine/graphics/texture.h"

struct RFloat2 {
    float x = 0.0f, y = 0.0f;
    friend bool operator==(const RFloat2&, const RFloat2&) = default;
};

class RFontData {
public:
    virtual ~RFontData() = default;
    virtual bool isValid() const = 0;
    // -1 when the character has no glyph.
    std::int32_t glyphIndex(char16_t c) const { return table_.glyphIndex(c); }
    // Glyph -1 allowed (a character without glyph).
    float glyphAdvance(std::int32_t glyph) const { return table_.advance(glyph); }
    // The glyph's rectangle in its page, and the offset added to the pen when drawing it.
    virtual RFloat2 glyphSourcePosition(std::int32_t glyph) const = 0;
    virtual RFloat2 glyphSize(std::int32_t glyph) const = 0;
    virtual RFloat2 glyphOffset(std::int32_t glyph) const = 0;
    virtual float cellWidth() const = 0;
    virtual float cellHeight() const = 0;
    virtual float glyphHeight(std::int32_t glyph) const = 0;
    virtual RRef<RTexture> firstPage() const = 0;
    // Null when the glyph has no page.
    virtual RRef<RTexture> glyphPage(std::int32_t glyph) const = 0;
    // 0 nearest, 1 linear, on every page.
    virtual void setPageFilter(std::uint8_t filter) = 0;
    // Stores the scale and gives every page the same display scale.
    virtual void setDisplayScale(float x, float y) = 0;

protected:
    // Filled by the format when it loads, its advances again whenever the display scale changes.
    RGlyphTable table_;
};
