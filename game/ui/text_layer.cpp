/*
 * Turns a string into one sprite per printable character and measures it on the way. Changes of
 * text, font or look only set dirty_; the next layOutIfDirty rebuilds the whole set of glyphs, so
 * several changes in a row cost one layout. glyphMetrics supplies the sizes, and the pen turns
 * them into glyph positions and the measured width and height.
 */
#include "game/ui/text_layer.h"

#include <algorithm>

#include "engine/core/memory/object_pool.h"
#include "engine/graphics/screen.h"
#include "game/ui/layer_sprite.h"
#include "game/ui/text_pen.h"

namespace {
RObjectPool g_textLayerPool("LTextLayer", sizeof(LTextLayer));

// Width and height of the glyph for layout: its advance and its line height.
void glyphMetrics(RFont& font, char16_t c, float& width, float& height) {
    // Zeroed first, so a font without data gives zero sizes rather than unset ones.
    width = height = 0.0f;
    RFontData* data = font.data();
    if (!data) return;
    const std::int32_t glyph = font.findGlyph(c);
    width = data->glyphAdvance(glyph);
    height = data->glyphHeight(glyph);
}
}  // namespace

void* LTextLayer::operator new(std::size_t size) noexcept {
    return g_textLayerPool.allocObject(size);
}
void LTextLayer::operator delete(void* object) {
    g_textLayerPool.freeObject(object);
}

LTextLayer::LTextLayer(std::int16_t screenId, std::int32_t priority, std::uint16_t fontId,
                       std::int16_t letterSpacing, std::int16_t lineSpacing)
    : LLayer(screenId, priority) {
    setPasses(false, true);
    setFont(fontId, letterSpacing, lineSpacing);
}

LTextLayer::~LTextLayer() {
    releaseGlyphs();
}

void LTextLayer::releaseGlyphs() {
    for (const RRef<RSprite>& glyph : glyphs_) glyph->detach();
    glyphs_.clear();
}

void LTextLayer::setFont(std::uint16_t fontId, std::int16_t letterSpacing,
                         std::int16_t lineSpacing) {
    font_ = RRef<RFont>(findFontById(fontId));
    spaceWidth_ = lineHeight_ = 0.0f;
    if (font_) glyphMetrics(*font_, u' ', spaceWidth_, lineHeight_);
    fontId_ = fontId;
    letterSpacing_ = letterSpacing;
    lineSpacing_ = lineSpacing;
    dirty_ = true;
}

void LTextLayer::setText(std::u16string_view text) {
    // Setting the same string again, even every frame, keeps the present glyphs and layout.
    if (text == text_) return;
    text_ = text;
    releaseGlyphs();
    dirty_ = true;
}

void LTextLayer::layOutIfDirty() {
    if (dirty_ && font_) layOut();
}

void LTextLayer::layOut() {
    releaseGlyphs();
    R2dScreen* screen = findScreenById(screenId());
    const float sx = worldScaleX(), sy = worldScaleY();
    const float x0 = worldX(), z = worldZ();
    const LColor4 drawn{color()[0] * tint()[0], color()[1] * tint()[1], color()[2] * tint()[2],
                        color()[3] * tint()[3]};
    // With line spacing 2, line height 12 and a world y scale of 2, a line feed moves the pen down
    // 4 + 24 = 28, or more if the line had a taller glyph.
    LTextPen pen(x0, worldY(), letterSpacing_, spaceWidth_ * sx, lineSpacing_ * sy,
                 lineHeight_ * sy);
    for (const char16_t c : text_) {
        if (c > 32) {
            if (visible()) {
                RRef<RSprite> glyph(new RSprite(0));
                RFloat2 offset;
                if (glyph && font_->setGlyph(glyph, c, &offset)) {
                    glyph->setScreen(screen);
                    glyph->setFlags(R2D_CENTRED_QUAD | R2D_CENTRE_COORDINATES, false);
                    writeLayerKeys(*glyph, *this);
                    // The glyph's offset is scaled with the text: offset 3 at scale 2 and pen x 50
                    // gives 56.
                    glyph->setPosition(offset.x * sx + pen.x, offset.y * sy + pen.y, z);
                    writeSpriteScale(*glyph, sx, sy);
                    writeLayerBlend(*glyph, blendMode());
                    writeLayerColours(*glyph, drawn, {1.0f, 1.0f, 1.0f, 1.0f});
                    glyphs_.push_back(glyph);
                }
            }
            // The pen advances even when no sprite was made, so the measured size is the same for
            // a hidden layer or a glyph that could not be set.
            float w = 0.0f, h = 0.0f;
            glyphMetrics(*font_, c, w, h);
            pen.glyph(w * sx, h * sy);
        } else {
            pen.control(c);
        }
    }
    pen.finish(position().x);
    measuredWidth_ = pen.width;
    measuredHeight_ = pen.height;
    dirty_ = false;
}
