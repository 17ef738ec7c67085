#include "game/fighters/fighter_type_rows.h"

#include <array>

#include "game/fighters/butouka.h"
#include "game/fighters/dknight.h"
#include "game/fighters/monk.h"
#include "game/fighters/neko.h"
#include "game/fighters/vosk.h"

// The fighters whose action sets are built, by type id; the others take the common actions
// until theirs land.
std::span<const LCharaTypeRow> fighterTypeRows() {
    static const std::array kRows = {
        voskTypeRow(), monkTypeRow(),    butoukaTypeRow(),
        nekoTypeRow(), dknightTypeRow(), dknight2TypeRow(),
    };
    return kRows;
}
