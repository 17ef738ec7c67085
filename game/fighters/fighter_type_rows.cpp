#include "game/fighters/fighter_type_rows.h"

#include <array>

#include "game/fighters/samurai.h"
#include "game/fighters/vosk.h"

// The fighters whose action sets are built, by type id; the others take the common actions
// until theirs land.
std::span<const LCharaTypeRow> fighterTypeRows() {
    static const std::array kRows = {voskTypeRow(), samuraiTypeRow()};
    return kRows;
}
