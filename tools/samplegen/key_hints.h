// The hints of the sample sheets that name a pad button a menu reads: each shows the button and,
// in brackets, the keyboard's keys that give it (as the game's keyboard reader maps them), so a
// keyboard player finds the key. The character list's colour hint and the equipment's shop hint
// (modelist_sheet.h) carry the button in their text; the button marks of anime set 36
// (option_sheet.h: the confirm prompt, the corner mark and the item list's sort pill) and the
// quest result's next and back prompts (anime set 81, result_sheet.h) draw it on a badge before
// their text. Build-time only.
#pragma once

#include <string_view>

struct SheetKeyHint {
    std::u32string_view buttons;  // the pad buttons, "/" between two
    std::u32string_view text;     // what the picture writes
    int buttonMark = 0;           // its frame of the button marks (set 36); 0: another picture
    int resultPrompt = 0;         // its frame of the result's prompts (set 81); 0: another picture
};

inline constexpr SheetKeyHint kColourKeyHint{U"L/R", U"L/R (D/C) Colour"};
inline constexpr SheetKeyHint kShopKeyHint{U"X", U"X(S) Shop"};
inline constexpr SheetKeyHint kConfirmKeyHint{U"A", U"(X) OK", 1};
inline constexpr SheetKeyHint kBackKeyHint{U"B", U"(Z) Back", 2};
inline constexpr SheetKeyHint kSortKeyHint{U"X", U"(S) Sort", 8};
inline constexpr SheetKeyHint kResultNextKeyHint{U"A", U"(X) Next", 0, 1};
inline constexpr SheetKeyHint kResultBackKeyHint{U"B", U"(Z) Back", 0, 2};
inline constexpr SheetKeyHint kSheetKeyHints[] = {
    kColourKeyHint, kShopKeyHint,       kConfirmKeyHint,   kBackKeyHint,
    kSortKeyHint,   kResultNextKeyHint, kResultBackKeyHint};
