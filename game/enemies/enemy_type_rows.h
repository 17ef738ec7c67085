// The registry rows of the enemies, bosses, townsfolk and stage props (types 11 to 78), merged
// with the fighters' rows into the one type table (chara_type_registry.h). Constant data.
#pragma once

#include <span>

#include "game/actions/chara_type_registry.h"

std::span<const LCharaTypeRow> enemyTypeRows();
