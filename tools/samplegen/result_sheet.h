// The quest result's sheet, "result_ui.rtex" (effect texture 233, its Japanese twin 248): the
// backdrop, the header band, the list panel with its five row stripes, the experience panel with
// its bar well, the level-up sign (anime 80), the next and back prompts (81) and the start and
// experience bar slivers (82). The game's anime set rows (game/anime/anime_sets.cpp) cut the same
// rectangles. Drawn the same for both languages and stored at 4 bits a channel.
#pragma once

#include "tools/samplegen/rgba_image.h"

inline constexpr int kResultSheetWidth = 400, kResultSheetHeight = 500;

RgbaImage drawResultSheet();
