// The character screens' sheet, "modelist_ui_B.rtex" (effect texture 226), and online play's,
// "modelist_ui_02_B.rtex" (228, which the game draws instead while playing online): one picture
// in each language, its Japanese twin (241 and 243) with the Japanese words in the same boxes
// (the game draws nothing from 225 and 227, which are not made). The list
// icons of the character list (anime 77: the unknown and Random icons and one face per listed type
// at the game's rectangles), the screens' panels (anime 72: the two headers, the status backdrop,
// the colour hint, the shop hint, the restock badge, the exit label and the stat panel; the shop's
// header, price caption and list panel; the character reset's caption), the level bar (75), the
// gold glyph "G" (76), the unequip icon (42) and the equipped items' icons (43). The game's anime
// set rows (game/anime/anime_sets.cpp) cut the same rectangles. Build-time only.
#pragma once

#include "tools/samplegen/rgba_image.h"

inline constexpr int kModeListSheetWidth = 520, kModeListSheetHeight = 364;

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
// The colour hint's pill, placed at (284, 38), ends at y 50: the selected name written from y 50
// below it inks its highest marks (a Japanese name's voicing marks) from y 52, a clear row apart.
inline constexpr SheetRect kColourHint{216, 0, 88, 13};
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
// The status backdrop's picture ends a clear column short of the shop hint's: a display drawn
// larger than its size (the fourth screen layout, a large window) samples each picture's edge
// with the pixels beside it on the sheet, and the backdrop's right rim would draw a faint line
// down the hint's clear left edge, over the description window.
inline constexpr SheetRect kStatPanel{0, 104, 128, 132}, kStatusBackdrop{131, 104, 136, 132};
// The status backdrop's panel is drawn from this far into its picture: placed at x 260, it begins
// right of the character list's highlight bar, which ends at x 287.
inline constexpr int kStatusPanelInset = 28;
// The stat panel's panel is drawn from this far into its picture, and this wide: placed at x 260
// in the shop, it begins right of the list's highlight bar, which ends at x 282; placed at x 200
// on the equipment's item list, it ends at x 286, left of the status backdrop's panel (from x 288,
// kStatusPanelInset), whose character name and preview it leaves whole. Its labels start clear
// of its left rim, one under the other, and end left of the change texts (44 in), whose "---"
// starts there; the Japanese labels, two characters wide, start right after the rim.
inline constexpr int kStatPanelInset = 22, kStatPanelWidth = 64;
inline constexpr int kStatLabelsInset = 25, kStatLabelsEnd = 42, kJapaneseStatLabelsInset = 24,
                     kStatTextsInset = 44;

// The shop's pictures and the restock badge, in the rows below the character screens' (from y
// 240). The shop's header (72: 5) like the character screens', placed by its corner at (148, 0);
// the price column's caption (72: 10), a pill placed by its middle at (222, 34): from y 29 to 38,
// above the first row's name and price (from y 39), from x 186 to the prices' end at 258.
inline constexpr SheetRect kShopHeader{0, 240, 104, 24}, kPriceCaption{108, 240, 72, 10};
// The restock badge (72: 11), placed at (98, 158) and bobbing a pixel: its "NEW" tag stands at
// its right end, from x 348 to 384, above the word of the shop hint's pill it flags (from x 323 to
// 375, y 179), over the status backdrop's foot right of every preview, and 12 rows tall it stays
// clear of the description window's top edge (y 172).
inline constexpr SheetRect kRestockBadge{0, 268, 286, 12};
inline constexpr int kRestockTagWidth = 36;
// The shop's list panel (72: 7), placed by its corner at (1, 162): a frame around the description
// window (376 x 72 about (200, 208)), open where the window lies. It starts 6 rows into its
// picture, at y 168, below the list's last row (y 152 to 167) and the cursor beside it, and one
// column in, clear of the backdrop's gold border (x 0 and 1, 398 and 399, y 238 and 239).
inline constexpr SheetRect kShopListPanel{0, 284, 398, 78};
inline constexpr SheetRect kShopListPanelBody{1, 6, 396, 70},
    kShopListPanelOpening{11, 10, 376, 68};

// The character reset's overlay (72: 23), placed by its corner at (0, 0): a caption ribbon
// naming the screen in the display's top left corner, where the other character screens show
// the gold and the reset screen nothing. The ribbon (kResetRibbon, from the picture's top left)
// stands inside the backdrop's gold border, left of the header (from x 148) and of the list's
// more-above arrow (from x 134), and above the cursor on the first row (from y 38).
inline constexpr SheetRect kResetOverlay{290, 240, 132, 32}, kResetRibbon{6, 5, 122, 23};
// Each end of the ribbon folds back into a forked tail this wide, lower than the band.
inline constexpr int kResetRibbonTail = 13;

// The sheet as a language's files hold it: its headers, labels, hints and captions in its words.
RgbaImage drawModeListSheet(bool japanese = false);
