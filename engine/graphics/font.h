// RFont: turns characters (UTF-16 code units) into glyphs of its font data, with an optional
// fallback glyph for characters the font lacks. Fonts sit in one global list and are found by
// id (0 the rfnt1 font, 1 the rfnt2 font). Counted; main thread.
//
//   RRef<RFont> font = createMessageFont();
//   float width = font->textWidth(u"Hello");
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/memory/mem_block.h"
#include "engine/graphics/color.h"
#include "engine/graphics/font_data.h"

class RSprite;

constexpr std::uint16_t kNoFontId = 0xFFFF;

class RFont : public RRefCounted {
public:
    RFont();

    // rfnt1: the ".fnt" file at path (read with that location mode) over the page texture.
    // False, and no data, when the file is missing or damaged.
    bool initFromFnt(const RRef<RTexture>& page, std::u16string_view path, std::uint32_t mode);
    // rfnt2 from a memory file system image; false when its data is not valid.
    bool initFromMemfs(const RRef<RMemBlock>& image);

    std::uint16_t id() const { return id_; }
    RFontData* data() const { return data_.get(); }
    // The glyph of c, or of the fallback character when c has none and fallback is on; -1
    // without data or glyph. Inline, a table read: laying out a text asks once per character.
    std::int32_t findGlyph(char16_t c) {
        if (!data_) return -1;
        const std::int32_t glyph = data_->glyphIndex(c);
        return glyph != -1 || !fallbackEnabled_ ? glyph : data_->glyphIndex(fallback_);
    }
    // Sum of the advances of every character (up to a terminating zero, or count).
    float textWidth(std::u16string_view text);
    float textWidthN(std::u16string_view text, std::size_t count);

    // A visible glyph sprite of c on the first screen with that id, its top-left corner at
    // (x, y) before the glyph offset, which goes to `offset` for the caller to add. The
    // colour is the sprite's material colour, unclamped. Null without data, glyph or screen.
    RRef<RSprite> createGlyphSprite(char16_t c, std::int16_t screenId, float x, float y,
                                    float depth, const RColor& colour, std::int16_t tag,
                                    std::int16_t priority, std::int16_t sortGroup,
                                    RFloat2* offset = nullptr);
    // Re-targets a glyph sprite to c (page, source rectangle); false without data, sprite or
    // glyph.
    bool setGlyph(const RRef<RSprite>& sprite, char16_t c, RFloat2* offset = nullptr);

    std::uint8_t glyphBlendMode() const { return glyphBlendMode_; }
    void setGlyphBlendMode(std::uint8_t mode) { glyphBlendMode_ = mode; }
    void setFallback(bool enabled, char16_t c = u'?');
    bool fallbackEnabled() const { return fallbackEnabled_; }
    void setPageFilter(std::uint8_t filter);
    void setDisplayScale(float x, float y);

    // The first font in the global list with that id (not counted); null when none.
    static RFont* findById(std::uint16_t id);

protected:
    ~RFont() override;

private:
    void dropData();

    std::uint16_t id_ = kNoFontId;
    std::unique_ptr<RFontData> data_;
    std::uint8_t glyphBlendMode_ = 1;
    bool fallbackEnabled_ = false;
    char16_t fallback_ = u'?';
    RFont* prev_ = nullptr;  // global list, newest first
    RFont* next_ = nullptr;
};

inline RFont* findFontById(std::uint16_t id) {
    return RFont::findById(id);
}

// The application's fonts: font 0 from "/spec_win/font/higago_b.rtex" and ".fnt" (rfnt1),
// font 1 from "/spec_win/font/message.font.memfs" (rfnt2). Null when the files are missing
// or damaged.
RRef<RFont> createHigagoFont();
RRef<RFont> createMessageFont();
