// Small pieces the heads-up-display tasks share: anime sprites showing one frame of a built-in
// set, glyph texts and bars whose x scale follows a fraction.
#pragma once

#include <string_view>

#include "engine/core/memory/ref_counted.h"
#include "game/anime/anime_sprite.h"
#include "game/ui/anime_text_layer.h"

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
