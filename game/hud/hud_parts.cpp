/*
 * Builds and adjusts the sprites, glyph texts and bars used by the display tasks. The make
 * functions return a positioned object that the caller holds by reference, and the setters change
 * it afterwards. The bar and visibility setters accept null, so a panel form may leave parts out.
 */
#include "game/hud/hud_parts.h"

void showHudFrame(LAnimeSprite& sprite, int anime, int frame) {
    sprite.animeId = static_cast<std::uint16_t>(anime);
    float units = 1.0f;
    // Frames are converted to the set's own time units: with a divisor of 4, frame 3 becomes
    // position 12. A number outside the table, or a divisor of 0, counts one unit per frame.
    if (anime >= 0 && anime < kAnimeSetCount && kAnimeSetTable[anime].stepDivisor != 0)
        units = kAnimeSetTable[anime].stepDivisor;
    sprite.position = static_cast<float>(frame) * units;
    sprite.applyFrame();
    sprite.markDirty();
}

RRef<LAnimeSprite> makeHudSprite(std::int16_t screen, std::int32_t priority, int anime, int frame,
                                 float x, float y) {
    RRef<LAnimeSprite> sprite = makeRef<LAnimeSprite>(screen, priority);
    sprite->setPosition(x, y, 0.0f);
    showHudFrame(*sprite, anime, frame);
    return sprite;
}

RRef<LAnimeTextLayer> makeHudGlyphText(std::int16_t screen, std::int32_t priority, int anime,
                                       std::u16string_view glyphs, int spacing, float x, float y) {
    RRef<LAnimeTextLayer> text = makeRef<LAnimeTextLayer>(screen, priority);
    text->setGlyphSet(static_cast<std::uint16_t>(anime), glyphs,
                      static_cast<std::int16_t>(spacing));
    text->setPosition(x, y, 0.0f);
    return text;
}

float hudFraction(int value, int divisor) {
    return divisor == 0 ? 0.0f : static_cast<float>(value) / static_cast<float>(divisor);
}

void setHudBar(LAnimeSprite* bar, float fraction, float length) {
    if (!bar) return;
    // Only the x scale carries the value, and the fraction is not clamped: above 1 the bar grows
    // past its length.
    bar->setScale(fraction * length, 1.0f);
    bar->markDirty();
}

void setHudVisible(LAnimeSprite* sprite, bool visible) {
    if (sprite) sprite->setVisible(visible);
}

void setHudVisible(LAnimeTextLayer* text, bool visible) {
    if (text) text->setVisible(visible);
}
