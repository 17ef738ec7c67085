// The character voice table: per character voice row, the voice kinds it has and for each kind
// up to four alternative entry numbers of the character's voice bank, ended by the first 0. Kind
// 0 is (0, 0, 0, 0) in every row. Constant data; any thread.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kCharacterVoiceRowCount = 62;

using LVoiceAlternatives = std::array<std::uint16_t, 4>;

// The number of kinds of the row (1 for a row without voices); 0 for a row outside the table.
int characterVoiceKindCount(int row);
// The alternatives of that kind; all 0 outside the row's kinds.
LVoiceAlternatives characterVoiceAlternatives(int row, int kind);
