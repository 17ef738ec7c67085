// rfnt2 font data: a memory file system image holding "fontdata.rson" (a binary rson document
// with the base metrics, the character-to-glyph table and eight integers per glyph) and the
// page textures "fontdata.00.rtex" ... The document is read once into flat tables and the
// glyph table. Main thread (pages are textures).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/memory/mem_block.h"
#include "engine/graphics/font_data.h"

namespace nq::fmt_rfnt2 {

// More pages than this are not loaded (a damaged count would otherwise ask for thousands).
constexpr std::int32_t kMaxPages = 64;

class FontData final : public RFontData {
public:
    // Reads the image; the data is not valid when the document is missing, of another type or
    // a newer version. Pages that cannot be made stay null; withPages false makes none (for
    // readers without OpenGL).
    explicit FontData(RRef<RMemBlock> image, bool withPages = true);

    bool isValid() const override { return valid_; }
    RFloat2 glyphSourcePosition(std::int32_t glyph) const override;
    RFloat2 glyphSize(std::int32_t glyph) const override;
    RFloat2 glyphOffset(std::int32_t glyph) const override;
    float cellWidth() const override { return float(sum(paddingRight_, charWidth_)) / scaleX_; }
    float cellHeight() const override { return float(sum(paddingBottom_, charHeight_)) / scaleY_; }
    float glyphHeight(std::int32_t glyph) const override;
    RRef<RTexture> firstPage() const override;
    RRef<RTexture> glyphPage(std::int32_t glyph) const override;
    void setPageFilter(std::uint8_t filter) override;
    void setDisplayScale(float x, float y) override;

    std::size_t pageCount() const { return pages_.size(); }
    std::size_t glyphCount() const { return glyphs_.size(); }

private:
    // Metrics are added wide: the document's integers may be anything.
    static std::int64_t sum(std::int64_t a, std::int64_t b) { return a + b; }

    // page, source x, source y, width, height, advance, offset x, offset y
    using Glyph = std::array<std::int32_t, 8>;
    bool read(const RRef<RMemBlock>& image, bool withPages);
    void loadPages(const RRef<RMemBlock>& image, std::int32_t count);
    const Glyph* glyph(std::int32_t index) const;
    void scaleAdvances();

    RRef<RMemBlock> image_;
    bool valid_ = false;
    std::int32_t charWidth_ = 0, charHeight_ = 0, charaCount_ = 0, offsetX_ = 0, offsetY_ = 0;
    std::int32_t paddingRight_ = 0, paddingBottom_ = 0, textureCount_ = 0;
    std::vector<Glyph> glyphs_;
    std::vector<RRef<RTexture>> pages_;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
};

}  // namespace nq::fmt_rfnt2
