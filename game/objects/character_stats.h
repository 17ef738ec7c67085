// Setting up and changing a character's stats: the two set-ups of a new character (from its
// player slot, or from its spawn level), equipment effects, and the player slot's copy of the
// character's hit points, skill gauge and equipment. Main thread only.
#pragma once

#include <cstdint>
#include <span>

#include "game/objects/stat_block.h"

class LCharacter;

// The item table as the stats see it (rows by item id). Ids beyond it are ignored.
std::span<const LItemStats> itemStatsTable();
void setItemStatsTable(std::span<const LItemStats> table);

// Adds the item's stat changes to the current stats and sets the flag of its effect kind.
void applyEquipmentEffect(LCharacter& character, std::uint16_t itemId);
void resetStatsFromBase(LCharacter& character);
void setupPlayerStats(LCharacter& character);
void setupLevelStats(LCharacter& character, int level);
void saveCharacterState(LCharacter& character);
void restoreCharacterState(LCharacter& character);
