// The registry rows of the playable fighters (types 1 to 10), merged with the enemies' rows into
// the one type table (chara_type_registry.h). Constant data.
#pragma once

#include <span>

#include "game/actions/chara_type_registry.h"

std::span<const LCharaTypeRow> fighterTypeRows();
