// The ranking screen's sheet, "ranking_ui.rtex" (effect texture 232, its Japanese twin 247):
// the backdrop with its eleven row bars and the dim tab strip (anime 79 frame 1), the lit tab
// labels of the world top, around the player and the friends top (frames 2, 3 and 4) and the
// two tab arrows (frames 5 and 6). The game's anime set rows (game/anime/anime_sets.cpp) cut the
// same rectangles. The title and the tab labels carry the language's words; stored at 4 bits a
// channel.
#pragma once

#include "tools/samplegen/rgba_image.h"

inline constexpr int kRankingSheetWidth = 400, kRankingSheetHeight = 280;
// The row bars on the screen: row i from y kRankingBarTop + 16 i, 16 high, x kRankingBarLeft
// to kRankingBarRight.
inline constexpr int kRankingBarTop = 38, kRankingBarLeft = 36, kRankingBarRight = 364;

RgbaImage drawRankingSheet(bool japanese = false);
