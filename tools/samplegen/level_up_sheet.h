// The level-up screen's sheet, "para_up_ui.rtex" (effect texture 230, its Japanese twin 245): the
// backdrop and the panel (anime 65), the row highlight (66), the row frame, the six stat labels
// and the points label (67), the raised and unchanged value glyphs " 0123456789" (68 and 69) and
// the four bar slivers (71). The game's anime set rows (game/anime/anime_sets.cpp) cut the same
// rectangles. The window's title and hint and the labels carry the language's words; stored at 4
// bits a channel.
#pragma once

#include <array>

#include "tools/samplegen/rgba_image.h"

inline constexpr int kLevelUpSheetWidth = 400, kLevelUpSheetHeight = 560;

// The six stats' Japanese names as the level-up screen's labels write them, in the order Vitality,
// Piety, Attack, Defence, Mind, Speed; the other Japanese pictures that name the stats (the lower
// display's own panel, the equipment's and shop's change panel) write the same words.
inline constexpr std::array<const char32_t*, 6> kJapaneseStatNames = {U"体力", U"信仰", U"攻撃",
                                                                      U"防御", U"精神", U"速さ"};

RgbaImage drawLevelUpSheet(bool japanese = false);
