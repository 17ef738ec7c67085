#include "game/enemies/enemy_type_rows.h"

#include <array>

#include "game/enemies/ika.h"
#include "game/enemies/iruda.h"

std::span<const LCharaTypeRow> enemyTypeRows() {
    static const std::array kRows = {ikaTypeRow(), ika2TypeRow(), irudaTypeRow()};
    return kRows;
}
