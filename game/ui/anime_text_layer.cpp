/*
 * Draws a string as one sprite per visible character, each showing a frame of an anime set.
 * Changes to the text, glyph set or data only mark the layer dirty; animate() then lays everything
 * out in one go. Old sprites wait in the spare list meanwhile, so the next layout can take them up
 * again instead of creating new ones. Frame sizes come from the layer's own anime data when it has
 * some, otherwise from the built-in sets.
 */
#include "game/ui/anime_text_layer.h"

#include <algorithm>

#include "engine/core/memory/object_pool.h"
#include "game/ui/layer_sprite.h"

namespace {
RObjectPool g_animeTextLayerPool("LAnimeTextLayer", sizeof(LAnimeTextLayer));
}

// On failure width and height are left as they were, so callers set their defaults beforehand.
bool animeFrameSize(const LAnimeData* data, std::uint16_t set, std::uint16_t index,
                    std::uint16_t& width, std::uint16_t& height) {
    if (data) {
        LAnimeFrame frame;
        if (!data->getFrame(set, index, frame)) return false;
        width = frame.width, height = frame.height;
        return true;
    }
    const AnimeSetFrame* frame = lookupAnimeFrame(set, index);
    if (!frame) return false;
    width = frame->width, height = frame->height;
    return true;
}

void* LAnimeTextLayer::operator new(std::size_t size) noexcept {
    return g_animeTextLayerPool.allocObject(size);
}
void LAnimeTextLayer::operator delete(void* object) {
    g_animeTextLayerPool.freeObject(object);
}

LAnimeTextLayer::LAnimeTextLayer(std::int16_t screenId, std::int32_t priority)
    : LLayer(screenId, priority) {
    setPasses(false, true);
}

LAnimeTextLayer::~LAnimeTextLayer() {
    // Both lists need detaching: after setText() the old glyphs sit in the spare list until the
    // next layout.
    for (const RRef<LAnimeSprite>& glyph : spare_) glyph->detach();
    for (const RRef<LAnimeSprite>& glyph : glyphs_) glyph->detach();
}

void LAnimeTextLayer::setAnimeData(const RRef<LAnimeData>& data) {
    data_ = data;
    dirty_ = true;
    // Glyph sprites belong to their data: none of them can be taken up again.
    dropGlyphs();
    for (const RRef<LAnimeSprite>& glyph : spare_) glyph->detach();
    spare_.clear();
}

// Moves the glyphs without detaching them, so the old text stays up until the next layout reuses
// or removes its sprites.
void LAnimeTextLayer::dropGlyphs() {
    for (RRef<LAnimeSprite>& glyph : glyphs_) spare_.push_back(std::move(glyph));
    glyphs_.clear();
}

void LAnimeTextLayer::setGlyphSet(std::uint16_t set, std::u16string_view glyphChars,
                                  std::int16_t letterSpacing) {
    glyphSet_ = set;
    glyphChars_ = glyphChars;
    letterSpacing_ = letterSpacing;
    // A line spacing set before this call is lost.
    lineSpacing_ = 0;
    dirty_ = true;
    // A character's index in glyphChars is also its frame number: with "AB C" the space is
    // measured from frame 2.
    const std::size_t space = glyphChars_.find(u' ');
    if (space != std::u16string::npos && space <= 0xFFFF) {
        animeFrameSize(data_.get(), set, std::uint16_t(space), spaceWidth_, spaceHeight_);
    }
}

void LAnimeTextLayer::setText(std::u16string_view text) {
    // Setting the same text again costs no layout.
    if (text == text_) return;
    dropGlyphs();
    dirty_ = true;
    text_ = text;
}

void LAnimeTextLayer::clearText() {
    text_.clear();
    dropGlyphs();
    dirty_ = true;
}

void LAnimeTextLayer::animate(float) {
    if (dirty_) layOut();
}

