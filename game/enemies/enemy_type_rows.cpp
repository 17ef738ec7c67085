#include "game/enemies/enemy_type_rows.h"

#include <array>

#include "game/enemies/iruda.h"

std::span<const LCharaTypeRow> enemyTypeRows() {
    static const std::array kRows = {irudaTypeRow()};
    return kRows;
}
