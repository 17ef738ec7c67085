#include "game/stage/stage_tables.h"

#include "game/events/event_sample_sequences.h"
#include "game/stage/sample_quest_maps.h"

namespace {

// The sample stage: the fighter against one slime on the sample map.
constexpr LStageRow sampleStage1() {
    LStageRow row;
    row.nameJa = u"はじめてのクエスト";
    row.nameEn = u"First Quest";
    row.descriptionJa = u"ボーナス\nスライムを倒そう。";
    row.descriptionEn = u"Bonus\nDefeat the slime.";
    row.sceneRow = 1;
    row.spawnSetRow = 0;
    row.startSequence = &kStage1StartSequence;
    row.areaRows = {1, 0, 0, 0};
    row.playerStarts = {
        {{-6.0f, 0, false}, {-8.0f, 1, false}, {-10.0f, 2, false}, {-12.0f, 0, false}}};
    row.laneLayout = kLaneLayoutFromScene;
    row.questKind = 1;
    row.difficulty = 1;
    row.timeLimit = 180;
    row.experienceReward = 100;
    row.goldReward = 50;
    row.rewardItems = {2, 0, 0, 0, 0};  // a herb
    row.flags = kStageListed | kStageBattle;
    row.rule = LStageRule::Quest;
    return row;
}

// The first quest under other names.
constexpr LStageRow sampleStage1As(const char16_t* ja, const char16_t* en,
                                   const char16_t* descriptionJa, const char16_t* descriptionEn) {
    LStageRow row = sampleStage1();
    row.nameJa = ja;
    row.nameEn = en;
    row.descriptionJa = descriptionJa;
    row.descriptionEn = descriptionEn;
    return row;
}

// A sample stage of an enemy type's (its row and area row are the type's id): the fighter against
// the types of that area on the sample map. Not listed, so that the quest list and its records
// stay those of the first quest.
constexpr LStageRow sampleAreaStage(int type, const char16_t* ja, const char16_t* en,
                                    const char16_t* descriptionJa, const char16_t* descriptionEn,
                                    std::uint8_t difficulty) {
    LStageRow row = sampleStage1As(ja, en, descriptionJa, descriptionEn);
    row.areaRows = {std::uint16_t(type), 0, 0, 0};
    row.difficulty = difficulty;
    row.flags = kStageBattle;
    return row;
}

// The same with the spawn set of the type's id joining the area's foes.
constexpr LStageRow sampleBattleStage(int type, const char16_t* ja, const char16_t* en,
                                      const char16_t* descriptionJa, const char16_t* descriptionEn,
                                      std::uint8_t difficulty) {
    LStageRow row = sampleAreaStage(type, ja, en, descriptionJa, descriptionEn, difficulty);
    row.spawnSetRow = std::uint16_t(type);
    return row;
}

// The stage props' sample stage (row 62, as the first prop's type id): the first quest's fight in
// a yard of breakable props (spawn set 1), some holding bombs or a herb. Not listed.
constexpr LStageRow sampleStage62() {
    LStageRow row = sampleStage1As(u"物置の庭", u"The Junk Yard", u"サンプル\nたるや箱をこわそう。",
                                   u"Sample\nBreak the barrels and boxes.");
    row.spawnSetRow = 1;
    row.flags = kStageBattle;
    return row;
}

// The sample bonus quest that the defaults leave closed (row 21) and the sample free-play quest
// (row 22): the first quest's fight under their own names and difficulties, each on a map of its
// own.
constexpr LStageRow sampleStage21() {
    LStageRow row =
        sampleStage1As(u"スライムの洞窟", u"Slime Hollow", u"ボーナス\n洞窟のスライムを倒そう。",
                       u"Bonus\nClear the hollow of slimes.");
    row.difficulty = 3;
    row.sceneRow = kSlimeHollowScene;
    return row;
}

constexpr LStageRow sampleStage22() {
    LStageRow row =
        sampleStage1As(u"草原の見回り", u"Meadow Patrol", u"フリープレイ\n草原を見回ろう。",
                       u"Free Play\nWalk the meadow once more.");
    row.sceneRow = kMeadowPatrolScene;
    row.questKind = 2;
    row.difficulty = 2;
    return row;
}

// The previewers' stage (row 369): the sample map with nobody on it and no opening sequence, not
// listed.
constexpr LStageRow sampleStage369() {
    LStageRow row = sampleStage1As(u"プレビュー", u"Preview", u"サンプル\n確認用のステージ。",
                                   u"Sample\nThe previewers' stage.");
    row.startSequence = nullptr;
    row.areaRows = {0, 0, 0, 0};
    row.questKind = 0;
    row.flags = 0;
    return row;
}

// The online co-op quest, one row for each online quest kind: the sample map's two areas of tame
// slimes (the second begins once the first is cleared), opening on the bonus quests' music.
// Listed: the online lists offer quests not yet opened; a new save opens these rows' stages.
constexpr LStageRow sampleOnlineCoop(std::uint8_t kind) {
    LStageRow row = sampleStage1As(u"草原の見張り番", u"The Meadow Watch",
                                   u"オンライン\n仲間と草原のスライムを追い払おう。",
                                   u"Online\nDrive the slimes off the meadow together.");
    row.startSequence = &kBonusStartSequence;
    row.areaRows = {80, 81, 0, 0};
    row.questKind = kind;
    row.experienceReward = 160;
    row.goldReward = 450;
    return row;
}

// The online ambush (two-player free quest): an ogre that comes down the meadow at the players,
// who must fight back; on the co-op quest's map and music.
constexpr LStageRow sampleOnlineAmbush() {
    LStageRow row = sampleOnlineCoop(10);
    row.nameJa = u"オーガの待ち伏せ";
    row.nameEn = u"The Ogre Ambush";
    row.descriptionJa = u"オンライン\n待ち伏せるオーガを仲間と迎え撃とう。";
    row.descriptionEn = u"Online\nTogether, fight off the ogre lying in wait.";
    row.areaRows = {kOnlineAmbushArea, 0, 0, 0};
    row.difficulty = 4;
    row.experienceReward = 200;
    row.goldReward = 500;
    return row;
}

// A lesson of the tutorial on the sample map: the guide tells the keys before the fight, its
// foes are tame slimes in their own area, and a clear pays a little experience and gold.
constexpr LStageRow sampleTutorial(const char16_t* ja, const char16_t* en,
                                   const char16_t* descriptionJa, const char16_t* descriptionEn,
                                   const LEventSequence* lesson, std::uint16_t area) {
    LStageRow row = sampleStage1As(ja, en, descriptionJa, descriptionEn);
    row.startSequence = lesson;
    row.areaRows = {area, 0, 0, 0};
    row.questKind = 3;
    row.difficulty = 1;
    row.experienceReward = 60;
    row.goldReward = 100;
    return row;
}

// The versus arena: a flat stone field between two walls (its scene row's versus limits), the
// players starting in pairs facing each other across it. Open from the start, as every versus
// stage is.
constexpr LStageRow sampleVersusArena() {
    LStageRow row;
    row.nameJa = u"石の闘技場";
    row.nameEn = u"The Stone Arena";
    row.descriptionJa = u"対戦\n最後まで立っていよう。";
    row.descriptionEn = u"Versus\nBe the last one standing.";
    row.sceneRow = 2;
    row.spawnSetRow = 0;
    row.playerStarts = {{{-6.0f, 0, false}, {6.0f, 0, true}, {-6.0f, 2, false}, {6.0f, 2, true}}};
    row.laneLayout = kLaneLayoutFromScene;
    row.questKind = 12;
    row.flags = kStageListed | kStageBattle;
    row.rule = LStageRule::Versus;
    return row;
}

// A quest of the sample campaign, bonus quests or free play: the first quest's opening, starts
// and limits with its own area and spawn set, listed under its kind; the callers give it its own
// scene (sample_quest_maps.h).
struct SampleQuest {
    const char16_t* descriptionJa;  // the quest category, then what to do
    const char16_t* descriptionEn;
    const char16_t* nameJa;
    const char16_t* nameEn;
    std::uint16_t area;
    std::uint16_t spawnSet;
    std::uint8_t difficulty;
    std::array<std::uint16_t, 2> rewards;  // found on a clear; 0 = none
    std::uint8_t waves = 1;  // areas, from `area` on, each begun once the last is cleared
};

constexpr std::uint16_t kWavesTimeLimit = 300;  // seconds

constexpr LStageRow listedQuest(const SampleQuest& q, std::uint8_t kind, std::uint8_t hero) {
    LStageRow row = sampleStage1();
    row.nameJa = q.nameJa;
    row.nameEn = q.nameEn;
    row.descriptionJa = q.descriptionJa;
    row.descriptionEn = q.descriptionEn;
    for (int w = 0; w < q.waves && w < kStageAreaCount; ++w)
        row.areaRows[std::size_t(w)] = std::uint16_t(q.area + w);
    row.spawnSetRow = q.spawnSet;
    row.difficulty = q.difficulty;
    row.questKind = kind;
    row.hero = hero;
    row.experienceReward = std::uint16_t(100 + 60 * q.difficulty);
    row.goldReward = std::uint16_t(200 + 250 * q.difficulty);
    row.rewardItems = {q.rewards[0], q.rewards[1], 0, 0, 0};
    // A quest of several waves gives a new player the time its foes take.
    if (q.waves > 1) row.timeLimit = kWavesTimeLimit;
    row.startSequence = kind == 0   ? &kCampaignStartSequence
                        : kind == 1 ? &kBonusStartSequence
                                    : &kFreePlayStartSequence;
    return row;
}

// The campaign in order: each quest's hero (the four take turns), then the quest. The next quest
// is another hero's and shows only on his list, so each description's category line names him
// and it.
constexpr std::array<SampleQuest, kSampleCampaignCount> kCampaign = {{
    {u"キャンペーン（次：リンナ「池のほとり」）\n草原のスライムを倒そう。",
     u"Campaign (next: Linna, The Pond Side)\nClear the meadow road of its slime.",
     u"草原の道",
     u"The Meadow Road",
     2,
     0,
     1,
     {2, 13}},
    {u"キャンペーン（次：ゾゾ「盗賊の野営地」）\n池のほとりのスライムを倒そう。",
     u"Campaign (next: Zozo, The Bandits' Camp)\nDefeat the slime by the pond.",
     u"池のほとり",
     u"The Pond Side",
     22,
     0,
     1,
     {2, 14}},
    {u"キャンペーン（次：ピップ「兵士の見張り」）\n盗賊たちの野営地を片付けよう。",
     u"Campaign (next: Pip, The Soldiers' Watch)\nRout the bandits from their camp.",
     u"盗賊の野営地",
     u"The Bandits' Camp",
     kCampaignAreaFirst + 0 * kCampaignAreasPerQuest,
     0,
     1,
     {3, 50},
     kCampaignAreasPerQuest},
    {u"キャンペーン（次：ヴォスク「虫の巣穴」）\n見張りの兵士たちを倒そう。",
     u"Campaign (next: Vosk, The Bug Burrow)\nBreak through the soldiers' watch.",
     u"兵士の見張り",
     u"The Soldiers' Watch",
     kCampaignAreaFirst + 1 * kCampaignAreasPerQuest,
     0,
     2,
     {4, 72},
     kCampaignAreasPerQuest},
    {u"キャンペーン（次：リンナ「トロルの峠」）\n虫の巣穴を抜けよう。",
     u"Campaign (next: Linna, The Trolls' Pass)\nWin through the bug burrow.",
     u"虫の巣穴",
     u"The Bug Burrow",
     kCampaignAreaFirst + 2 * kCampaignAreasPerQuest,
     0,
     2,
     {5, 111},
     kCampaignAreasPerQuest},
    {u"キャンペーン（次：ゾゾ「暗い森」）\n峠のトロルを倒そう。",
     u"Campaign (next: Zozo, The Dark Wood)\nDefeat the trolls of the pass.",
     u"トロルの峠",
     u"The Trolls' Pass",
     kCampaignAreaFirst + 3 * kCampaignAreasPerQuest,
     0,
     3,
     {3, 135},
     kCampaignAreasPerQuest},
    {u"キャンペーン（次：ピップ「古い墓所」）\n暗い森を抜けよう。",
     u"Campaign (next: Pip, The Old Crypt)\nCross the dark wood.",
     u"暗い森",
     u"The Dark Wood",
     kCampaignAreaFirst + 4 * kCampaignAreasPerQuest,
     2,
     3,
     {4, 16},
     kCampaignAreasPerQuest},
    {u"キャンペーン（次：ヴォスク「村の守り」）\n古い墓所を清めよう。",
     u"Campaign (next: Vosk, The Village Raid)\nLay the old crypt to rest.",
     u"古い墓所",
     u"The Old Crypt",
     kCampaignAreaFirst + 5 * kCampaignAreasPerQuest,
     0,
     4,
     {6, 53},
     kCampaignAreasPerQuest},
    {u"キャンペーン（最後のクエスト）\n村を盗賊から守ろう。",
     u"Campaign (the last quest)\nDrive the raiders from the village.",
     u"村の守り",
     u"The Village Raid",
     kCampaignAreaFirst + 6 * kCampaignAreasPerQuest,
     4,
     4,
     {4, 75},
     kCampaignAreasPerQuest},
}};

// The free-play replays of the campaign's quests from the second on, in order: each quest's task
// under the free-play heading. The campaign's heading names the quest after it and its hero,
// which only the campaign's list leads to.
constexpr std::array<std::array<const char16_t*, 2>, kSampleCampaignCount - 1> kReplayDescriptions{{
    {u"フリープレイ\n池のほとりのスライムを倒そう。", u"Free Play\nDefeat the slime by the pond."},
    {u"フリープレイ\n盗賊たちの野営地を片付けよう。",
     u"Free Play\nRout the bandits from their camp."},
    {u"フリープレイ\n見張りの兵士たちを倒そう。", u"Free Play\nBreak through the soldiers' watch."},
    {u"フリープレイ\n虫の巣穴を抜けよう。", u"Free Play\nWin through the bug burrow."},
    {u"フリープレイ\n峠のトロルを倒そう。", u"Free Play\nDefeat the trolls of the pass."},
    {u"フリープレイ\n暗い森を抜けよう。", u"Free Play\nCross the dark wood."},
    {u"フリープレイ\n古い墓所を清めよう。", u"Free Play\nLay the old crypt to rest."},
    {u"フリープレイ\n村を盗賊から守ろう。", u"Free Play\nDrive the raiders from the village."},
}};

// The bonus quests in order, each a foe's own fight.
constexpr std::array<SampleQuest, kSampleBonusCount> kBonus = {{
    {u"ボーナス\nキラービーを倒そう。",
     u"Bonus\nDefeat the killer bees.",
     u"キラービー",
     u"The Killer Bees",
     kKillerBeeAreaFirst,
     0,
     1,
     {2, 0},
     kKillerBeeWaves},
    {u"ボーナス\nイルダを倒そう。",
     u"Bonus\nDefeat the iruda.",
     u"イルダ",
     u"The Iruda",
     51,
     0,
     1,
     {3, 0}},
    {u"ボーナス\n魔女を倒そう。",
     u"Bonus\nDefeat the witch.",
     u"小さな魔女",
     u"The Little Witch",
     12,
     0,
     2,
     {5, 137}},
    {u"ボーナス\nイカを倒そう。", u"Bonus\nDefeat the ika.", u"イカ", u"The Ika", 14, 0, 2, {2, 0}},
    {u"ボーナス\nイカ・ナシを倒そう。",
     u"Bonus\nDefeat the ika nashi.",
     u"イカ・ナシ",
     u"The Ika Nashi",
     15,
     0,
     3,
     {4, 0}},
    {u"ボーナス\nオーガと不死の騎士を倒そう。",
     u"Bonus\nDefeat the ogre and the undead knight.",
     u"オーガの巣",
     u"The Ogre's Den",
     20,
     20,
     3,
     {3, 20}},
    {u"ボーナス\n石の巨人を倒そう。",
     u"Bonus\nDefeat the stone giant.",
     u"石の巨人",
     u"The Stone Giant",
     39,
     0,
     3,
     {4, 0}},
    {u"ボーナス\nゴーレムを倒そう。",
     u"Bonus\nDefeat the golem.",
     u"石切り場のゴーレム",
     u"The Quarry Golem",
     44,
     44,
     4,
     {6, 55}},
    {u"ボーナス\nデーモンを倒そう。",
     u"Bonus\nDefeat the daemon.",
     u"祭壇のデーモン",
     u"The Altar Daemon",
     48,
     48,
     4,
     {4, 0}},
    {u"ボーナス\n神殿の守護者を倒そう。",
     u"Bonus\nDefeat the shrine's guardian.",
     u"神殿の守護者",
     u"The Shrine Guardian",
     11,
     3,
     4,
     {6, 92}},
    {u"ボーナス\n古き王を倒そう。",
     u"Bonus\nDefeat the old king.",
     u"古き王",
     u"The Old King",
     50,
     0,
     5,
     {4, 0}},
    {u"ボーナス\nドラゴンを倒そう。",
     u"Bonus\nDefeat the dragon.",
     u"ドラゴン",
     u"The Dragon",
     49,
     49,
     5,
     {6, 121}},
    {u"ボーナス\n魔王を倒そう。",
     u"Bonus\nDefeat the demon lord and its rings.",
     u"魔王",
     u"The Demon Lord",
     17,
     17,
     5,
     {4, 154}},
    {u"ボーナス\nたるや箱をこわそう。",
     u"Bonus\nBreak the barrels and boxes.",
     u"物置の庭",
     u"The Junk Yard",
     1,
     1,
     1,
     {2, 0}},
    {u"ボーナス\n魔女の庭のスライムを追い払おう。",
     u"Bonus\nChase the slimes from the witch's garden.",
     u"魔女の庭",
     u"The Witch's Garden",
     74,
     5,
     2,
     {3, 0}},
}};

// The listed sample quests: the campaign (each opening the next), its free-play replays (under
// their own descriptions) and the bonus quests.
constexpr void addSampleQuests(std::array<LStageRow, kStageRowCount>& table) {
    for (int i = 0; i < kSampleCampaignCount; ++i) {
        const int stage = i == 0 ? kQuestCampaignFirst : kQuestCampaignSecond + i - 1;
        LStageRow& row = table[std::size_t(stage)];
        row = listedQuest(kCampaign[std::size_t(i)], 0, std::uint8_t(1 + i % 4));
        row.sceneRow = std::uint16_t(kCampaignSceneFirst + i);
        row.clearSequence = &kCampaignClearSequences[i];
        if (i + 1 < kSampleCampaignCount) row.unlockQuest = std::uint16_t(kQuestCampaignSecond + i);
        if (i > 0) {
            LStageRow& replay = table[std::size_t(kQuestReplaySecond + i - 1)];
            replay = listedQuest(kCampaign[std::size_t(i)], 2, 0);
            replay.descriptionJa = kReplayDescriptions[std::size_t(i - 1)][0];
            replay.descriptionEn = kReplayDescriptions[std::size_t(i - 1)][1];
            replay.sceneRow = row.sceneRow;
        }
    }
    for (int i = 0; i < kSampleBonusCount; ++i) {
        LStageRow& row = table[std::size_t(kQuestBonusFirst + i)];
        row = listedQuest(kBonus[std::size_t(i)], 1, 0);
        row.sceneRow = std::uint16_t(kBonusSceneFirst + i);
        row.clearSequence = &kBonusClearSequences[i];
        if (i + 1 < kSampleBonusCount) row.unlockQuest = std::uint16_t(kQuestBonusFirst + i + 1);
    }
}

constexpr std::array<LStageRow, kStageRowCount> makeStageTable() {
    std::array<LStageRow, kStageRowCount> table{};
    table[0].nameJa = u"エラー";
    table[0].nameEn = u"Error";
    for (int n = 1; n < kStageRowCount; ++n) {
        table[n].nameJa = u"-";
        table[n].nameEn = u"-";
    }
    // Sample rows.
    table[1] = sampleStage1();
    // The witch and her cane.
    table[12] = sampleAreaStage(12, u"小さな魔女", u"The Little Witch", u"サンプル\n魔女を倒そう。",
                                u"Sample\nDefeat the witch.", 3);
    table[14] = sampleAreaStage(14, u"イカ", u"The Ika", u"サンプル\nイカを倒そう。",
                                u"Sample\nDefeat the ika and its kunai fan.", 4);
    table[15] =
        sampleAreaStage(15, u"イカ・ナシ", u"The Ika Nashi", u"サンプル\nイカ・ナシを倒そう。",
                        u"Sample\nDefeat the ika nashi.", 5);
    // The demon lord, with its scene figure watching from the far end (its spawn set).
    table[17] = sampleBattleStage(17, u"魔王", u"The Demon Lord", u"サンプル\n魔王を倒そう。",
                                  u"Sample\nDefeat the demon lord and its rings.", 6);
    table[20] = sampleBattleStage(20, u"オーガの巣", u"The Ogre's Den",
                                  u"サンプル\nオーガと不死の騎士を倒そう。",
                                  u"Sample\nDefeat the ogre and the undead knight.", 3);
    table[21] = sampleStage21();
    table[22] = sampleStage22();
    table[23] = sampleBattleStage(23, u"トロルの峠", u"The Trolls' Pass",
                                  u"サンプル\nトロルとスケルトンとゾンビを倒そう。",
                                  u"Sample\nDefeat the trolls, the skeletons and the zombie.", 3);
    table[26] = sampleBattleStage(
        26, u"虫の巣穴", u"The Bug Burrow", u"サンプル\nマンドラと虫とコボルトを倒そう。",
        u"Sample\nDefeat the mandora, the bomb insect and the kobolds.", 3);
    table[29] =
        sampleAreaStage(29, u"キラービー", u"The Killer Bees", u"サンプル\nキラービーを倒そう。",
                        u"Sample\nDefeat the killer bees.", 2);
    table[30] = sampleBattleStage(30, u"歩兵の陣", u"The Footmen's Camp",
                                  u"サンプル\nオークと歩兵と盗賊を倒そう。",
                                  u"Sample\nDefeat the oak, the footmen and the bandits.", 2);
    table[31] = sampleBattleStage(31, u"兵士の見張り", u"The Soldiers' Watch",
                                  u"サンプル\n兵士たちとゴーストを倒そう。",
                                  u"Sample\nDefeat the soldiers and the ghost.", 2);
    table[39] =
        sampleBattleStage(39, u"石の巨人", u"The Stone Giant", u"サンプル\n石の巨人を倒そう。",
                          u"Sample\nDefeat the stone giant and the ogre.", 4);
    table[44] = sampleBattleStage(44, u"石切り場のゴーレム", u"The Quarry Golem",
                                  u"サンプル\nゴーレムを倒そう。", u"Sample\nDefeat the golem.", 4);
    table[48] =
        sampleBattleStage(48, u"祭壇のデーモン", u"The Altar Daemon",
                          u"サンプル\nデーモンを倒そう。", u"Sample\nDefeat the daemon.", 5);
    table[49] = sampleBattleStage(49, u"ドラゴン", u"The Dragon", u"サンプル\nドラゴンを倒そう。",
                                  u"Sample\nDefeat the dragon.", 6);
    table[51] = sampleAreaStage(51, u"イルダ", u"The Iruda", u"サンプル\nイルダを倒そう。",
                                u"Sample\nDefeat the iruda.", 1);
    table[62] = sampleStage62();
    table[369] = sampleStage369();
    addSampleQuests(table);
    for (int k = 0; k < kSampleOnlineCoopKinds; ++k)
        table[kQuestOnlineCoop[k]] = sampleOnlineCoop(std::uint8_t(7 + k));
    table[kQuestOnlineAmbush] = sampleOnlineAmbush();
    table[kQuestVersusArena] = sampleVersusArena();
    // The tutorial's two lessons, the first opening the second.
    table[kQuestTutorialFirst] = sampleTutorial(
        u"はじめの一歩", u"First Steps", u"チュートリアル\n歩き方と剣の使い方を覚えよう。",
        u"Tutorial\nLearn to walk, swing the sword and guard.", &kTutorialWalkAndSwordSequence,
        kTutorialFirstArea);
    table[kQuestTutorialFirst].unlockQuest = kQuestTutorialSecond;
    table[kQuestTutorialSecond] =
        sampleTutorial(u"レーンとコマンド", u"Lanes and Commands",
                       u"チュートリアル\nレーンの移り方とコマンドを覚えよう。",
                       u"Tutorial\nLearn to change lanes and the commands.",
                       &kTutorialLanesAndCommandsSequence, kTutorialSecondArea);
    return table;
}

constexpr std::array<LStageRow, kStageRowCount> kStageTable = makeStageTable();
static_assert(kStageTable.size() == 427);
static_assert(kStageTable[0].rule == LStageRule::None);

}  // namespace

const LStageRow* stageRow(int n) {
    return n >= 0 && n < kStageRowCount ? &kStageTable[n] : nullptr;
}

const LStageRow* playableStageRow(int n) {
    const LStageRow* row = n >= 1 ? stageRow(n) : nullptr;
    return row && row->rule != LStageRule::None ? row : nullptr;
}
