// The narration table: the base names of the narration files in the narration archive, by
// index (index 0 has none). Constant data; any thread.
#pragma once

#include <string>
#include <string_view>

inline constexpr int kNarrationCount = 1271;

// The base name at index; empty for 0 and for indexes outside the table.
std::u16string_view narrationName(int index);
// The base name followed by ".xwm"; empty when there is no name.
std::u16string narrationFileName(int index);
