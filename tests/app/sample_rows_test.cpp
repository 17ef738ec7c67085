// The sample game's rows played as a new save plays them: the quests a player can reach from the
// campaign, bonus and free-play lists (by the lists' own rules and the open records), cleared one
// round after another until nothing new opens, win every listed character, field every enemy,
// townsperson and prop type, set the medals that open the full character lists and the shop, and
// find or sell only items with rows, icons and names.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_entry.h"
#include "game/app/bgm_table.h"
#include "game/events/event_sample_sequences.h"
#include "game/events/event_texts.h"
#include "game/menus/menu_item_table.h"
#include "game/menus/quest_select.h"
#include "game/menus/shop_stock.h"
#include "game/objects/chara_type_param.h"
#include "game/objects/item_table.h"
#include "game/save/play_state.h"
#include "game/save/progress.h"
#include "game/save/save_defaults.h"
#include "game/stage/stage_tables.h"

namespace sample_rows_test {

constexpr int kAlwaysOffered = 13;
constexpr std::uint32_t kOpSetMedal = 76, kOpOpenQuest = 77, kOpUnlockCharacter = 78;
constexpr int kFirstFieldedType = 11, kLastFieldedType = 78;

// A list a player picks quests from: its character list kind and its stage kind.
struct QuestList {
    const char* name;
    int charaListKind;
    int stageKind;
};
constexpr QuestList kLists[] = {{"campaign", 0, 0}, {"bonus", 1, 1}, {"free play", 2, 2}};

// The types a stage fields: its areas' placements and its spawn set, with the witch's cane beside
// the witch and the rings beside the demon lord.
std::set<int> fieldedTypes(const LStageRow& row) {
    std::set<int> types;
    for (std::uint16_t n : row.areaRows) {
        const LAreaRow* area = n ? areaRow(n) : nullptr;
        if (!area) break;
        for (const LSpawnPlacement& p : area->placements)
            if (p.typeId) types.insert(p.typeId);
    }
    if (const LSpawnSetRow* set = spawnSetRow(row.spawnSetRow))
        for (const LSpawnSetCharacter& c : set->characters)
            if (c.typeId) types.insert(c.typeId);
    if (types.count(12)) types.insert(13);
    if (types.count(17)) types.insert(18);
    return types;
}

void addDrops(const LDropTable& drops, std::set<int>& items) {
    for (const LDropPair& d : drops)
        if (d.code && (d.code < 7 || d.code > 12)) items.insert(d.code);  // 7-12: hidden bombs
}

// The item ids a stage lets a player find: its rewards and its foes' and props' drops.
std::set<int> foundItems(const LStageRow& row) {
    std::set<int> items;
    for (std::uint16_t id : row.rewardItems)
        if (id) items.insert(id);
    for (std::uint16_t n : row.areaRows) {
        const LAreaRow* area = n ? areaRow(n) : nullptr;
        if (!area) break;
        for (const LSpawnPlacement& p : area->placements) addDrops(p.drops, items);
    }
    if (const LSpawnSetRow* set = spawnSetRow(row.spawnSetRow))
        for (const LSpawnSetCharacter& c : set->characters) addDrops(c.drops, items);
    return items;
}

// What a new save reaches, round by round.
struct Playthrough {
    std::array<LQuestRow, kStageRowCount> catalogue = questCatalogue();
    LGameData data;
    std::vector<int> cleared;              // in the order played
    std::map<int, int> clearedBy;          // stage -> the character that cleared it
    std::map<int, std::set<int>> fielded;  // stage -> types
    std::map<int, int> medalSetBy;         // medal flag -> the stage whose clear set it first

    Playthrough() {
        data.quests = catalogue;
        resetGameRecord(data, true, false);
    }

    // Open quests of a list, with a character its character select offers (title entered).
    std::map<int, int> playable(const QuestList& list) {
        std::map<int, int> out;
        data.play.charaListCount = 0;
        buildCharaList(data, false, false, false, list.charaListKind, true);
        const std::vector<int> charas(data.play.charaList.begin(),
                                      data.play.charaList.begin() + data.play.charaListCount);
        for (int chara : charas) {
            if (!isCharacterUnlocked(data, chara)) continue;
            buildQuestList(data, list.stageKind, kAlwaysOffered, chara, false, false);
            for (int i = 0; i < data.play.questListCount; ++i) {
                const int stage = data.play.questList[std::size_t(i)];
                if (isQuestOpen(data, stage)) out.emplace(stage, chara);
            }
        }
        return out;
    }

