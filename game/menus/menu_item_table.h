// The full item table the menus install over the game's built-in consumable rows: ids 0..182,
// the equipment rows with their names, stat bonuses, prices and who may equip them. Install once
// before the first menu runs (the menu wiring does); the rows stay for the program's life. Main
// thread only.
#pragma once

#include <span>

#include "game/objects/item_table.h"

// The 183 rows: the built-in consumables 0-12, then the equipment rows.
std::span<const LItemRow> menuItemRows();
// setItemTable(menuItemRows()), and the rows' stat changes and effect kinds as the item stats
// table (setItemStatsTable), which equipment adds to a character's stats and the shop compares.
void installMenuItemTable();
