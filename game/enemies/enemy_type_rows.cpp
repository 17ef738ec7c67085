#include "game/enemies/enemy_type_rows.h"

#include <array>

#include "game/enemies/cane.h"
#include "game/enemies/guardian.h"
#include "game/enemies/ika.h"
#include "game/enemies/iruda.h"
#include "game/enemies/king.h"
#include "game/enemies/littlewitch.h"

std::span<const LCharaTypeRow> enemyTypeRows() {
    static const std::array kRows = {guardianTypeRow(), littlewitchTypeRow(),  caneTypeRow(),
                                     ikaTypeRow(),      ika2TypeRow(),         kingTypeRow(),
                                     irudaTypeRow(),    littlewitchevTypeRow()};
    return kRows;
}
