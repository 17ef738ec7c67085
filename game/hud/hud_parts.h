// Small pieces the heads-up-display tasks share: anime sprites showing one frame of a built-in
// set, glyph texts and bars whose x scale follows a fraction.
#pragma once

#include <string_view>

#include <string>

#include "engine/core/memory/ref_counted.h"
#include "game/anime/anime_sprite.h"
#include "game/ui/anime_text_layer.h"
#include "game/ui/fixed_text.h"

constexpr std::int16_t kHudMainScreen = 0;   // display 0, 400 x 240
constexpr std::int16_t kHudLowerScreen = 2;  // display 1, 320 x 240

RRef<LAnimeSprite> makeHudSprite(std::int16_t screen, std::int32_t priority, int anime, int frame,
                                 float x, float y);
void showHudFrame(LAnimeSprite& sprite, int anime, int frame);
RRef<LAnimeTextLayer> makeHudGlyphText(std::int16_t screen, std::int32_t priority, int anime,
                                       std::u16string_view glyphs, int spacing, float x, float y);
// value / divisor (0 for a divisor of 0).
float hudFraction(int value, int divisor);
// The bar's x scale := fraction x length, marked dirty.
void setHudBar(LAnimeSprite* bar, float fraction, float length);
void setHudVisible(LAnimeSprite* sprite, bool visible);
void setHudVisible(LAnimeTextLayer* text, bool visible);

// A font text of the lower screen (letter spacing 0, line spacing -2) that keeps the string it
// shows, so the panel's texts can be read back where the font is missing.
template <std::size_t N>
class LHudLabel {
public:
    LHudLabel() {
        text_.setScreen(kHudLowerScreen);
        text_.setSpacing(0, -2);
    }
    void place(int x, int y, int priority) {
        text_.setOrigin(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        text_.setPriority(static_cast<std::int16_t>(priority));
    }
    // An unchanged text is not laid out again.
    void set(std::u16string_view text) {
        if (text.empty()) return clear();
        if (text == shown_) return;
        shown_ = text;
        text_.setText(text);
    }
    void clear() {
        shown_.clear();
        text_.clear();
    }
    void setColor(const RColor& colour) { text_.setColor(colour); }
    void setVisible(bool visible) { text_.setVisible(visible); }
    const std::u16string& shown() const { return shown_; }
    const LText<1, N>& text() const { return text_; }

private:
    LText<1, N> text_;
    std::u16string shown_;
};
