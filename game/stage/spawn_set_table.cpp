#include "game/stage/stage_tables.h"

namespace {

constexpr std::array<LSpawnSetRow, kSpawnSetRowCount> makeSpawnSetTable() {
    std::array<LSpawnSetRow, kSpawnSetRowCount> table{};
    // Sample rows: row 0, the empty set of the sample stage.
    table[0].name = u"MapSet：-";
    // Row 31, the soldiers' sample stage: a heavy soldier waits at the far end of the area.
    table[31].name = u"MapSet：soldiers";
    table[31].characters[0] = {32, 0, {14, 0, -4}, {}};
    return table;
}

constexpr std::array<LSpawnSetRow, kSpawnSetRowCount> kSpawnSetTable = makeSpawnSetTable();
static_assert(kSpawnSetTable.size() == 59);

}  // namespace

const LSpawnSetRow* spawnSetRow(int n) {
    return n >= 0 && n < kSpawnSetRowCount ? &kSpawnSetTable[n] : nullptr;
}
