#include "game/enemies/enemy_type_rows.h"

#include <array>

#include "game/enemies/empty.h"
#include "game/enemies/ghost.h"
#include "game/enemies/guardian.h"
#include "game/enemies/iruda.h"
#include "game/enemies/king.h"
#include "game/enemies/soldier.h"

std::span<const LCharaTypeRow> enemyTypeRows() {
    static const std::array kRows = {guardianTypeRow(), emptyTypeRow(),    ghostTypeRow(),
                                     soldierTypeRow(),  soldierHTypeRow(), soldierZakoTypeRow(),
                                     soldierBTypeRow(), kingTypeRow(),     irudaTypeRow()};
    return kRows;
}