void LAnimeTextLayer::glyphSize(std::uint16_t index, float& width, float& height) const {
    std::uint16_t w = 0, h = 0;
    if (data_) {
        const std::uint16_t count = data_->frameCount(glyphSet_);
        // An index past the end is measured as the last frame: with 10 frames, index 12 gives the
        // size of frame 9. With no frames the size stays 0.
        if (count)
            animeFrameSize(data_.get(), glyphSet_, std::min<std::uint16_t>(index, count - 1), w, h);
    } else {
        animeFrameSize(nullptr, glyphSet_, index, w, h);
    }
    width = w, height = h;
}

void LAnimeTextLayer::makeGlyph(std::uint16_t frame, float x, float y, float z, float sx,
                                float sy) {
    RRef<LAnimeSprite> glyph;
    if (spareUsed_ < spare_.size()) {
        glyph = spare_[spareUsed_++];
        // A reused sprite may date from before a priority change.
        glyph->setPriority(priority());
    } else {
        glyph = RRef<LAnimeSprite>(new LAnimeSprite(data_, screenId(), priority()));
        // The glyph is left out, but the pen still moves on, because the caller measures
        // separately.
        if (!glyph) return;
    }
    glyphs_.push_back(glyph);
    glyph->animeId = glyphSet_;
    // This is the frame within the set; the place on screen is set by setPosition() below.
    glyph->position = frame;
    glyph->applyFrame();
    glyph->setFlags(R2D_DEPTH_SORT, depthSort());
    glyph->setPosition(x, y, z);
    writeLayerColours(*glyph, color(), tint());
    writeLayerBlend(*glyph, blendMode());
    writeSpriteScale(*glyph, sx, sy);
    glyph->setVisible(true);
}

void LAnimeTextLayer::layOut() {
    dropGlyphs();
    spareUsed_ = 0;
    layOutGlyphs();
    // Sprites the layout did not take up leave the screen.
    for (std::size_t i = spareUsed_; i < spare_.size(); ++i) spare_[i]->detach();
    // Reused sprites are still listed here as well as in glyphs_, so clearing only drops the
    // second reference.
    spare_.clear();
}

void LAnimeTextLayer::layOutGlyphs() {
    const float sx = worldScaleX(), sy = worldScaleY();
    const float x0 = worldX(), z = worldZ();
    float penX = x0, penY = worldY();
    const float spaceAdvance = spaceWidth_ * sx;
    const float lineGap = lineSpacing_ * sy;
    float lineHeight = spaceHeight_ * sy;
    measuredWidth_ = measuredHeight_ = 0.0f;
    for (const char16_t c : text_) {
        if (c > 32) {
            const std::size_t i = glyphChars_.find(c);
            // Stays dirty: the layout is tried again at the next frame.
            if (i == std::u16string::npos || i > 0xFFFF) return;
            // A hidden layer makes no glyphs but is still measured.
            if (visible()) makeGlyph(std::uint16_t(i), penX, penY, z, sx, sy);
            float w = 0.0f, h = 0.0f;
            glyphSize(std::uint16_t(i), w, h);
            // Letter spacing is not scaled: spacing 2, width 10 and scale 2 advance the pen by 22.
            penX += letterSpacing_ + w * sx;
            lineHeight = std::max(lineHeight, h * sy);
        } else if (c == 10) {
            // The finished line counts with its tallest glyph, and never less than the height of a
            // space; control characters other than the line feed are skipped without an advance.
            measuredHeight_ += lineGap + lineHeight;
            measuredWidth_ = std::max(measuredWidth_, penX);
            penX = x0;
            penY += lineGap + lineHeight;
            lineHeight = spaceHeight_ * sy;
        } else if (c == 32) {
            penX += letterSpacing_ + spaceAdvance;
        }
    }
    if (penX != position().x) measuredHeight_ += lineGap + lineHeight;
    measuredWidth_ = std::max(measuredWidth_, penX) - position().x;
    dirty_ = false;
}
