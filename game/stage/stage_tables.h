// The constant tables a stage is played from: stages (by stage number), scenes (map, lanes,
// scroll limits, light), areas (enemy waves) and spawn sets (what stands on the stage from the
// start). Rows are constant data of the program; the accessors answer null for a row number
// outside a table, so an id read from a save record or a sequence can never index past the end.
// Any thread (the data never changes).
#pragma once

#include <array>
#include <cstdint>

#include "game/objects/vec3.h"

// The little witch's character type: she has a boss area and a companion bound with her.
inline constexpr std::uint8_t kWitchType = 12;

inline constexpr int kStageRowCount = 427;
inline constexpr int kSceneRowCount = 55;
inline constexpr int kAreaRowCount = 380;
inline constexpr int kSpawnSetRowCount = 59;

inline constexpr int kStageAreaCount = 4;
inline constexpr int kPartyStartCount = 4;
inline constexpr int kAreaPreloadCount = 16;
inline constexpr int kAreaPlacementCount = 16;
inline constexpr int kSpawnSetCharacterCount = 8;
inline constexpr int kSpawnSetItemCount = 8;
inline constexpr int kSceneObstacleCount = 5;
inline constexpr int kDropPairCount = 3;

// Stage flags.
inline constexpr std::uint16_t kStageEventFlag = 0x0001;
inline constexpr std::uint16_t kStageEventOnly = 0x0002;
inline constexpr std::uint16_t kStageNoPlayers = 0x0004;
inline constexpr std::uint16_t kStageNoClearMessage = 0x0008;
inline constexpr std::uint16_t kStageBattle = 0x0010;
inline constexpr std::uint16_t kStageNoPause = 0x0020;
inline constexpr std::uint16_t kStageSilent = 0x0040;
inline constexpr std::uint16_t kStageListed = 0x1000;

// Area flags.
inline constexpr std::uint8_t kAreaSurvive = 0x01;
inline constexpr std::uint8_t kAreaLostWithLastAlly = 0x02;
inline constexpr std::uint8_t kAreaEndsAtOnce = 0x04;

// The tutorial's areas: one tame slime in the players' lane; then one there and one in the lane
// behind.
inline constexpr std::uint16_t kTutorialFirstArea = 82, kTutorialSecondArea = 83;
// The campaign's own areas from its third quest to its ninth, in order, each quest's waves in
// kCampaignAreasPerQuest rows.
inline constexpr std::uint16_t kCampaignAreaFirst = 84;
inline constexpr int kCampaignAreasPerQuest = 4, kCampaignWaveQuests = 7;
// The killer bees' bonus quest's waves, after the campaign's.
inline constexpr std::uint16_t kKillerBeeAreaFirst =
    kCampaignAreaFirst + kCampaignAreasPerQuest * kCampaignWaveQuests;
inline constexpr int kKillerBeeWaves = 3;
// The online ambush's one area, after the killer bees'.
inline constexpr std::uint16_t kOnlineAmbushArea = kKillerBeeAreaFirst + kKillerBeeWaves;

// The lane layout code that defers to the scene row.
inline constexpr std::uint8_t kLaneLayoutFromScene = 8;

// An event sequence's instruction table (the event sequence interpreter's own type).
struct LEventSequence;

// The rule a stage runs every step; None refuses the stage.
enum class LStageRule : std::uint8_t { None, Quest, MapTest, Versus };

struct LPlayerStart {
    float x = 0;
    std::uint8_t lane = 0;  // clamped to the lane count - 1
    bool facingLeft = false;
};

struct LStageRow {
    const char16_t* nameJa = u"";
    const char16_t* nameEn = u"";
    const char16_t* descriptionJa = u"";  // first line: the quest category
    const char16_t* descriptionEn = u"";
    std::uint16_t sceneRow = 0;
    std::uint16_t spawnSetRow = 0;
    std::int32_t partyEntryMode = 0;  // 0: 32-bit character textures, else 16-bit
    std::array<std::uint16_t, kStageAreaCount> areaRows{};  // 0 = no area; the first 0 ends
    std::array<LPlayerStart, kPartyStartCount> playerStarts{};
    std::uint8_t laneLayout = 0;  // 0..7, or kLaneLayoutFromScene
    std::uint8_t questKind = 0;
    std::uint8_t hero = 0;       // a campaign stage's hero; 0 = any character
    std::uint8_t partySize = 0;  // 0 = any
    std::uint8_t difficulty = 0;
    std::uint16_t timeLimit = 0;  // seconds of a timed area
    std::uint16_t experienceReward = 0, goldReward = 0;
    std::array<std::uint16_t, 5> rewardItems{};
    const LEventSequence* startSequence = nullptr;
    const LEventSequence* clearSequence = nullptr;
    std::array<const LEventSequence*, kStageAreaCount> areaSequences{};
    std::uint16_t flags = 0;
    std::uint16_t unlockQuest = 0;
    LStageRule rule = LStageRule::None;
};