    // A clear as the stage records it: the clear record, the row's next quest and its clear
    // sequence's progress instructions.
    void clear(int stage, int chara) {
        const LStageRow& row = *stageRow(stage);
        std::set<int> medalsBefore;
        for (int f = 0; f < 32; ++f)
            if (hasMedalFlag(data, f)) medalsBefore.insert(f);
        setQuestClearRecord(data, stage, true, chara, 3600);
        if (row.unlockQuest) openQuest(data, row.unlockQuest, true);
        if (row.clearSequence) {
            for (const LEventInstruction& in : row.clearSequence->instructions) {
                const int a0 = int(in.a[0]);
                if (in.op == kOpSetMedal) setMedalFlag(data, a0, in.a[1] != 0);
                if (in.op == kOpOpenQuest) openQuest(data, a0, true);
                if (in.op == kOpUnlockCharacter) unlockCharacter(data, a0, true, true);
            }
        }
        for (int f = 0; f < 32; ++f)
            if (hasMedalFlag(data, f) && !medalsBefore.count(f)) medalSetBy.emplace(f, stage);
        cleared.push_back(stage);
        clearedBy[stage] = chara;
        fielded[stage] = fieldedTypes(row);
    }

    void playAll() {
        for (bool more = true; more;) {
            more = false;
            for (const QuestList& list : kLists) {
                for (const auto& [stage, chara] : playable(list)) {
                    if (clearedBy.count(stage)) continue;
                    clear(stage, chara);
                    more = true;
                }
            }
        }
    }
};

const Playthrough& played() {
    static const Playthrough p = [] {
        Playthrough q;
        q.playAll();
        return q;
    }();
    return p;
}

TEST(SampleRows, ANewSaveBeginsWithOneCampaignQuestForTheHeroine) {
    Playthrough p;
    const std::map<int, int> campaign = p.playable(kLists[0]);
    ASSERT_EQ(campaign.size(), 1u);
    EXPECT_EQ(campaign.begin()->second, 1);
    EXPECT_EQ(stageRow(campaign.begin()->first)->hero, 1);
    for (int hero = 2; hero <= 4; ++hero) EXPECT_FALSE(isCharacterUnlocked(p.data, hero)) << hero;
    EXPECT_FALSE(hasMedalFlag(p.data, 4));
    EXPECT_FALSE(hasMedalFlag(p.data, 7));
}

// Each campaign clear opens exactly the next campaign quest, for the next hero; the first clears
// win the four heroes and the fighters 2-10.
TEST(SampleRows, EachCampaignQuestOpensTheNext) {
    Playthrough p;
    std::set<int> seen;
    for (int round = 0;; ++round) {
        const std::map<int, int> campaign = p.playable(kLists[0]);
        std::vector<int> fresh;
        for (const auto& [stage, chara] : campaign)
            if (!seen.count(stage)) fresh.push_back(stage);
        if (fresh.empty()) {
            EXPECT_GE(round, 6);
            EXPECT_LE(round, 10);
            break;
        }
        ASSERT_EQ(fresh.size(), 1u) << "round " << round;
        const int stage = fresh.front();
        const LStageRow& row = *stageRow(stage);
        EXPECT_EQ(row.questKind, 0);
        EXPECT_EQ(campaign.at(stage), row.hero) << "played by its own hero";
        EXPECT_GE(row.difficulty, seen.empty() ? 0 : stageRow(*seen.rbegin())->difficulty);
        seen.insert(stage);
        p.clear(stage, row.hero);
        if (round == 0) EXPECT_TRUE(isCharacterUnlocked(p.data, 2));
    }
    struct Case {
        int chara;
        int byRound;  // unlocked once this many campaign quests are cleared
    };
    for (const Case& c : {Case{2, 1}, Case{3, 2}, Case{4, 3}, Case{5, 1}, Case{6, 1}, Case{7, 2},
                          Case{8, 2}, Case{9, 3}, Case{10, 3}}) {
        Playthrough q;
        for (int round = 0; round < c.byRound; ++round) {
            const std::map<int, int> campaign = q.playable(kLists[0]);
            for (const auto& [stage, chara] : campaign)
                if (std::find(q.cleared.begin(), q.cleared.end(), stage) == q.cleared.end()) {
                    q.clear(stage, chara);
                    break;
                }
        }
        EXPECT_TRUE(isCharacterUnlocked(q.data, c.chara)) << c.chara;
    }
}

TEST(SampleRows, EveryListedCharacterIsWonByAReachableQuest) {
    const Playthrough& p = played();
    for (std::uint8_t id : kListedCharas) EXPECT_TRUE(isCharacterUnlocked(p.data, id)) << int(id);
    EXPECT_TRUE(hasMedalFlag(p.data, 28));
}

TEST(SampleRows, EveryTypeIsFieldedByAReachableQuest) {
    const Playthrough& p = played();
    std::set<int> all;
    for (const auto& [stage, types] : p.fielded) all.insert(types.begin(), types.end());
    for (int type = kFirstFieldedType; type <= kLastFieldedType; ++type)
        EXPECT_TRUE(all.count(type)) << "type " << type;
}

// Each boss is fought in a reachable quest that fields no other boss.
TEST(SampleRows, BossesFightInQuestsOfTheirOwn) {
    const std::set<int> bosses = {11, 12, 14, 15, 17, 20, 39, 44, 48, 49, 50};
    const Playthrough& p = played();
    for (int boss : bosses) {
        bool alone = false;
        for (const auto& [stage, types] : p.fielded) {
            if (!types.count(boss)) continue;
            int others = 0;
            for (int t : types) others += t != boss && bosses.count(t);
            alone = alone || others == 0;
        }
        EXPECT_TRUE(alone) << "boss " << boss;
    }
}

// The medals that open the full character lists and the shop come from reachable clears, early in
// the campaign; clearing every free-play quest and winning every character earn theirs too.
TEST(SampleRows, MedalFlagsAreSetByReachableClears) {
    struct Case {
        int flag;
        int byCampaignClear;  // set by the time this many campaign quests are cleared
    };
    const Playthrough& p = played();
    for (const Case& c :
         {Case{4, 1}, Case{7, 2}, Case{6, kSampleCampaignCount}, Case{28, kSampleCampaignCount}}) {
        SCOPED_TRACE(c.flag);
        ASSERT_TRUE(p.medalSetBy.count(c.flag));
        const auto setter = std::find(p.cleared.begin(), p.cleared.end(), p.medalSetBy.at(c.flag));
        const auto campaign = std::count_if(p.cleared.begin(), setter + 1, [](int stage) {
            return stageRow(stage)->questKind == 0;
        });
        EXPECT_LE(campaign, c.byCampaignClear);
    }
}

// The shop opens with a stock its new customer can pay for: every item of its first tier costs
// no more than the gold the campaign's quests pay up to the clear that opens the shop.
TEST(SampleRows, TheShopsFirstStockIsPaidForByTheQuestsThatOpenIt) {
    constexpr int kShopMedal = 7;
    const Playthrough& p = played();
    ASSERT_TRUE(p.medalSetBy.count(kShopMedal));
    const auto setter = std::find(p.cleared.begin(), p.cleared.end(), p.medalSetBy.at(kShopMedal));
    ASSERT_NE(setter, p.cleared.end());
    int gold = 0;
    for (auto stage = p.cleared.begin(); stage != setter + 1; ++stage)
        if (stageRow(*stage)->questKind == 0) gold += stageRow(*stage)->goldReward;
    const std::span<const LItemRow> rows = menuItemRows();
    for (std::uint8_t id : kShopTierLists[0]) {
        EXPECT_GT(rows[id].price, 0) << int(id);
        EXPECT_LE(rows[id].price, gold) << int(id);
    }
}

// Every listed quest is reachable, and every reachable quest is a playable battle on a map.
TEST(SampleRows, EveryListedQuestIsReachableAndPlayable) {
    const Playthrough& p = played();
    for (int n = 1; n < kStageRowCount; ++n) {
        const LStageRow* row = stageRow(n);
        if (!row || !(row->flags & kStageListed)) continue;
        if (row->questKind > 2) continue;
        SCOPED_TRACE(n);
        EXPECT_TRUE(p.clearedBy.count(n));
        EXPECT_NE(playableStageRow(n), nullptr);
        EXPECT_NE(sceneRow(row->sceneRow), nullptr);
        EXPECT_NE(areaRow(row->areaRows[0]), nullptr);
        EXPECT_NE(row->nameEn, std::u16string_view(u"-"));
    }
}

// What the guide says in a stage's opening, in English, every line after the last.
std::u16string openingLines(const LStageRow& row) {
    constexpr std::uint32_t kOpSpeakerMessage = 60;
    std::u16string lines;
    if (!row.startSequence) return lines;
    for (const LEventInstruction& in : row.startSequence->instructions)
        if (in.op == kOpSpeakerMessage)
            if (const char16_t* text = eventTextById(in.a[3]))
                lines += std::u16string(text) + u"\n";
    return lines;
}

// A new save's Tutorial lists its lessons, the first one open and each opening the next; between
// them the guide names every key of a stage that the README lists, as the keyboard spells them,
// and the lessons are battles whose foes stand in more than one lane.
TEST(SampleRows, TheTutorialsLessonsTellANewPlayerTheKeys) {
    Playthrough p;
    buildQuestList(p.data, 3, kAlwaysOffered, 1, true, false);
    const std::vector<int> lessons(p.data.play.questList.begin(),
                                   p.data.play.questList.begin() + p.data.play.questListCount);
    ASSERT_GE(lessons.size(), 2u);
    EXPECT_TRUE(isQuestOpen(p.data, lessons.front()));
    std::u16string said;
    std::set<int> lanes;
    for (std::size_t i = 0; i < lessons.size(); ++i) {
        const LStageRow* row = playableStageRow(lessons[i]);
        ASSERT_NE(row, nullptr) << lessons[i];
        EXPECT_EQ(row->questKind, 3);
        EXPECT_TRUE(row->flags & kStageBattle);
        if (i + 1 < lessons.size()) EXPECT_EQ(row->unlockQuest, lessons[i + 1]);
        said += openingLines(*row);
        for (int type : fieldedTypes(*row)) EXPECT_EQ(type, 22) << "a slime: the lessons' foe";
        const LAreaRow* area = areaRow(row->areaRows[0]);
        ASSERT_NE(area, nullptr);
        for (const LSpawnPlacement& placement : area->placements)
            if (placement.typeId) lanes.insert(int(placement.position.z));
    }
    EXPECT_GE(lanes.size(), 2u);
    const std::u16string_view keys[] = {
        u"arrow keys",          u"Up jumps", u"Z (or Escape)", u"X (or Return)",          u"C or D",
        u"Down, Down-Right, Z", u"A locks",  u"S cycles",      u"1 opens the pause menu", u"F5"};
    for (std::size_t k = 0; k < std::size(keys); ++k)
        EXPECT_NE(said.find(keys[k]), std::u16string::npos) << "key " << k;
}

// The track a stage's opening plays; empty when it plays none.
std::u16string openingTrack(const LStageRow& row) {
    constexpr std::uint32_t kOpPlayMusic = 64;
    if (!row.startSequence) return {};
    for (const LEventInstruction& in : row.startSequence->instructions) {
        if (in.op != kOpPlayMusic || in.a[0] >= kBgmCount) continue;
        const char16_t* path = bgmTable()[in.a[0]].file;
        return path ? path : u"?";
    }
    return {};
}

// The campaign, the bonus quests and free play each open on a track of their own.
TEST(SampleRows, EachQuestGroupOpensOnItsOwnTrack) {
    std::map<int, std::set<std::u16string>> byKind;
    for (int n = kQuestCampaignFirst; n < kStageRowCount; ++n) {
        const LStageRow* row = stageRow(n);
        if (!row || !(row->flags & kStageListed) || row->questKind > 2) continue;
        const std::u16string track = openingTrack(*row);
        EXPECT_FALSE(track.empty() || track == u"?") << n;
        byKind[row->questKind].insert(track);
    }
    ASSERT_EQ(byKind.size(), 3u);
    std::set<std::u16string> all;
    for (const auto& [kind, tracks] : byKind) {
        EXPECT_EQ(tracks.size(), 1u) << "kind " << kind;
        all.insert(tracks.begin(), tracks.end());
    }
    EXPECT_EQ(all.size(), 3u);
}

void expectNamedRow(int id) {
    const std::span<const LItemRow> rows = menuItemRows();
    ASSERT_LT(std::size_t(id), rows.size()) << id;
    const LItemRow& row = rows[std::size_t(id)];
    EXPECT_NE(row.iconAnimId, 0) << id;
    EXPECT_FALSE(std::u16string_view(row.nameJp).empty()) << id;
    EXPECT_FALSE(std::u16string_view(row.nameEn).empty()) << id;
}

TEST(SampleRows, FoundAndSoldItemsHaveRowsIconsAndNames) {
    const Playthrough& p = played();
    std::set<int> found;
    for (int stage : p.cleared) {
        const std::set<int> items = foundItems(*stageRow(stage));
        found.insert(items.begin(), items.end());
    }
    int equipment = 0;
    for (int id : found) {
        expectNamedRow(id);
        equipment += id >= kItemFirstEquipment;
    }
    EXPECT_GE(equipment, 5) << "equipment found in quests";
    for (std::uint8_t id : kShopItemList) expectNamedRow(id);
    for (std::span<const std::uint8_t> tier : kShopTierLists)
        for (std::uint8_t id : tier) expectNamedRow(id);
}

// A fighter's unlock items are obtained and worn when it is unlocked: each has a row and names,
// is equipment and is one the fighter may wear. Fighters 1-8 (the ones the sample equipment fits)
// each bring one.
TEST(SampleRows, UnlockedFightersBringEquipmentTheyMayWear) {
    int bringing = 0;
    for (std::uint8_t chara : kListedCharas) {
        bool brings = false;
        for (std::uint16_t id : charaTypeParam(chara).unlockItems) {
            if (id == 0) continue;
            SCOPED_TRACE("character " + std::to_string(chara) + ", item " + std::to_string(id));
            expectNamedRow(id);
            const LItemRow& row = menuItemRows()[id];
            EXPECT_LT(row.equipCategory, kEquipCategoryCount);
            EXPECT_TRUE(row.charaMask >> chara & 1u);
            brings = true;
        }
        bringing += brings && chara >= 1 && chara <= 8;
    }
    EXPECT_EQ(bringing, 8);
}

// The stages a play type's quest select offers a new save, by the screen's own rule.
std::set<int> offered(int playType) {
    Playthrough p;
    p.data.play.playType = playType;
    const QuestSelectRule rule = questSelectRule(playType);
    buildQuestList(p.data, rule.kindA, rule.kindB, 1, rule.unopenedListed, rule.randomEntry);
    const int first = rule.randomEntry ? 1 : 0;
    std::set<int> stages;
    for (int i = first; i < p.data.play.questListCount; ++i)
        stages.insert(p.data.play.questList[std::size_t(i)]);
    return stages;
}

// Each online co-op play type offers the online co-op quest, as the row of its own kind (so a
// guest takes the host's play type back from the host's stage), and no other of its rows; each
// versus play type offers the arena; no offline list offers either.
TEST(SampleRows, OnlineStagesAreOfferedToTheirPlayTypesOnly) {
    struct Case {
        int playType;
        int stage;
    };
    constexpr int kArena = kQuestVersusArena;
    const Case cases[] = {{kPlayOnlineBonus2, kQuestOnlineCoop[0]},
                          {kPlayOnlineFree2, kQuestOnlineCoop[3]},
                          {kPlayOnlineBonus3, kQuestOnlineCoop[1]},
                          {kPlayOnlineBonus4, kQuestOnlineCoop[2]},
                          {kPlayVersusFree, kArena},
                          {kPlayVersusRanked, kArena},
                          {kPlayVersusUltimate, kArena}};
    std::set<int> online;
    for (int stage : kQuestOnlineCoop) online.insert(stage);
    online.insert(kArena);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playType);
        const std::set<int> stages = offered(c.playType);
        std::vector<int> ours;
        std::set_intersection(stages.begin(), stages.end(), online.begin(), online.end(),
                              std::back_inserter(ours));
        EXPECT_EQ(ours, std::vector<int>{c.stage});
        const LStageRow& row = *stageRow(c.stage);
        if (c.stage != kArena) EXPECT_EQ(playTypeForOnlineStageKind(row.questKind), c.playType);
    }
    for (int playType : {kPlayCampaign, kPlayBonusQuests, kPlayFreePlay, kPlayTutorial}) {
        const std::set<int> stages = offered(playType);
        for (int stage : online) EXPECT_FALSE(stages.count(stage)) << playType << " " << stage;
    }
}

