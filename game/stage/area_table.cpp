#include "game/stage/stage_tables.h"

namespace {

inline constexpr std::uint8_t kSlimeType = 22;
inline constexpr std::uint8_t kWitchType = 12;
inline constexpr std::uint8_t kIrudaType = 51;
inline constexpr std::uint8_t kOgreType = 20, kGiantBType = 39;
inline constexpr std::uint8_t kIkaType = 14, kIka2Type = 15;
inline constexpr std::uint8_t kGolemType = 44, kDaemonType = 48;
inline constexpr std::uint8_t kSpawnBossA = 4;
inline constexpr std::uint8_t kHerbItem = 2;

// The sample area: one slime that always drops a herb, fought to the end of the time limit. It
// stands in the back lane within the camera's framing reach of the first player's start (10
// units), so the opening frame shows both.
constexpr LAreaRow sampleArea1() {
    LAreaRow row;
    row.bgm = 36;
    row.timed = 1;
    row.scrollLeft = -20.0f;
    row.scrollRight = 20.0f;
    row.preloads[0] = {kSlimeType, 0, 1, 3};
    LSpawnPlacement& slime = row.placements[0];
    slime.typeId = kSlimeType;
    slime.spawnKind = 2;
    slime.level = 1;
    slime.respawns = 1;
    slime.team = 6;
    slime.aggression = 128;
    slime.position = {-1.0f, 0.0f, -4.0f};
    slime.drops = {{{100, kHerbItem}, {0, 0}, {0, 0}}};
    return row;
}

// The iruda's sample area (row 51, as its type id): one iruda, the first type on the action-set
// tables, fought to the end of the time limit.
constexpr LAreaRow sampleArea51() {
    LAreaRow row = sampleArea1();
    row.preloads[0] = {kIrudaType, 0, 1, 3};
    row.placements[0].typeId = kIrudaType;
    row.placements[0].position = {4.0f, 0.0f, -4.0f};
    return row;
}

// The witch's sample boss area (row 12, as her type id): the witch, who brings her cane, a main
// boss whose defeat ends the quest, fought to the end of the time limit.
constexpr LAreaRow sampleArea12() {
    LAreaRow row = sampleArea1();
    row.preloads[0] = {kWitchType, 0, 1, 3};
    LSpawnPlacement& witch = row.placements[0];
    witch = {};
    witch.typeId = kWitchType;
    witch.spawnKind = kSpawnBossA;
    witch.level = 10;
    witch.team = 5;
    witch.aggression = 160;
    witch.position = {5.0f, 0.0f, -4.0f};
    return row;
}

// The squid bosses' sample areas (rows 14 and 15, as their type ids): one boss ahead of the
// players, a main boss whose defeat ends the quest, fought to the end of the time limit.
constexpr LAreaRow sampleSquidArea(std::uint8_t type) {
    LAreaRow row = sampleArea1();
    row.preloads[0] = {type, 0, 1, 3};
    LSpawnPlacement& boss = row.placements[0];
    boss = {};
    boss.typeId = type;
    boss.spawnKind = kSpawnBossA;
    boss.level = 5;
    boss.team = 5;
    boss.aggression = 160;
    boss.position = {5.0f, 0.0f, -4.0f};
    return row;
}

// The demon lord's sample area (row 17, as its type id): the fighting form ahead of the players,
// a main boss whose defeat ends the quest, fought to the end of the time limit, with the art of
// the rings it summons and of its scene figure loaded beside its own.
constexpr LAreaRow sampleArea17() {
    LAreaRow row = sampleSquidArea(17);
    row.preloads[1] = {18, 0, 1, 3};
    row.preloads[2] = {16, 0, 1, 3};
    row.placements[0].level = 20;
    row.placements[0].position = {6.0f, 0.0f, -1.6f};
    return row;
}

// The heavies' sample areas (rows 20 and 39, as the ogre's and the giant's type ids): one ogre
// or one stone giant ahead of the players, fought to the end of the time limit.
constexpr LAreaRow sampleHeavyArea(std::uint8_t type) {
    LAreaRow row = sampleArea1();
    row.preloads[0] = {type, 0, 1, 3};
    row.placements[0].typeId = type;
    row.placements[0].level = 3;
    row.placements[0].position = {5.0f, 0.0f, -4.0f};
    return row;
}

// The golem's and the daemon's sample areas (rows 44 and 48, as their type ids): the boss placed
// ahead of the players (so a golem's explosions are ownerless), a main boss whose defeat ends the
// quest, fought to the end of the time limit.
constexpr LAreaRow sampleBossArea(std::uint8_t type, std::uint8_t level) {
    LAreaRow row = sampleSquidArea(type);
    row.placements[0].level = level;
    row.placements[0].position = {6.0f, 0.0f, -4.0f};
    return row;
}

// The soldiers' sample area (row 31, as the first soldier's type id): a soldier, a conscript and
// a captain in two lanes, with a ghost floating behind them.
constexpr LAreaRow sampleArea31() {
    LAreaRow row = sampleArea1();
    constexpr std::uint8_t kTypes[] = {31, 33, 34, 28};
    constexpr LVec3 kPlaces[] = {{4, 0, -4}, {6, 0, 0}, {8, 0, -4}, {10, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        row.preloads[i] = {kTypes[i], 0, 1, 3};
        LSpawnPlacement& p = row.placements[i];
        p = row.placements[0];
        p.typeId = kTypes[i];
        p.position = kPlaces[i];
        p.drops = {};
    }
    return row;
}

// The bomb insect's sample area (row 26, as its type id): a mandora rooted ahead, a bomb insect
// and a kobold in the other lane behind it, fought to the end of the time limit.
constexpr LAreaRow sampleArea26() {
    LAreaRow row = sampleArea1();
    constexpr std::uint8_t kTypes[] = {19, 26, 40};
    constexpr LVec3 kPlaces[] = {{4, 0, -4}, {7, 0, 0}, {10, 0, -4}};
    for (int i = 0; i < 3; ++i) {
        row.preloads[i] = {kTypes[i], 0, 1, 3};
        LSpawnPlacement& p = row.placements[i];
        p = row.placements[0];
        p.typeId = kTypes[i];
        p.position = kPlaces[i];
        p.drops = {};
    }
    return row;
}

// The foot soldiers' sample area (row 30, as the first foot soldier's type id): an oak, a
// soldier, an o_soldier and an s_soldier across two lanes.
constexpr LAreaRow sampleArea30() {
    LAreaRow row = sampleArea1();
    constexpr std::uint8_t kTypes[] = {25, 30, 35, 36};
    constexpr LVec3 kPlaces[] = {{4, 0, -4}, {6, 0, 0}, {8, 0, -4}, {10, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        row.preloads[i] = {kTypes[i], 0, 1, 3};
        LSpawnPlacement& p = row.placements[i];
        p = row.placements[0];
        p.typeId = kTypes[i];
        p.position = kPlaces[i];
        p.drops = {};
    }
    return row;
}

// The trolls' sample area (row 23, as the big troll's type id): a big and a small troll in two
// lanes; the spawn set of its stage adds skeletons and a zombie.
constexpr LAreaRow sampleArea23() {
    LAreaRow row = sampleArea1();
    constexpr std::uint8_t kTypes[] = {24, 23};
    constexpr LVec3 kPlaces[] = {{4, 0, -4}, {8, 0, 0}};
    for (int i = 0; i < 2; ++i) {
        row.preloads[i] = {kTypes[i], 0, 1, 3};
        LSpawnPlacement& p = row.placements[i];
        p = row.placements[0];
        p.typeId = kTypes[i];
        p.position = kPlaces[i];
        p.drops = {};
    }
    return row;
}

constexpr std::array<LAreaRow, kAreaRowCount> makeAreaTable() {
    std::array<LAreaRow, kAreaRowCount> table{};
    // Sample rows.
    table[1] = sampleArea1();
    table[12] = sampleArea12();
    table[14] = sampleSquidArea(kIkaType);
    table[15] = sampleSquidArea(kIka2Type);
    table[17] = sampleArea17();
    table[20] = sampleHeavyArea(kOgreType);
    table[23] = sampleArea23();
    table[26] = sampleArea26();
    table[30] = sampleArea30();
    table[31] = sampleArea31();
    table[39] = sampleHeavyArea(kGiantBType);
    table[44] = sampleBossArea(kGolemType, 6);
    table[48] = sampleBossArea(kDaemonType, 8);
    table[51] = sampleArea51();
    return table;
}

constexpr std::array<LAreaRow, kAreaRowCount> kAreaTable = makeAreaTable();
static_assert(kAreaTable.size() == 380);

}  // namespace

const LAreaRow* areaRow(int n) {
    return n >= 0 && n < kAreaRowCount ? &kAreaTable[n] : nullptr;
}
