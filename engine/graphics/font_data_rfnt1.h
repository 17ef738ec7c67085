// rfnt1 font data: a ".fnt" file of fixed-size cells laid out in columns on one page texture,
// with a sorted character table and an optional advance per glyph. The file is checked whole
// when the data is made; a damaged file gives data that is not valid. The character and width
// tables are read once into the glyph table. Main thread.
#pragma once

#include "engine/core/memory/mem_block.h"
#include "engine/graphics/font_data.h"

namespace nq::fmt_rfnt1 {

class FontData final : public RFontData {
public:
    FontData(RRef<RMemBlock> file, RRef<RTexture> page);

    bool isValid() const override { return valid_; }
    RFloat2 glyphSourcePosition(std::int32_t glyph) const override;
    RFloat2 glyphSize(std::int32_t glyph) const override;
    RFloat2 glyphOffset(std::int32_t glyph) const override { return {}; }
    float cellWidth() const override { return cellWidth_ / scaleX_; }
    float cellHeight() const override { return cellHeight_ / scaleY_; }
    float glyphHeight(std::int32_t glyph) const override { return cellHeight(); }
    RRef<RTexture> firstPage() const override { return page_; }
    RRef<RTexture> glyphPage(std::int32_t glyph) const override { return page_; }
    void setPageFilter(std::uint8_t filter) override;
    void setDisplayScale(float x, float y) override;

private:
    bool check();
    // The file's own look-up: a binary search of the character table.
    std::int32_t search(char16_t c) const;
    void indexCharacters();
    void scaleAdvances();

    RRef<RMemBlock> file_;
    RRef<RTexture> page_;
    bool valid_ = false;
    bool fixedAdvance_ = false;
    std::uint32_t characters_ = 0;  // byte offset of the character table
    std::uint32_t widths_ = 0;      // byte offset of the width table
    std::uint16_t count_ = 0, widthStride_ = 0;
    std::uint16_t cellWidth_ = 0, cellHeight_ = 0, perColumn_ = 0;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
};

}  // namespace nq::fmt_rfnt1
