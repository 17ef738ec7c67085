// The online screens' pictures, drawn into the free corners of the interface sheet (effect
// texture 223, one picture per language, loaded for the whole run): the matching menu's and the
// room list's headers and the search-again hint (anime 72 frames 12, 17, 18 and 26), the room's
// side rail, member plates and connection bars (72: 13, 14, 15, 25 and 27-30), its ready marks
// and rate icon (37: 4, 5, 6) and its header plate and countdown label (78: 1, 4). The game's
// anime set rows (game/anime/anime_sets.cpp) cut the same rectangles. Build-time only.
#pragma once

#include "tools/samplegen/rgba_image.h"
#include "tools/samplegen/ui_sheet_layout.h"

// Plates: a present member, an open slot, a closed slot (72: 14, 15, 25), 360 x 44 each, the
// plate drawn below kPlateClearRows clear rows: the room places them 48 apart from y 34, and the
// first one's rim starts at y 41, below the header plate.
inline constexpr SheetBox kMemberPlate{0, 900, 360, 44}, kOpenPlate{0, 948, 360, 44},
    kClosedPlate{364, 900, 360, 44};
inline constexpr int kPlateClearRows = 7;
// The top banner (72: 12) and the room's header plate (78: 1). The banner stands at (148, 0) and
// ends above the room's first member plate, which starts at y 34. The header plate, placed at
// (104, 4), holds the room's two header lines, written at y 9 and 26, and ends at y 41.
inline constexpr SheetBox kOnlineBanner{364, 948, 252, 34}, kRoomHeaderPlate{620, 948, 160, 37};
// The countdown's label (78: 4) at (204, 215): the hourglass and the word in its left 56 columns,
// and past them the dark pill goes on under the number the room writes from x 262 (268 in
// Japanese), whose line would otherwise cross the last member plate's rim.
inline constexpr SheetBox kCountdownLabel{728, 900, 100, 20};
inline constexpr int kCountdownWordWidth = 56;
// The side rail behind the self marks (72: 13).
inline constexpr SheetBox kRoomRail{1000, 40, 24, 186};
// The list screens' tabs: the room list's (72: 17) and the matching menu's (72: 18).
inline constexpr SheetBox kRoomListTab{840, 40, 128, 16}, kMatchingTab{840, 58, 128, 16};
// The room list's search-again hint (72: 26), placed at (100, 178) over the description window:
// its pill stands low and right in the picture, at the window's foot (screen x 192 to 275, y 216
// to 231, above the window's bottom border), right of where the third line of the
// no-rooms text ends (x 190) and below the stages' two lines, and the picture is clear elsewhere,
// so that the window's texts show there. The pill is 84 x 16, so that it fills more than an
// eighth of the picture.
inline constexpr SheetBox kSearchHint{832, 240, 176, 54}, kSearchHintPill{924, 278, 84, 16};
// Connection bars 0-3 (72: 27-30), 16 x 16 each, 18 apart from x 840.
inline constexpr int kBarsX = 840, kBarsY = 96;
// Ready, not ready and the rate icon (37: 4, 5, 6), 18 x 16 each, 20 apart from x 840.
inline constexpr int kMarksX = 840, kMarksY = 116;

// Draws every online picture of the language into the interface sheet.
void drawOnlinePictures(RgbaImage& sheet, bool japanese);
