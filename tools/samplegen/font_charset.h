// The characters the sample fonts cover: printable ASCII, half-width katakana and every code
// of JIS X 0208 up to the end of level-1 kanji (symbols, full-width forms, kana, Greek,
// Cyrillic and about 3000 kanji), read from the engine's code page 932 table; the message font
// also every character of the game's fixed texts.
#pragma once

#include <vector>

// Ascending, without duplicates.
std::vector<char16_t> messageFontCharacters();
// ASCII, kana and the full-width forms: the small bold font of the HUD.
std::vector<char16_t> bitmapFontCharacters();
