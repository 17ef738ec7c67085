#include "game/fighters/fighter_type_rows.h"

#include <array>

#include "game/fighters/asobinin.h"
#include "game/fighters/butouka.h"
#include "game/fighters/dknight.h"
#include "game/fighters/monk.h"
#include "game/fighters/neko.h"
#include "game/fighters/samurai.h"
#include "game/fighters/touzoku.h"
#include "game/fighters/vosk.h"
#include "game/fighters/zozoko.h"

// The fighters whose action sets are built, by type id; the others take the common actions
// until theirs land.
std::span<const LCharaTypeRow> fighterTypeRows() {
    static const std::array kRows = {
        voskTypeRow(),      // 1
        touzokuTypeRow(),   // 2
        zozokoTypeRow(),    // 3
        asobininTypeRow(),  // 4
        monkTypeRow(),      // 5
        samuraiTypeRow(),   // 6
        butoukaTypeRow(),   // 7
        nekoTypeRow(),      // 8
        dknightTypeRow(),   // 9
        dknight2TypeRow(),  // 10
    };
    return kRows;
}
