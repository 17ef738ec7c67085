// LTextLayer: a string drawn with the glyphs of a font found by id. The drawn colour is the
// layer's colour times its tint; letter spacing is added unscaled after every glyph and space,
// line spacing is scaled by the world y scale. Changes mark the layout dirty and the next
// animate lays the text out again; an invisible layer measures without making glyphs, and a
// layer without its font lays nothing out. Main thread only.
//
//   RRef<LTextLayer> caption = makeRef<LTextLayer>(SCREEN_UI_WORLD0, 4, 1, 0, 2);
//   caption->setPosition(20, 30, 0);
//   caption->setText(u"Equipment");
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/text/string_format.h"
#include "engine/graphics/font.h"
#include "engine/graphics/sprite.h"
#include "game/ui/layer.h"

class LTextLayer : public LLayer {
public:
    static constexpr std::size_t kFormatLimit = 2047;

    LTextLayer(std::int16_t screenId, std::int32_t priority, std::uint16_t fontId,
               std::int16_t letterSpacing, std::int16_t lineSpacing);

    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* object);

    void setFont(std::uint16_t fontId, std::int16_t letterSpacing, std::int16_t lineSpacing);
    void setText(std::u16string_view text);
    template <class... Args>
    void setTextf(std::u16string_view format, const Args&... args) {
        std::u16string text = formatWString(format, args...);
        if (text.size() > kFormatLimit) text.resize(kFormatLimit);
        setText(text);
    }

    const std::u16string& text() const { return text_; }
    const std::vector<RRef<RSprite>>& glyphs() const { return glyphs_; }
    bool isDirty() const { return dirty_; }
    float measuredWidth() const { return measuredWidth_; }
    float measuredHeight() const { return measuredHeight_; }
    // The font's height of the space character: the height of an empty line before scaling.
    float lineHeight() const { return lineHeight_; }

    // Lays the text out now when it changed since the last layout (as the next animate would),
    // so that its owner can read the measured size at once; nothing without a font.
    void layOutIfDirty();
    void animate(float frameTime) override { layOutIfDirty(); }

protected:
    ~LTextLayer() override;

    void onLookChanged() override { dirty_ = true; }

private:
    void layOut();
    void releaseGlyphs();

    RRef<RFont> font_;
    std::vector<RRef<RSprite>> glyphs_;
    std::u16string text_;
    bool dirty_ = false;
    std::uint16_t fontId_ = kNoFontId;
    std::int16_t letterSpacing_ = 0;
    std::int16_t lineSpacing_ = 0;
    float spaceWidth_ = 0.0f, lineHeight_ = 0.0f;
    float measuredWidth_ = 0.0f, measuredHeight_ = 0.0f;
};
