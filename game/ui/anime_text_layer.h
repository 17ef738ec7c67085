// LAnimeTextLayer: a string drawn with glyphs that are frames of one anime set (the digit and
// symbol fonts of menus and the heads-up display): character i of the glyph characters is frame
// i of the set, taken from the layer's LAnimeData or, without one, from the built-in anime
// sets. Every change that alters the look marks the layout dirty; the next animate lays the
// text out again from the layer's world position (a text that changes drops its glyphs at once;
// their sprites are taken up again by the next layout). A character missing from the glyph
// characters stops the layout there (the glyphs so far stay) and it is tried again each frame.
// Main thread only.
//
//   RRef<LAnimeTextLayer> score = makeRef<LAnimeTextLayer>(SCREEN_UI_WORLD0, 5);
//   score->setGlyphSet(kDigitSet, u" 0123456789", 1);
//   score->setText(u"1200");
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/text/string_format.h"
#include "game/anime/anime_sprite.h"
#include "game/ui/layer.h"

// Frame (set, index) of the built-in sets or of the data: its width and height, false when it
// does not exist (the sizes are then left as they were).
bool animeFrameSize(const LAnimeData* data, std::uint16_t set, std::uint16_t index,
                    std::uint16_t& width, std::uint16_t& height);

class LAnimeTextLayer : public LLayer {
public:
    static constexpr std::size_t kFormatLimit = 2047;  // characters kept of a formatted text

    LAnimeTextLayer(std::int16_t screenId, std::int32_t priority);

    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* object);

    void setAnimeData(const RRef<LAnimeData>& data);
    // The glyph frames: set (an anime of the data when there is data), the characters they
    // stand for, and the spacing added after every glyph and space (unscaled). The space
    // character's frame gives the size of a space.
    void setGlyphSet(std::uint16_t set, std::u16string_view glyphChars, std::int16_t letterSpacing);
    void setLineSpacing(std::int16_t spacing) { lineSpacing_ = spacing, dirty_ = true; }
    // An equal text changes nothing; another drops the glyphs at once.
    void setText(std::u16string_view text);
    template <class... Args>
    void setTextf(std::u16string_view format, const Args&... args) {
        std::u16string text = formatWString(format, args...);
        if (text.size() > kFormatLimit) text.resize(kFormatLimit);
        setText(text);
    }
    void clearText();

    const std::u16string& text() const { return text_; }
    bool isDirty() const { return dirty_; }
    const std::vector<RRef<LAnimeSprite>>& glyphs() const { return glyphs_; }
    float measuredWidth() const { return measuredWidth_; }
    float measuredHeight() const { return measuredHeight_; }

    void animate(float frameTime) override;

protected:
    ~LAnimeTextLayer() override;

    void onVisibleChanged(bool) override { dirty_ = true; }
    void onPositionChanged(float, float, float) override { dirty_ = true; }
    void onOffsetChanged(float, float, float) override { dirty_ = true; }
    void onScaleChanged(float, float) override { dirty_ = true; }
    void onColorChanged(float, float, float, float) override { dirty_ = true; }
    void onTintChanged(float, float, float, float) override { dirty_ = true; }
    void onBlendModeChanged(std::int32_t) override { dirty_ = true; }

private:
    void layOut();
    void layOutGlyphs();
    void makeGlyph(std::uint16_t frame, float x, float y, float z, float sx, float sy);
    void dropGlyphs();
    void glyphSize(std::uint16_t index, float& width, float& height) const;

    bool dirty_ = false;
    RRef<LAnimeData> data_;
    std::vector<RRef<LAnimeSprite>> glyphs_;
    // Sprites of the last layout kept for the next one: a new layout of as many glyphs moves
    // them instead of replacing them, so the screen's draw list keeps its order.
    std::vector<RRef<LAnimeSprite>> spare_;
    std::size_t spareUsed_ = 0;
    std::uint16_t glyphSet_ = 0;
    std::int16_t letterSpacing_ = 0;
    std::int16_t lineSpacing_ = 0;  // scaled by the world y scale
    std::u16string glyphChars_;
    std::u16string text_;
    std::uint16_t spaceWidth_ = 0, spaceHeight_ = 0;
    float measuredWidth_ = 0.0f, measuredHeight_ = 0.0f;
};
