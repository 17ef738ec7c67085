// The quest result's sheet, "result_ui.rtex" (effect texture 233, its Japanese twin 248): the
// backdrop, the header band, the list panel with its five row stripes, the experience panel with
// its bar well, the level-up sign (anime 80 frames 1-5), the ranked result's change markers (80:
// 6 and 7 the class's, 8 and 9 the rows', 14 x 12 each from (170, 500)) and outcome banners (80:
// 10 loss, 11 win, 12 draw, 160 x 24 each from (0, 500)) and row band (80: 13, kRankedRowBand),
// the next and back prompts (81) and the start and experience bar slivers (82). The
// game's anime set rows (game/anime/anime_sets.cpp) cut the same rectangles. The banners and the
// prompts carry the language's words; stored at 4 bits a channel.
#pragma once

#include "tools/samplegen/rgba_image.h"
#include "tools/samplegen/ui_sheet_layout.h"

inline constexpr int kResultSheetWidth = 400, kResultSheetHeight = 770;
// The list panel's width; it lies at (0, 580) of the sheet.
inline constexpr int kResultListWidth = 372;
// The ranked result's row band's picture (80: 13): clear but for the band in the
// kRankedRowBandRows from its middle down. Its picture's top, half its height over the band's
// place, stands 4 pixels or more from every other row band's place (the places, 92, 128, 132,
// 168, 188 and 208, lie 4, 20, 36 and 40 apart), so that no band reads as placed at another's.
inline constexpr SheetBox kRankedRowBand{0, 380, 320, 56};
inline constexpr int kRankedRowBandRows = 17;

RgbaImage drawResultSheet(bool japanese = false);