// The ogre ambush is the two-player free list's second quest, after the co-op quest (so a host
// who takes the first still plays the co-op quest), and no other list's; a new save opens it, and
// its one foe is an ogre that strikes.
TEST(SampleRows, TheOgreAmbushFollowsTheCoopQuestOnTheTwoPlayerFreeListOnly) {
    Playthrough p;
    p.data.play.playType = kPlayOnlineFree2;
    const QuestSelectRule rule = questSelectRule(kPlayOnlineFree2);
    buildQuestList(p.data, rule.kindA, rule.kindB, 1, rule.unopenedListed, rule.randomEntry);
    ASSERT_EQ(p.data.play.questListCount, 2);
    EXPECT_EQ(p.data.play.questList[0], kQuestOnlineCoop[3]);
    EXPECT_EQ(p.data.play.questList[1], kQuestOnlineAmbush);
    for (int playType = kPlayCampaign; playType <= kPlayVersusUltimate; ++playType)
        if (playType != kPlayOnlineFree2)
            EXPECT_FALSE(offered(playType).count(kQuestOnlineAmbush)) << playType;
    const LStageRow* row = playableStageRow(kQuestOnlineAmbush);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->rule, LStageRule::Quest);
    EXPECT_EQ(row->flags, kStageListed | kStageBattle);
    EXPECT_EQ(playTypeForOnlineStageKind(row->questKind), kPlayOnlineFree2);
    EXPECT_NE(row->startSequence, &kStage1StartSequence) << "the ready question stalls a peer";
    EXPECT_TRUE(isQuestOpen(p.data, kQuestOnlineAmbush));
    const LAreaRow* area = areaRow(row->areaRows[0]);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(row->areaRows[1], 0);
    EXPECT_EQ(area->placements[0].typeId, 20);
    EXPECT_GT(area->placements[0].aggression, 0);
    EXPECT_EQ(area->placements[1].typeId, 0);
}

