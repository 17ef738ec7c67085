// The hints of the sample sheets that name a pad button a menu reads: each shows the button and,
// in brackets, the keyboard's keys that give it (as the game's keyboard reader maps them), so a
// keyboard player finds the key. The character list's colour hint and the equipment's shop hint
// (modelist_sheet.h) carry the button in their text; the item list's sort pill (option_sheet.h)
// draws it on a badge before its text. Build-time only.
#pragma once

#include <string_view>

struct SheetKeyHint {
    std::u32string_view buttons;  // the pad buttons, "/" between two
    std::u32string_view text;     // what the picture writes
};

inline constexpr SheetKeyHint kColourKeyHint{U"L/R", U"L/R (D/C) Colour"};
inline constexpr SheetKeyHint kShopKeyHint{U"X", U"X(S) Shop"};
inline constexpr SheetKeyHint kSortKeyHint{U"X", U"(S) Sort"};
inline constexpr SheetKeyHint kSheetKeyHints[] = {kColourKeyHint, kShopKeyHint, kSortKeyHint};
