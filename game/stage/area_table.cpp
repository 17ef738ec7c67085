#include <initializer_list>

#include "game/stage/stage_tables.h"

namespace {

inline constexpr std::uint8_t kSlimeType = 22;
inline constexpr std::uint8_t kIrudaType = 51;
inline constexpr std::uint8_t kOgreType = 20, kGiantBType = 39;
inline constexpr std::uint8_t kIkaType = 14, kIka2Type = 15;
inline constexpr std::uint8_t kKillerbeeType = 29;
inline constexpr std::uint8_t kGolemType = 44, kDaemonType = 48, kDragonType = 49;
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

// The first quest's area: the slime is the first foe a new player meets, so it is timid; at an
// eighth of full aggression it seldom spits, and walking up and swinging wins.
constexpr LAreaRow sampleFirstQuestArea() {
    LAreaRow row = sampleArea1();
    row.placements[0].aggression = 32;
    return row;
}

// The first campaign quest's area: the first quest's slime in the players' own lane, and one
// that never attacks (a timid one keeps fleeing to the lanes behind, a bolder one spits and backs
// away): the campaign's first foes teach walking up to a foe and swinging.
constexpr std::uint8_t kMeadowAggression = 0;
constexpr LAreaRow sampleMeadowRoadArea() {
    LAreaRow row = sampleArea1();
    row.placements[0].aggression = kMeadowAggression;
    row.placements[0].position.z = 0.0f;
    return row;
}

// One foe ahead of the players, placed as the slime is (herb and all) at its own level.
constexpr LAreaRow sampleLoneArea(std::uint8_t type, std::uint8_t level, LVec3 position) {
    LAreaRow row = sampleArea1();
    row.preloads[0] = {type, 0, 1, 3};
    row.placements[0].typeId = type;
    row.placements[0].level = level;
    row.placements[0].position = position;
    return row;
}

// One main boss, whose defeat ends the quest, fought to the end of the time limit.
constexpr LAreaRow sampleBossArea(std::uint8_t type, std::uint8_t level, LVec3 position) {
    LAreaRow row = sampleArea1();
    row.preloads[0] = {type, 0, 1, 3};
    LSpawnPlacement& boss = row.placements[0];
    boss = {};
    boss.typeId = type;
    boss.spawnKind = kSpawnBossA;
    boss.level = level;
    boss.team = 5;
    boss.aggression = 160;
    boss.position = position;
    return row;
}

struct SampleFoe {
    std::uint8_t type;
    LVec3 position;
    std::uint8_t colour = 0;  // the colour set, 1 for the second
};

// A group placed as the slime is but dropping nothing; each type's art is loaded once in each
// colour set it shows, in order of first appearance.
constexpr LAreaRow sampleCrowdArea(std::initializer_list<SampleFoe> foes) {
    LAreaRow row = sampleArea1();
    const LSpawnPlacement slime = row.placements[0];
    int placed = 0, loaded = 0;
    for (const SampleFoe& foe : foes) {
        bool seen = false;
        for (int i = 0; i < loaded; ++i)
            seen = seen ||
                   (row.preloads[i].typeId == foe.type && row.preloads[i].colour == foe.colour);
        if (!seen) row.preloads[loaded++] = {foe.type, foe.colour, 1, 3};
        LSpawnPlacement& p = row.placements[placed++];
        p = slime;
        p.typeId = foe.type;
        p.colour = foe.colour;
        p.position = foe.position;
        p.drops = {};
    }
    return row;
}

// An area of the online co-op quest: tame slimes in the players' own lane, dropping nothing and
// never coming back, so a party that walks up and swings clears it in a few seconds.
constexpr LAreaRow sampleCoopArea(std::initializer_list<SampleFoe> foes) {
    LAreaRow row = sampleCrowdArea(foes);
    for (LSpawnPlacement& p : row.placements) {
        if (!p.typeId) continue;
        p.aggression = kMeadowAggression;
        p.respawns = 0;
    }
    return row;
}

// The online co-op quest's areas: two slimes at the meadow's edge, one carrying a herb; then two
// more around a big one of the next level.
constexpr LAreaRow sampleCoopFirstArea() {
    LAreaRow row = sampleCoopArea({{kSlimeType, {2, 0, 0}}, {kSlimeType, {5, 0, 0}}});
    row.placements[0].drops = {{{100, kHerbItem}, {0, 0}, {0, 0}}};
    return row;
}

constexpr LAreaRow sampleCoopSecondArea() {
    LAreaRow row = sampleCoopArea(
        {{kSlimeType, {8, 0, 0}}, {kSlimeType, {11, 0, 0}}, {kSlimeType, {14, 0, 0}}});
    row.placements[1].level = 2;
    row.placements[1].scale = 1.5f;
    return row;
}

// The online ambush's area: an ogre of a higher level than the players' first, at the meadow's
// far end in the second player's lane (the back one), that comes down the meadow and charges and
// slams the nearest player it sees: a party that fights back together wins; a player who stands
// idle falls some 500 steps after it arrives (some 1,300 steps from the quest's start).
constexpr std::uint8_t kAmbushAggression = 255, kAmbushLevel = 5;
constexpr LAreaRow sampleAmbushArea() {
    LAreaRow row = sampleCrowdArea({{kOgreType, {19.0f, 0.0f, -4.0f}}});
    row.placements[0].aggression = kAmbushAggression;
    row.placements[0].level = kAmbushLevel;
    row.placements[0].respawns = 0;
    row.placements[0].drops = {{{100, kHerbItem}, {0, 0}, {0, 0}}};
    return row;
}

// The demon lord's sample area: the fighting form ahead of the players, with the art of the
// rings it summons and of its scene figure loaded beside its own.
constexpr LAreaRow sampleArea17() {
    LAreaRow row = sampleBossArea(17, 20, {6.0f, 0.0f, -1.6f});
    row.preloads[1] = {18, 0, 1, 3};
    row.preloads[2] = {16, 0, 1, 3};
    return row;
}

// A wave of a campaign quest: a new player meets each hero at a low level (the first four quests
// are each hero's first), and its foes, many of whom guard, take a hero's plain sword chain a
// long while; so they come one or two at a time, ahead of the players, seldom strike back, drop
// nothing and never come back.
constexpr std::uint8_t kCampaignAggression = 4;
struct CampaignWave {
    SampleFoe first, second;  // type 0: no second foe
};
constexpr LAreaRow campaignWave(const CampaignWave& w) {
    LAreaRow row =
        w.second.type ? sampleCrowdArea({w.first, w.second}) : sampleCrowdArea({w.first});
    for (LSpawnPlacement& p : row.placements) {
        if (!p.typeId) continue;
        p.aggression = kCampaignAggression;
        p.respawns = 0;
    }
    return row;
}

// The waves of the campaign's quests from the third on, kCampaignAreasPerQuest each.
constexpr CampaignWave kCampaignWaves[kCampaignWaveQuests * kCampaignAreasPerQuest] = {
    // The bandits' camp: its two bandits, then the footmen and their oak.
    {{37, {4, 0, 0}}, {}},
    {{38, {5, 0, -4}}, {}},
    {{30, {5, 0, 0}}, {35, {8, 0, -4}}},
    {{36, {5, 0, 0}}, {25, {8, 0, -4}}},
    // The soldiers' watch: a soldier, a conscript, the captain with the ghost, the heavy one.
    {{31, {4, 0, 0}}, {}},
    {{33, {5, 0, -4}}, {}},
    {{34, {5, 0, 0}}, {28, {8, 0, -4}}},
    {{32, {5, 0, 0}}, {}},
    // The bug burrow: the mandora, the bomb insect, then a kobold at a time.
    {{19, {4, 0, 0}}, {}},
    {{26, {5, 0, -4}}, {}},
    {{40, {5, 0, 0}}, {}},
    {{40, {5, 0, -4}}, {}},
    // The trolls' pass: the small troll, two skeletons, the zombie, the big troll.
    {{24, {4, 0, 0}}, {}},
    {{45, {5, 0, -4}}, {45, {8, 0, 0}}},
    {{47, {5, 0, 0}}, {}},
    {{23, {5, 0, -4}}, {}},
    // The dark wood: the tree, the spider, the bats.
    {{41, {4, 0, 0}}, {}},
    {{42, {5, 0, -4}}, {}},
    {{43, {5, 0, 0}}, {}},
    {{43, {5, 0, -4}}, {}},
    // The old crypt: two skeletons, the ghost, the skeleton mage.
    {{45, {4, 0, 0}}, {}},
    {{45, {5, 0, -4}}, {}},
    {{28, {5, 0, 0}}, {}},
    {{46, {5, 0, -4}}, {}},
    // The village raid: the bandits and their oak, this one in its second colours.
    {{37, {4, 0, 0}}, {}},
    {{38, {5, 0, -4}}, {}},
    {{37, {5, 0, 0}}, {}},
    {{25, {5, 0, -4}, 1}, {}},
};

// The killer bees of their bonus quest, which a fighter of the first campaign clear's level plays.
constexpr std::uint8_t kKillerBeeAggression = 16;

// Sample rows, each numbered as the type id of the foe it shows off.
constexpr std::array<LAreaRow, kAreaRowCount> makeAreaTable() {
    std::array<LAreaRow, kAreaRowCount> table{};
    table[1] = sampleFirstQuestArea();
    table[2] = sampleMeadowRoadArea();
    // The witch, who brings her cane.
    table[12] = sampleBossArea(kWitchType, 10, {5.0f, 0.0f, -4.0f});
    table[14] = sampleBossArea(kIkaType, 5, {5.0f, 0.0f, -4.0f});
    table[15] = sampleBossArea(kIka2Type, 5, {5.0f, 0.0f, -4.0f});
    table[17] = sampleArea17();
    table[20] = sampleLoneArea(kOgreType, 3, {5.0f, 0.0f, -4.0f});
    // A big and a small troll in two lanes; the spawn set of its stage adds skeletons and a
    // zombie.
    table[23] = sampleCrowdArea({{24, {4, 0, -4}}, {23, {8, 0, 0}}});
    // A mandora rooted ahead, a bomb insect and a kobold in the other lane behind it.
    table[26] = sampleCrowdArea({{19, {4, 0, -4}}, {26, {7, 0, 0}}, {40, {10, 0, -4}}});
    // Three killer bees in two lanes.
    table[29] = sampleCrowdArea(
        {{kKillerbeeType, {4, 0, -4}}, {kKillerbeeType, {6, 0, 0}}, {kKillerbeeType, {8, 0, -4}}});
    // An oak, a soldier, an o_soldier and an s_soldier across two lanes.
    table[30] =
        sampleCrowdArea({{25, {4, 0, -4}}, {30, {6, 0, 0}}, {35, {8, 0, -4}}, {36, {10, 0, 0}}});
    // A soldier, a conscript and a captain in two lanes, with a ghost floating behind them.
    table[31] =
        sampleCrowdArea({{31, {4, 0, -4}}, {33, {6, 0, 0}}, {34, {8, 0, -4}}, {28, {10, 0, 0}}});
    table[39] = sampleLoneArea(kGiantBType, 3, {5.0f, 0.0f, -4.0f});
    // Placed ahead of the players, so a golem's explosions are ownerless.
    table[44] = sampleBossArea(kGolemType, 6, {6.0f, 0.0f, -4.0f});
    table[48] = sampleBossArea(kDaemonType, 8, {6.0f, 0.0f, -4.0f});
    table[49] = sampleBossArea(kDragonType, 12, {6.0f, 0.0f, -4.0f});
    // The iruda, the first type on the action-set tables.
    table[51] = sampleLoneArea(kIrudaType, 1, {4.0f, 0.0f, -4.0f});
    // The sample quests' own areas: a stronger slime by the pond, as tame as the meadow road's
    // and in the players' lane (the second hero meets it at his first level); the shrine's
    // guardian and the old king, each alone; the slimes and the mandora of the witch's garden.
    table[22] = sampleLoneArea(kSlimeType, 2, {4.0f, 0.0f, 0.0f});
    table[22].placements[0].aggression = kMeadowAggression;
    table[11] = sampleBossArea(11, 8, {6.0f, 0.0f, -4.0f});
    table[50] = sampleBossArea(50, 10, {6.0f, 0.0f, -4.0f});
    table[74] =
        sampleCrowdArea({{kSlimeType, {4, 0, -4}}, {19, {7, 0, 0}}, {kSlimeType, {9, 0, -4}}});
    // The online co-op quest's two areas, numbered past the types.
    table[80] = sampleCoopFirstArea();
    table[81] = sampleCoopSecondArea();
    table[kOnlineAmbushArea] = sampleAmbushArea();
    // The campaign's waves from its third quest on, numbered past the types.
    for (int w = 0; w < kCampaignWaveQuests * kCampaignAreasPerQuest; ++w)
        table[std::size_t(kCampaignAreaFirst + w)] = campaignWave(kCampaignWaves[w]);
    // The killer bees' bonus quest: a bee at a time, the second in the lane behind the players.
    for (int w = 0; w < kKillerBeeWaves; ++w) {
        LAreaRow& wave = table[std::size_t(kKillerBeeAreaFirst + w)];
        wave = sampleCrowdArea({{kKillerbeeType, {5, 0, w == 1 ? -4.0f : 0.0f}}});
        wave.placements[0].aggression = kKillerBeeAggression;
        wave.placements[0].respawns = 0;
    }
    // The tutorial's areas: the meadow road's tame slime, then two, the second in the lane behind
    // the players (the lesson of changing lanes).
    table[kTutorialFirstArea] = sampleMeadowRoadArea();
    table[kTutorialSecondArea] =
        sampleCoopArea({{kSlimeType, {4, 0, 0}}, {kSlimeType, {7, 0, -4}}});
    return table;
}

constexpr std::array<LAreaRow, kAreaRowCount> kAreaTable = makeAreaTable();
static_assert(kAreaTable.size() == 380);

}  // namespace

const LAreaRow* areaRow(int n) {
    return n >= 0 && n < kAreaRowCount ? &kAreaTable[n] : nullptr;
}
