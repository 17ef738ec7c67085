#include "game/enemies/enemy_type_rows.h"

#include <array>

#include "game/enemies/guardian.h"
#include "game/enemies/ika.h"
#include "game/enemies/iruda.h"
#include "game/enemies/king.h"

std::span<const LCharaTypeRow> enemyTypeRows() {
    static const std::array kRows = {guardianTypeRow(), ikaTypeRow(), ika2TypeRow(), kingTypeRow(),
                                     irudaTypeRow()};
    return kRows;
}
