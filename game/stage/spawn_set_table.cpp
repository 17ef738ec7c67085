#include "game/stage/stage_tables.h"

namespace {

constexpr std::uint8_t kSmallFireBomb = 7, kLargeBlueBomb = 10, kHerb = 2;

// The junk yard of the props' sample stage: barrels, boxes, a fence, a tree, a rock, a mushroom,
// a fire between the lanes and a standing stone, in the first area. One barrel always holds a
// small fire bomb, one box a large blue one, the other box a herb.
constexpr LSpawnSetRow sampleJunkYard() {
    LSpawnSetRow row;
    row.name = u"MapSet：junk yard";
    row.characters = {{
        {62, 0, {-2.0f, 0, 0}, {{{100, kSmallFireBomb}, {0, 0}, {0, 0}}}},
        {64, 0, {0.0f, 0, 0}, {{{100, kLargeBlueBomb}, {0, 0}, {0, 0}}}},
        {64, 0, {1.5f, 0, -4.0f}, {{{100, kHerb}, {0, 0}, {0, 0}}}},
        {63, 0, {4.0f, 0, -8.0f}, {}},
        {65, 0, {8.0f, 0, -8.0f}, {}},
        {68, 0, {6.0f, 0, 0}, {}},
        {67, 0, {-4.0f, 0, -4.0f}, {}},
        {69, 0, {2.5f, 0, -2.0f}, {}},
    }};
    return row;
}

constexpr std::array<LSpawnSetRow, kSpawnSetRowCount> makeSpawnSetTable() {
    std::array<LSpawnSetRow, kSpawnSetRowCount> table{};
    // Sample rows: row 0, the empty set of the sample stage; row 1, the props' junk yard.
    table[0].name = u"MapSet：-";
    table[1] = sampleJunkYard();
    // Row 23, the trolls' sample stage: two skeletons and a zombie further along the first area.
    table[23].name = u"MapSet：trolls";
    table[23].characters[0] = {45, 0, {12, 0, -4}, {}};
    table[23].characters[1] = {45, 0, {14, 0, 0}, {}};
    table[23].characters[2] = {47, 0, {16, 0, -4}, {}};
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
