/*
 * Places characters as sprites in a borrowed array of slots, moving a pen through an optional box.
 * For each printable character append() settles any pending wrap, has writeGlyph() fill the slot
 * at glyphCount_, then moves the pen by the advance, which may wrap it again. init() has to supply
 * slots and a font with data first; without them append() writes nothing. Measuring is separate
 * and touches neither pen nor slots.
 */
#include "engine/graphics/font_text.h"

#include <algorithm>

#include "engine/graphics/screen.h"

namespace {
// Not owned, and release() does not reset it, so the owner must set null before the text is
// destroyed.
RFontText* g_messageText = nullptr;
}

void RFontText::setMessageText(RFontText* text) {
    g_messageText = text;
}

void RFontText::appendCharToMessage(char16_t c) {
    if (g_messageText) g_messageText->append(std::u16string_view(&c, 1));
}

// Sprites already in the new slots are left there for writeGlyph() to reuse. Pen, box, colour and
// spacing keep their values.
void RFontText::init(std::span<RRef<RSprite>> slots, const RRef<RFont>& font) {
    release();
    slots_ = slots;
    font_ = font;
    glyphCount_ = 0;
    visible_ = true;
    wrapped_ = full_ = false;
}

// Writes to the borrowed slots, and the destructor calls it, so the array must outlive the text
// unless release() ran earlier.
void RFontText::release() {
    for (RRef<RSprite>& slot : slots_) slot = nullptr;
    font_ = nullptr;
    slots_ = {};
    glyphCount_ = 0;
    wrapped_ = full_ = false;
}

void RFontText::setOrigin(std::int16_t x, std::int16_t y) {
    originX_ = x;
    originY_ = y;
    penX_ = x;
    penY_ = y;
}

void RFontText::setColorBytes(std::uint32_t value) {
    colour_ = {float(value & 0xFF) / 255.0f, float((value >> 8) & 0xFF) / 255.0f,
               float((value >> 16) & 0xFF) / 255.0f, float(value >> 24) / 255.0f};
}

// Touches only the slots counted as written; writeGlyph() applies the flag to later ones.
void RFontText::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    for (std::uint32_t i = 0; i < glyphCount_ && i < slots_.size(); ++i)
        if (slots_[i]) slots_[i]->setVisible(visible);
}

void RFontText::clear() {
    for (RRef<RSprite>& slot : slots_) slot = nullptr;
    glyphCount_ = 0;
    wrapped_ = full_ = false;
    penX_ = originX_;
    penY_ = originY_;
}

RRef<RSprite> RFontText::glyphSprite(std::uint32_t index) const {
    return index < slots_.size() ? slots_[index] : nullptr;
}

// With origin 20 and box width 100, a pen at 110 moved by 12 reaches 122, past 120, so it returns
// to 20 one line down. If that line starts at or below the box's end, the step down is undone and
// later characters go over the last line again.
void RFontText::penStep(float dx, float dy) {
    wrapped_ = full_ = false;
    penX_ += dx;
    if (boxWidth_ > 0 && penX_ >= float(originX_ + boxWidth_)) {
        wrapped_ = true;
        penY_ += dy;
        penX_ = originX_;
        if (boxHeight_ > 0 && penY_ >= float(originY_ + boxHeight_)) {
            full_ = true;
            penY_ -= dy;  // the pen stays on the last line
        }
    }
}

void RFontText::newLine() {
    const float step = float(lineSpacing_) + font_->data()->cellHeight();
    wrapped_ = true;
    penX_ = originX_;
    penY_ += step;
    if (boxHeight_ > 0 && penY_ >= float(originY_ + boxHeight_)) {
        full_ = true;
        penY_ -= step;
    }
}

// The caller makes sure that glyphCount_ is below the number of slots and that the font has data.
RRef<RSprite> RFontText::writeGlyph(char16_t c) {
    RRef<RSprite>& slot = slots_[glyphCount_];
    RFloat2 offset;
    if (!slot) {
        slot = font_->createGlyphSprite(c, screenId_, penX_, penY_, penZ_, colour_, tag_, priority_,
                                        sortGroup_, &offset);
        if (slot) {
            // The sprite was created at the bare pen position; only the glyph offset is scaled.
            // Pen x 100, offset 4 and scale 0.5 give 102.
            slot->setPosition(penX_ + offset.x * scaleX_, penY_ + offset.y * scaleY_, penZ_);
            slot->setScale(scaleX_, scaleY_);
        }
    } else if (!font_->setGlyph(slot, c, &offset)) {
        // As when the slot was empty: a character without glyph shows nothing, not the glyph
        // the slot held before.
        slot = nullptr;
    } else {
        // A reused sprite still carries the state of its earlier glyph, so everything creation
        // would set is set again.
        slot->setColor(colour_.r, colour_.g, colour_.b, colour_.a);
        slot->setTag(tag_);
        slot->setPriority(priority_);
        slot->setSortGroup(sortGroup_);
        slot->setScale(scaleX_, scaleY_);
        slot->setPosition(penX_ + offset.x * scaleX_, penY_ + offset.y * scaleY_, penZ_);
        attachToScreen(slot, screenId_);
    }
    if (slot) slot->setVisible(visible_);
    return slot;
}

RRef<RSprite> RFontText::append(std::u16string_view text) {
    wrapped_ = full_ = false;
    if (!canWrite()) return nullptr;
    RFontData* data = font_->data();
    RRef<RSprite> first;
    for (char16_t c : text) {
        if (c == 0) break;
        if (c == u'\n') {
            newLine();
            continue;
        }
        if (c < 32) continue;
        if (glyphCount_ >= slots_.size()) break;
        // A zero step moves nothing but wraps a pen that setPen() left past the box edge, before
        // the glyph is placed.
        penStep(0.0f, 0.0f);
        RRef<RSprite> sprite = writeGlyph(c);
        penStep(float(letterSpacing_) + data->glyphAdvance(font_->findGlyph(c)),
                float(lineSpacing_) + data->cellHeight());
        if (!first) first = sprite;
        // Counted even when the character gave no sprite, so slot indices follow the characters
        // written.
        ++glyphCount_;
    }
    return first;
}

RRef<RSprite> RFontText::setText(std::u16string_view text) {
    clear();
    return append(text);
}

RTextSize RFontText::measureText(std::u16string_view text, std::uint16_t minWidth) {
    RTextSize size{minWidth, 0};
    if (!font_ || !font_->data()) return size;
    const std::size_t end = std::min(text.find(u'\0'), text.size());
    text = text.substr(0, end);
    float width = minWidth;
    int lines = 0;
    std::size_t at = 0;
    // "ab" followed by a line break counts as two lines, and empty text as one; lines past the
    // limit add neither width nor height.
    while (lines < kMeasureLines) {
        const std::size_t next = text.find(u'\n', at);
        const std::u16string_view line = text.substr(at, next == text.npos ? text.npos : next - at);
        width = std::max(width, font_->textWidthN(line, line.size()));
        ++lines;
        if (next == text.npos) break;
        at = next + 1;
    }
    size.width = std::int32_t(width);
    size.height = std::int32_t(float(lines) * font_->data()->cellHeight());
    return size;
}
