#include "game/stage/stage_tables.h"

#include "game/events/event_sample_sequences.h"

namespace {

// The sample stage: the fighter against one slime on the sample map.
constexpr LStageRow sampleStage1() {
    LStageRow row;
    row.nameJa = u"はじめてのクエスト";
    row.nameEn = u"First Quest";
    row.descriptionJa = u"サンプル\nスライムを倒そう。";
    row.descriptionEn = u"Sample\nDefeat the slime.";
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
// (row 22): the first quest's map and fight under their own names and difficulties.
constexpr LStageRow sampleStage21() {
    LStageRow row =
        sampleStage1As(u"スライムの洞窟", u"Slime Hollow", u"サンプル\n洞窟のスライムを倒そう。",
                       u"Sample\nClear the hollow of slimes.");
    row.difficulty = 3;
    return row;
}

constexpr LStageRow sampleStage22() {
    LStageRow row = sampleStage1As(u"草原の見回り", u"Meadow Patrol", u"サンプル\n草原を見回ろう。",
                                   u"Sample\nWalk the meadow once more.");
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