// The online co-op quest is one quest under every kind: the same names, areas and rewards, a
// playable battle of two areas that opens without asking the players anything. The arena is a
// versus battle, open in a new save.
TEST(SampleRows, OnlineCoopRowsAreOneQuestAndTheArenaIsOpen) {
    const LStageRow& first = *stageRow(kQuestOnlineCoopFirst);
    for (int k = 0; k < kSampleOnlineCoopKinds; ++k) {
        SCOPED_TRACE(k);
        const LStageRow* row = playableStageRow(kQuestOnlineCoop[k]);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->rule, LStageRule::Quest);
        EXPECT_EQ(row->questKind, 7 + k);
        EXPECT_EQ(std::u16string_view(row->nameEn), std::u16string_view(first.nameEn));
        EXPECT_EQ(row->areaRows, first.areaRows);
        EXPECT_EQ(row->goldReward, first.goldReward);
        EXPECT_EQ(row->flags, kStageListed | kStageBattle);
        EXPECT_NE(row->startSequence, &kStage1StartSequence) << "the ready question stalls a peer";
    }
    const LStageRow* arena = playableStageRow(kQuestVersusArena);
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->rule, LStageRule::Versus);
    EXPECT_EQ(arena->flags, kStageListed | kStageBattle);
    // A new player can host both: the online lists offer quests not yet opened, but only an
    // opened one can be chosen.
    Playthrough p;
    EXPECT_TRUE(isQuestOpen(p.data, kQuestVersusArena));
    for (int stage : kQuestOnlineCoop) EXPECT_TRUE(isQuestOpen(p.data, stage)) << stage;
}

}  // namespace sample_rows_test
