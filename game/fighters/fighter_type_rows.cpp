#include "game/fighters/fighter_type_rows.h"

// No fighter's action set is built yet: the fighters take the common actions until theirs land.
std::span<const LCharaTypeRow> fighterTypeRows() {
    return {};
}
