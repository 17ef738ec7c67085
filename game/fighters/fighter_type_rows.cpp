#include "game/fighters/fighter_type_rows.h"

#include <array>

#include "game/fighters/vosk.h"

// The heroine's is the only fighter action set built; the other fighters take the common
// actions until theirs land.
std::span<const LCharaTypeRow> fighterTypeRows() {
    static const std::array kRows = {voskTypeRow()};
    return kRows;
}
