// The versus level table: every versus player fights at one level, whatever their characters'
// own levels, so a match is even. The table has one row, level 50; the versus player's record is
// the character's at that level (initSaveCharaRecord: no added points, the type's default
// equipment), whose stats the level-stat rule gives at level 50. Every screen's choice 0 selects
// the row, and any other choice reads as 0. Pure functions; any thread.
#pragma once

#include <cstdint>

inline constexpr int kVersusLevelRows = 1;
inline constexpr int kVersusLevel = 50;

// The level of a versus level choice (the play state's versusLevelChoice).
int versusLevelOf(std::int32_t choice);
// Play types whose players fight at the versus level (12 free versus, 13 ranked versus).
bool fightsAtVersusLevel(std::int32_t playType);
