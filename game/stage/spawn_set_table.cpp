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

// The golem's quarry (row 44): two rocks and a standing stone between the lanes from the start.
constexpr LSpawnSetRow sampleQuarry() {
    LSpawnSetRow row;
    row.name = u"MapSet：quarry";
    row.characters[0] = {68, 0, {2.0f, 0, 0}, {}};
    row.characters[1] = {68, 0, {10.0f, 0, -8.0f}, {}};
    row.characters[2] = {73, 0, {-3.0f, 0, -8.0f}, {}};
    return row;
}

// The daemon's altar (row 48): two fires flanking the boss's lane from the start.
constexpr LSpawnSetRow sampleAltar() {
    LSpawnSetRow row;
    row.name = u"MapSet：altar";
    row.characters[0] = {69, 0, {3.0f, 0, -8.0f}, {}};
    row.characters[1] = {69, 0, {9.0f, 0, -8.0f}, {}};
    return row;
}

// The dark wood (row 2): trees, bamboo and a mushroom along the lanes.
constexpr LSpawnSetRow sampleWood() {
    LSpawnSetRow row;
    row.name = u"MapSet：dark wood";
    row.characters[0] = {65, 0, {-4.0f, 0, -8.0f}, {}};
    row.characters[1] = {66, 0, {3.0f, 0, -8.0f}, {}};
    row.characters[2] = {66, 0, {13.0f, 0, -8.0f}, {}};
    row.characters[3] = {67, 0, {8.0f, 0, -8.0f}, {{{100, kHerb}, {0, 0}, {0, 0}}}};
    return row;
}

// The guardian's shrine (row 3): its seal stones and light, with fires at the back.
constexpr LSpawnSetRow sampleShrine() {
    LSpawnSetRow row;
    row.name = u"MapSet：shrine";
    row.characters[0] = {76, 0, {2.0f, 0, -8.0f}, {}};
    row.characters[1] = {77, 0, {4.0f, 0, -8.0f}, {}};
    row.characters[2] = {78, 0, {12.0f, 0, -8.0f}, {}};
    row.characters[3] = {69, 0, {-2.0f, 0, -8.0f}, {}};
    row.characters[4] = {69, 0, {16.0f, 0, -8.0f}, {}};
    return row;
}

// The village (row 4): its people, standing back along the far lane.
constexpr LSpawnSetRow sampleVillage() {
    LSpawnSetRow row;
    row.name = u"MapSet：village";
    for (int i = 0; i < 8; ++i)
        row.characters[std::size_t(i)] = {
            std::uint16_t(52 + i), 0, {-12.0f + 3.5f * float(i), 0, -8.0f}, {}};
    return row;
}

// The witch's garden (row 5): the witch at home with the old couple, her lamp, her fires and her
// strange things; the camera target stands as a garden statue.
constexpr LSpawnSetRow sampleGarden() {
    LSpawnSetRow row;
    row.name = u"MapSet：witch's garden";
    row.characters = {{
        {74, 0, {14.0f, 0, -8.0f}, {}},
        {60, 0, {-10.0f, 0, -8.0f}, {}},
        {61, 0, {-8.0f, 0, -8.0f}, {}},
        {70, 0, {0.0f, 0, -8.0f}, {}},
        {71, 0, {6.0f, 0, -8.0f}, {}},
        {72, 0, {11.0f, 0, 0}, {}},
        {75, 0, {17.0f, 0, -8.0f}, {}},
        {27, 0, {-4.0f, 0, -8.0f}, {}},
    }};
    return row;
}

constexpr std::array<LSpawnSetRow, kSpawnSetRowCount> makeSpawnSetTable() {
    std::array<LSpawnSetRow, kSpawnSetRowCount> table{};
    // Sample rows: row 0, the empty set of the sample stage; row 1, the props' junk yard.
    table[0].name = u"MapSet：-";
    table[1] = sampleJunkYard();
    // Rows 2-5, the sample quests' own sets.
    table[2] = sampleWood();
    table[3] = sampleShrine();
    table[4] = sampleVillage();
    table[5] = sampleGarden();
    // Row 17, the demon lord's sample stage: its scene figure stands at the far end of the area.
    table[17].name = u"MapSet：demon lord";
    table[17].characters[0] = {16, 0, {14, 0, -3.2f}, {}};
    // Row 23, the trolls' sample stage: two skeletons and a zombie further along the first area.
    table[23].name = u"MapSet：trolls";
    table[23].characters[0] = {45, 0, {12, 0, -4}, {}};
    table[23].characters[1] = {45, 0, {14, 0, 0}, {}};
    table[23].characters[2] = {47, 0, {16, 0, -4}, {}};
    // Row 30, the foot soldiers' sample stage: two bandit henchmen wait at the far end.
    table[30].name = u"MapSet：foot soldiers";
    table[30].characters[0] = {37, 0, {13, 0, 0}, {}};
    table[30].characters[1] = {38, 0, {15, 0, -4}, {}};
    // Row 20, the ogre's sample stage: an undead knight waits at the far end of the area; row 39,
    // the stone giant's: an ogre there.
    table[20].name = u"MapSet：ogre's den";
    table[20].characters[0] = {21, 0, {12, 0, -4}, {}};
    table[39].name = u"MapSet：stone giant";
    table[39].characters[0] = {20, 0, {12, 0, 0}, {}};
    // Row 31, the soldiers' sample stage: a heavy soldier waits at the far end of the area.
    table[31].name = u"MapSet：soldiers";
    table[31].characters[0] = {32, 0, {14, 0, -4}, {}};
    // Row 26, the bomb insect's sample stage: a second kobold at the far end of the area.
    table[26].name = u"MapSet：burrow";
    table[26].characters[0] = {40, 0, {14, 0, 0}, {}};
    // Rows 44 and 48, the golem's and the daemon's sample stages.
    table[44] = sampleQuarry();
    table[48] = sampleAltar();
    // Row 49, the dragon's sample stage: rocks and barrels in its lair, one barrel with a herb.
    table[49].name = u"MapSet：dragon's lair";
    table[49].characters[0] = {68, 0, {2.0f, 0, -8.0f}, {}};
    table[49].characters[1] = {68, 0, {12.0f, 0, 0}, {}};
    table[49].characters[2] = {62, 0, {-2.0f, 0, 0}, {{{100, kHerb}, {0, 0}, {0, 0}}}};
    return table;
}

constexpr std::array<LSpawnSetRow, kSpawnSetRowCount> kSpawnSetTable = makeSpawnSetTable();
static_assert(kSpawnSetTable.size() == 59);

}  // namespace

const LSpawnSetRow* spawnSetRow(int n) {
    return n >= 0 && n < kSpawnSetRowCount ? &kSpawnSetTable[n] : nullptr;
}
