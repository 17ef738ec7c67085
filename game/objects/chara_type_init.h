// The set-up routine of each character type, by type id 0..78 (1-10 the playable fighters,
// 11-78 enemies, bosses, townsfolk and stage objects; 0 is no character). A routine installs the
// type's operation table, parameter record and type id on a new character and sets its type
// values. Beside it, the placement routine a type runs once when a stage's spawn set places it
// (the stage objects pick their first animation). The fighters' and enemies' libraries sit above
// this one, so they export constant tables of their rows and the application installs the merged
// tables at start-up; until then every row holds a routine that does nothing, so callers never
// test for null. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <span>

class LCharacter;

inline constexpr int kCharaTypeIdCount = 79;
inline constexpr int kFirstEnemyTypeId = 11;
inline constexpr int kFirstStageObjectTypeId = 62;

using LCharaTypeInit = void (*)(LCharacter& character);
using LCharaTypeInitTable = std::array<LCharaTypeInit, kCharaTypeIdCount>;

// Does nothing: the routine of rows whose type has no set-up yet.
void noCharaTypeInit(LCharacter& character);

// The installed table (every row noCharaTypeInit until one is installed).
const LCharaTypeInitTable& charaTypeInits();
// Installs the game's table; null goes back to the empty one. The table must outlive its use.
void setCharaTypeInits(const LCharaTypeInitTable* table);
// The routine of a type id in a table; noCharaTypeInit for ids outside it and empty rows.
LCharaTypeInit charaTypeInit(const LCharaTypeInitTable& table, int typeId);

// Placement routines by type id, in the same shape (null rows do nothing).
using LCharaTypePlacementTable = std::array<LCharaTypeInit, kCharaTypeIdCount>;
// Installs the game's placement table; null goes back to none.
void setCharaTypePlacements(const LCharaTypePlacementTable* table);
// Runs the placement routine of the character's type, if it has one.
void runCharaTypePlacement(LCharacter& character);
