// RFontText: lays out UTF-16 text with an RFont into glyph sprites on one 2D screen. A pen
// starts at the origin; each character takes the next of a fixed array of glyph slots owned by
// the object that embeds the text, the pen advances by the glyph's advance plus the letter
// spacing, and lines break at '\n' or where the pen passes the box width. The text reports
// whether the last step wrapped and whether the box height was reached. Slots keep their
// sprites between rewrites, so rewriting a text of the same length creates no sprites.
// Main thread only.
//
//   std::array<RRef<RSprite>, 64> slots;
//   RFontText text;
//   text.init(slots, font);
//   text.setOrigin(20, 40);
//   text.setText(u"Hello");
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/text/string_format.h"
#include "engine/graphics/color.h"
#include "engine/graphics/font.h"
#include "engine/graphics/sprite.h"

struct RTextSize {
    std::int32_t width = 0, height = 0;
};

class RFontText {
public:
    static constexpr std::size_t kFormatBufferSize = 2048;  // characters
    static constexpr int kMeasureLines = 32;

    RFontText() = default;
    ~RFontText() { release(); }
    RFontText(const RFontText&) = delete;
    RFontText& operator=(const RFontText&) = delete;

    // Takes the slots (borrowed for the text's life or until release) and the font.
    void init(std::span<RRef<RSprite>> slots, const RRef<RFont>& font);
    // Drops every glyph sprite and the font, and forgets the slots.
    void release();

    const RRef<RFont>& font() const { return font_; }
    void setFont(const RRef<RFont>& font) { font_ = font; }
    void setScreen(std::int16_t id) { screenId_ = id; }
    void setOrigin(std::int16_t x, std::int16_t y);
    // Above 0 the pen wraps at origin x + width and stops at origin y + height.
    void setBox(std::int16_t width, std::int16_t height) { boxWidth_ = width, boxHeight_ = height; }
    void setSpacing(std::int16_t letter, std::int16_t line) {
        letterSpacing_ = letter, lineSpacing_ = line;
    }
    void setTag(std::int16_t tag) { tag_ = tag; }
    void setSortGroup(std::int16_t group) { sortGroup_ = group; }
    void setPriority(std::int16_t priority) { priority_ = priority; }
    void setPen(float x, float y, float z) { penX_ = x, penY_ = y, penZ_ = z; }
    void setScale(float x, float y) { scaleX_ = x, scaleY_ = y; }
    void setColor(const RColor& colour) { colour_ = colour; }
    // Bytes 0-7 red, 8-15 green, 16-23 blue, 24-31 alpha, each divided by 255.
    void setColorBytes(std::uint32_t value);
    void setVisible(bool visible);

    // Drops the glyph sprites of all slots and moves the pen back to the origin.
    void clear();
    // Counts every slot as written; the pen stays.
    void setGlyphCount() { glyphCount_ = std::uint32_t(slots_.size()); }
    // Lays out the characters (up to a zero) from the pen; returns the first glyph sprite
    // written, null when none. Characters beyond the capacity are dropped.
    RRef<RSprite> append(std::u16string_view text);
    RRef<RSprite> setText(std::u16string_view text);
    // printf-style (string_format.h); results longer than 2047 characters are cut.
    template <class... Args>
    RRef<RSprite> appendFormat(std::u16string_view format, const Args&... args) {
        if (!canWrite()) return nullptr;
        return append(formatWString(format, args...));
    }
    template <class... Args>
    RRef<RSprite> setTextFormat(std::u16string_view format, const Args&... args) {
        if (!canWrite()) return nullptr;
        const std::u16string text = formatWString(format, args...);
        clear();
        return append(text);
    }
    // The widest line (at least minWidth) and the height of the lines, unscaled.
    RTextSize measureText(std::u16string_view text, std::uint16_t minWidth);

    // The one process-wide message text of the user interface (its owner sets it, null
    // forgets it); appendCharToMessage writes one character into it by append's rules.
    static void setMessageText(RFontText* text);
    static void appendCharToMessage(char16_t c);

    RRef<RSprite> glyphSprite(std::uint32_t index) const;
    std::uint32_t glyphCount() const { return glyphCount_; }
    std::uint32_t capacity() const { return std::uint32_t(slots_.size()); }
    float penX() const { return penX_; }
    float penY() const { return penY_; }
    bool wrapped() const { return wrapped_; }
    bool full() const { return full_; }
    bool visible() const { return visible_; }
    const RColor& color() const { return colour_; }

private:
    void penStep(float dx, float dy);
    void newLine();
    RRef<RSprite> writeGlyph(char16_t c);
    bool canWrite() const { return !slots_.empty() && font_ && font_->data(); }

    std::int16_t screenId_ = 0;
    std::int16_t originX_ = 0, originY_ = 0;
    std::int16_t boxWidth_ = 0, boxHeight_ = 0;
    std::int16_t letterSpacing_ = 0, lineSpacing_ = 0;
    std::int16_t tag_ = 0;
    std::int16_t sortGroup_ = 128;
    std::int16_t priority_ = 0;
    float penX_ = 0.0f, penY_ = 0.0f, penZ_ = 0.0f;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    RColor colour_;
    RRef<RFont> font_;
    std::span<RRef<RSprite>> slots_;
    std::uint32_t glyphCount_ = 0;
    bool visible_ = true;
    bool wrapped_ = false;
    bool full_ = false;
};
