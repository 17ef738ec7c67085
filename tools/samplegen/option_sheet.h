// The option screens' sheet, "option_ui.rtex" (effect texture 229, its Japanese twin 244): the
// option screen's backdrop with its row labels and slider tracks (anime 63), the slider knobs and
// the language mark (64), the button marks of the menus' corners and hints (36) and the level
// glyphs " L0123456789" (74). The game's anime set rows (game/anime/anime_sets.cpp) cut the same
// rectangles. The backdrop's row labels and the button marks' words are the language's; the rest
// is drawn the same for both.
#pragma once

#include "tools/samplegen/rgba_image.h"

inline constexpr int kOptionSheetWidth = 400, kOptionSheetHeight = 330;

RgbaImage drawOptionSheet(bool japanese = false);
