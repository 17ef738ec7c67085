#include "game/enemies/enemy_type_rows.h"

#include <array>

#include "game/enemies/cane.h"
#include "game/enemies/empty.h"
#include "game/enemies/ghost.h"
#include "game/enemies/guardian.h"
#include "game/enemies/ika.h"
#include "game/enemies/iruda.h"
#include "game/enemies/king.h"
#include "game/enemies/littlewitch.h"
#include "game/enemies/soldier.h"

std::span<const LCharaTypeRow> enemyTypeRows() {
    static const std::array kRows = {
        guardianTypeRow(),       // 11
        littlewitchTypeRow(),    // 12
        caneTypeRow(),           // 13
        ikaTypeRow(),            // 14
        ika2TypeRow(),           // 15
        emptyTypeRow(),          // 27
        ghostTypeRow(),          // 28
        soldierTypeRow(),        // 31
        soldierHTypeRow(),       // 32
        soldierZakoTypeRow(),    // 33
        soldierBTypeRow(),       // 34
        kingTypeRow(),           // 50
        irudaTypeRow(),          // 51
        littlewitchevTypeRow(),  // 74
    };
    return kRows;
}