struct LObstacleRange {
    float first = -1, last = -1;  // -1 = none
};

struct LSceneRow {
    const char16_t* name = u"-";
    const char16_t* mapPath = nullptr;
    std::uint8_t versusBgm = 0;
    std::uint8_t laneLayout = 0;
    std::array<std::uint8_t, 4> lightColour{255, 255, 255, 255};  // r, g, b, a
    float scrollLeft = 0, scrollRight = 0;
    float versusScrollLeft = 0, versusScrollRight = 0;
    float spareA = 0, spareB = 6;  // copied into the field, read by nothing
    // Pair 0 belongs to the backmost lane.
    std::array<LObstacleRange, kSceneObstacleCount> laneObstacles{};
};

struct LDropPair {
    std::uint8_t chance = 0;  // percent
    std::uint8_t code = 0;    // 0 nothing, 7..12 hidden bombs, else an item id
};
using LDropTable = std::array<LDropPair, kDropPairCount>;

struct LAreaPreload {
    std::uint8_t typeId = 0;  // 0 = empty entry
    std::uint8_t colour = 0;
    std::uint8_t textureType = 1;  // 1 16-bit, 2 32-bit textures
    std::uint8_t keep = 0;
};

// Entry motions of a placement.
inline constexpr std::uint8_t kEntryWalk = 2;
inline constexpr std::uint8_t kEntryRun = 3;
inline constexpr std::uint8_t kEntryJump = 4;
inline constexpr std::uint8_t kNoNamedSlot = 255;

struct LSpawnPlacement {
    std::uint8_t typeId = 0;
    std::uint8_t colour = 0;
    std::uint8_t namedSlot = kNoNamedSlot;
    std::uint8_t spawnKind = 0;  // 1..8; 0 = empty placement
    std::uint8_t level = 1;
    std::uint8_t respawns = 0;  // added, minus one, to the type's respawn budget
    std::uint8_t entry = 0;
    std::uint8_t keep = 0;  // 1: stays as a body when defeated
    std::uint8_t team = 0;
    std::uint8_t aggression = 0;  // 0..255
    LVec3 entryOffset;
    LVec3 position;
    float scale = 0;  // 0 or less: unchanged
    LDropTable drops{};
};

struct LAreaRow {
    const char16_t* name = u"-";
    std::uint8_t bgm = 0;  // 36 keeps the music, 0 stops it
    std::uint8_t areaKind = 1;
    std::uint8_t defeatTarget = 0;
    std::uint8_t retreatMode = 0;
    std::uint8_t areaFlags = 0;
    std::uint16_t timed = 0;
    float scrollLeft = 0, scrollRight = 0;
    std::array<LAreaPreload, kAreaPreloadCount> preloads{};
    std::array<LSpawnPlacement, kAreaPlacementCount> placements{};
};

struct LSpawnSetCharacter {
    std::uint16_t typeId = 0;  // 0 = empty entry
    std::uint16_t area = 0;    // created when this area begins
    LVec3 position;
    LDropTable drops{};
};

struct LSpawnSetItem {
    std::uint16_t itemId = 0;  // 0 = empty entry
    std::uint16_t area = 0;
    LVec3 position;
};

struct LSpawnSetRow {
    const char16_t* name = u"-";
    std::array<LSpawnSetCharacter, kSpawnSetCharacterCount> characters{};
    std::array<LSpawnSetItem, kSpawnSetItemCount> items{};
};

// A row, or null outside the table.
const LStageRow* stageRow(int n);
const LSceneRow* sceneRow(int n);
const LAreaRow* areaRow(int n);
const LSpawnSetRow* spawnSetRow(int n);

// The row a stage may be played from: 1..426 with a rule; null otherwise.
const LStageRow* playableStageRow(int n);
