#include "game/fighters/fighter_type_rows.h"

#include <array>

#include "game/fighters/vosk.h"
#include "game/fighters/zozoko.h"

// The fighter action sets built so far, by type id; the other fighters take the common actions
// until theirs land.
std::span<const LCharaTypeRow> fighterTypeRows() {
    static const std::array kRows = {
        voskTypeRow(),
        zozokoTypeRow(),
    };
    return kRows;
}
