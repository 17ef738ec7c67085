// The character screens' sheet, "modelist_ui_B.rtex" (effect texture 226), and online play's,
// "modelist_ui_02_B.rtex" (228, which the game draws instead while playing online): one picture,
// its Japanese twins alike (the game draws nothing from 225 and 227, which are not made). The list
// icons of the character list (anime 77: the unknown and Random icons and one face per listed type
// at the game's rectangles), the screens' panels (anime 72: the two headers, the status backdrop,
// the colour hint, the shop hint, the restock badge, the exit label and the stat panel), the level
// bar (75), the gold glyph "G" (76), the unequip icon (42) and the equipped items' icons (43). The
// game's anime set rows (game/anime/anime_sets.cpp) cut the same rectangles. Build-time only.
#pragma once

#include "tools/samplegen/rgba_image.h"

inline constexpr int kModeListSheetWidth = 520, kModeListSheetHeight = 236;

struct SheetRect {
    int x, y, width, height;
};

// The list icons cover the types a list may show, 1-61 (anime 77 frames 2-62).
inline constexpr int kLastListedType = 61;
// Where the list icon of a type lies: the heroine's at (481, 3), the others in rows of 24 from
// (1, 43), 20 pixels apart across and down. Types 1-10 show a face in their colours, the others
// the top of their own standing art.
SheetRect charaIconRect(int type);
inline constexpr SheetRect kUnknownIcon{461, 3, 18, 18}, kRandomIcon{501, 23, 18, 18};
// The small pictures above the icons, the two large panels below them.
inline constexpr SheetRect kCharaSelectHeader{0, 0, 104, 24}, kEquipHeader{108, 0, 104, 24};
// The restock badge is 12 rows tall: bobbing a pixel about its place 14 above the description
// window's top edge, it stays clear of that edge.
inline constexpr SheetRect kColourHint{216, 0, 88, 14}, kRestockBadge{308, 0, 36, 12};
// The colour hint's pill stands this far into its picture: placed at x 284, on the status
// backdrop's top rim from x 290.
inline constexpr int kColourHintInset = 6;
inline constexpr SheetRect kExitLabel{216, 18, 64, 16};
// The shop hint (72: 8), placed at (123, 175) just below the description window's top edge: its
// pill stands in the window's top right corner, where the item list's sort pill stands (screen
// (323, 179)), clear of the edge and right of the description's lines.
inline constexpr SheetRect kShopHint{268, 104, 252, 18}, kShopHintPill{468, 108, 52, 14};
inline constexpr SheetRect kLevelBarBack{348, 0, 56, 8}, kLevelBarFill{348, 10, 48, 6};
inline constexpr SheetRect kGoldGlyph{408, 0, 8, 11}, kUnequipIcon{420, 0, 16, 16};
// The equipped item icon of category c (0-4).
inline constexpr SheetRect equippedIconRect(int category) {
    return {340 + 18 * category, 24, 16, 16};
}
inline constexpr SheetRect kStatPanel{0, 104, 128, 132}, kStatusBackdrop{132, 104, 136, 132};
// The status backdrop's panel is drawn from this far into its picture: placed at x 260, it begins
// right of the character list's highlight bar, which ends at x 287.
inline constexpr int kStatusPanelInset = 28;
// The stat panel's panel is drawn from this far into its picture, and this wide: placed at x 260
// in the shop, it begins right of the list's highlight bar, which ends at x 282; placed at x 200
// on the equipment's item list, it ends at x 286, left of the status backdrop's panel (from x 288,
// kStatusPanelInset), whose character name and preview it leaves whole. Its labels start clear
// of its left rim, one under the other, and end left of the change texts (44 in), whose "---"
// starts there.
inline constexpr int kStatPanelInset = 22, kStatPanelWidth = 64;
inline constexpr int kStatLabelsInset = 25, kStatLabelsEnd = 42;

RgbaImage drawModeListSheet();
