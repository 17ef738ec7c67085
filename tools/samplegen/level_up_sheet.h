// The level-up screen's sheet, "para_up_ui.rtex" (effect texture 230, its Japanese twin 245): the
// backdrop and the panel (anime 65), the row highlight (66), the row frame, the six stat labels
// and the points label (67), the raised and unchanged value glyphs " 0123456789" (68 and 69) and
// the four bar slivers (71). The game's anime set rows (game/anime/anime_sets.cpp) cut the same
// rectangles. The window's title and hint and the labels carry the language's words; stored at 4
// bits a channel.
#pragma once

#include "tools/samplegen/rgba_image.h"

inline constexpr int kLevelUpSheetWidth = 400, kLevelUpSheetHeight = 560;

RgbaImage drawLevelUpSheet(bool japanese = false);
