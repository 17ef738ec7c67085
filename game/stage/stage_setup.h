// Setting a stage up from its table rows: the field (lanes, walls, scroll limits, light), the
// spawn set's first characters and items, and the widening of the walkable range at each area
// start. Main thread only; preloadSpawnSet blocks until the character cache has loaded.
#pragma once

#include "game/stage/stage_tables.h"

// Sets the field up for stage n; false (nothing changed) when n is not a playable stage row.
bool setupArea(int stage);
// Loads the spawn set's character types into the cache and waits for them.
void preloadSpawnSet(const LSpawnSetRow& set);
// Creates the spawn set's characters and items that belong to an area.
void spawnSpawnSetPhase(const LSpawnSetRow& set, int area);
// Sets the walkable range and scroll limits for a new area; with widen, the stage characters keep
// up to 10 units of room around them inside the old walls. Props and items outside are removed.
void setScrollRange(bool widen, float left, float right);
