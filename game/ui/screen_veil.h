// A veil over a whole 400 x 240 display: the first frame of anime set 26 tinted black at an
// alpha and stretched to the display, so that whatever the frame's picture holds only its
// coverage shows. The pause menu and the quest messages darken the stage with it.
#pragma once

#include <cstdint>

#include "engine/core/memory/ref_counted.h"
#include "game/anime/anime_sprite.h"

RRef<LAnimeSprite> makeScreenVeil(std::int16_t screenId, std::int32_t priority, float alpha);
