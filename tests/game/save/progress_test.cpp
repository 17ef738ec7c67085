// Progress operations: the new-bit rule, the medal and achievement chains, the online ring, the
// experience bar, the rank titles, the party and the selection lists.
#include "game/save/progress.h"

#include "engine/core/util/random.h"
#include "game/save/achievement_service.h"
#include "game/save/achievements.h"
#include "game/save/save_defaults.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Records what reaches the platform; stats arrive when `answer` says so.
class RecordingService final : public LAchievementService {
public:
    // Registration and the stats request succeed, so the outcome of a wait rests on pollStats
    // alone.
    bool registerAchievements(std::span<const char* const>, const char*) override { return true; }
    bool requestStats() override { return true; }
    std::int32_t pollStats() override { return answer; }
    void getAchievedFlags(std::span<std::uint8_t, 16> achieved) override {
        std::fill(achieved.begin(), achieved.end(), 0);
    }
    // Repeated requests are kept too, in call order; tests compare both the order and the number
    // of entries.
    void setAchievement(int index) override { sent.push_back(index); }

    std::int32_t answer = 1;
    std::vector<int> sent;
};

class Progress : public ::testing::Test {
protected:
    void SetUp() override {
        // Medal and item changes reach the recorder through this pointer. An LGameData that a test
        // makes for itself is not linked to it.
        data.achievements = &achievements;
        // Rows are indexed by stage and hold the quest's kind, the hero it belongs to (0 for none)
        // and whether it is listed.
        quests[1] = {0, 1, true};
        quests[2] = {2, 0, true};
        quests[3] = {2, 0, true};
        quests[4] = {2, 0, false};  // unlisted: never counts
        quests[5] = {13, 0, true};
        quests[6] = {0, 2, true};
        quests[7] = {4, 0, true};
        data.quests = quests;
    }

    // Must be declared before achievements, whose initializer takes it.
    RecordingService service;
    // No test here calls start, so unlocks go out at once and show up in sent without any update.
    LAchievements achievements{service};
    // Stages that SetUp does not fill keep a default row, which does not count as a listed quest.
    std::array<LQuestRow, kSaveStageCount> quests{};
    LGameData data;
};

TEST_F(Progress, FlagRuleSetsAndClearsNewBits) {
    struct Step {
        bool set;
        bool flag, isNew;
    };
    // From clear: set marks new; set again keeps; clear keeps the new bit of a set flag;
    // clearing a clear flag clears its new bit.
    const Step steps[] = {
        {true, true, true}, {true, true, true}, {false, false, true}, {false, false, false}};
    // The steps share one record, and each expects the state left by the one before, so their
    // order matters.
    for (const Step& step : steps) {
        setMedalFlag(data, 20, step.set);
        EXPECT_EQ(hasMedalFlag(data, 20), step.flag);
        EXPECT_EQ(isMedalFlagNew(data, 20), step.isNew);
    }
}

TEST_F(Progress, ObtainItemMarksNewOnceAndAsksForSetAchievements) {
    obtainItem(data, 20);
    EXPECT_TRUE(isItemObtained(data, 20));
    EXPECT_TRUE(isItemNew(data, 20));
    setEquippedItem(data, 1, 0, 20);  // wearing it clears the new bit
    EXPECT_FALSE(isItemNew(data, 20));
    // Obtaining an item already owned does not bring back the new bit that wearing it cleared.
    obtainItem(data, 20);
    EXPECT_FALSE(isItemNew(data, 20));

    // The complete shop list sets medal 11 but not 12, which needs the wider range obtained
    // further down.
    for (std::uint8_t id : kShopItemList) obtainItem(data, id);
    EXPECT_TRUE(hasMedalFlag(data, 11));
    EXPECT_FALSE(hasMedalFlag(data, 12));
    std::size_t sentBefore = service.sent.size();
    obtainItem(data, 14);  // already owned: the complete set still asks again
    EXPECT_EQ(service.sent.size(), sentBefore + 1);
    EXPECT_EQ(service.sent.back(), kAchievementBuyAllItems);

    // 182 is the last item number. The final call asks for the shop achievement again, so that one
    // ends the list and the all-items achievement has to be searched for.
    for (int id = 13; id <= 182; ++id) obtainItem(data, id);
    EXPECT_TRUE(hasMedalFlag(data, 12));
    EXPECT_EQ(service.sent.back(), kAchievementBuyAllItems);
    EXPECT_NE(std::find(service.sent.begin(), service.sent.end(), kAchievementGetAllItems),
              service.sent.end());
}

TEST_F(Progress, OutOfRangeNumbersChangeNothing) {
    // The whole record is copied, so a stray write to any field by the calls below shows in one
    // comparison.
    SaveRecord before = data.record;
    obtainItem(data, 183);
    obtainItem(data, -1);
    unlockCharacter(data, 79, true, true);
    openQuest(data, 427, true);
    openQuest(data, 431, true);  // a bit of the set, but no stage
    setQuestClearRecord(data, 500, true, 1, 10);
    setMedalFlag(data, 29, true);
    setMedalFlag(data, 47, true);
    // Equipment categories run from 0 to 4, so 5 is the first one refused; the next call has a
    // valid category but an item number above 182.
    setEquippedItem(data, 1, 5, 20);
    setEquippedItem(data, 1, 0, 300);
    EXPECT_EQ(data.record, before);
    // Character 78 is the last with a record; callers get null on either side of the range and
    // must check for it.
    EXPECT_EQ(getSaveCharaRecord(data.record, 79), nullptr);
    EXPECT_EQ(getSaveCharaRecord(data.record, -1), nullptr);
    // A rejected stage returns the same number as a full notice list, so the result alone does not
    // tell whether the quest was opened.
    EXPECT_EQ(unlockQuestNotify(data, 427), kNewQuestSlots);
}

TEST_F(Progress, ScenarioMedalsChainToFlagsFourFiveAndAchievements) {
    // Medals 0 to 3 are the scenario medals. Medal 2 alone is enough for flag 4, while flag 5
    // waits for all four.
    setMedalFlag(data, 2, true);
    EXPECT_TRUE(hasMedalFlag(data, 4));
    EXPECT_FALSE(hasMedalFlag(data, 5));
    EXPECT_EQ(service.sent, std::vector<int>{kAchievementScenario3});
    for (int flag : {0, 1, 3}) setMedalFlag(data, flag, true);
    EXPECT_TRUE(hasMedalFlag(data, 5));
    EXPECT_TRUE(isMedalFlagNew(data, 5));
    // Requests follow the order in which the medals were set, 2, 0, 1, 3. Flags 4 and 5 add no
    // request of their own.
    EXPECT_EQ(service.sent, (std::vector<int>{kAchievementScenario3, kAchievementScenario1,
                                              kAchievementScenario2, kAchievementScenario4}));
}

TEST_F(Progress, OpeningQuestsSetsTierMedalsAndRestock) {
    struct Case {
        int stage;
        int medal;  // -1 none
    };
    // The cases sit on the tier edges: 56 to 78 gives medal 8, 79 to 127 medal 9 and 128 to 160
    // medal 10. Stages 55 and 161, just outside, give no medal and no restock.
    for (Case c :
         {Case{55, -1}, {56, 8}, {78, 8}, {79, 9}, {127, 9}, {128, 10}, {160, 10}, {161, -1}}) {
        SCOPED_TRACE(c.stage);
        // A new record for each case keeps a medal from an earlier tier from passing for this one.
        LGameData fresh;
        fresh.play.shopRestock = 0;
        openQuest(fresh, c.stage, false);
        EXPECT_TRUE(isQuestOpen(fresh, c.stage));
        EXPECT_FALSE(fresh.record.questsNew.test(c.stage));
        EXPECT_EQ(fresh.play.shopRestock, c.medal >= 0 ? 1 : 0);
        if (c.medal >= 0) EXPECT_TRUE(hasMedalFlag(fresh, c.medal));
    }
    // Already open: the restock is asked for again, no new bit appears.
    data.play.shopRestock = 0;
    // Opens the quest quietly first. The restock mark is then cleared again, so the 1 checked
    // below must come from the second call.
    openQuest(data, 100, false);
    data.play.shopRestock = 0;
    openQuest(data, 100, true);
    EXPECT_EQ(data.play.shopRestock, 1);
    EXPECT_FALSE(data.record.questsNew.test(100));
}

TEST_F(Progress, UnlockQuestNotifyFillsNewQuestSlots) {
    // Slots are handed out in order: stage 200 gets 0, 201 gets 1, and so on until the list is
    // full.
    for (int i = 0; i < kNewQuestSlots; ++i) EXPECT_EQ(unlockQuestNotify(data, 200 + i), i);
    // With no slot left the return value is the slot count, yet the quest is still opened and
    // marked new.
    EXPECT_EQ(unlockQuestNotify(data, 300), kNewQuestSlots);
    EXPECT_TRUE(isQuestOpen(data, 300));
    EXPECT_TRUE(data.record.questsNew.test(300));
}

TEST_F(Progress, ClearRecordKeepsTheBestTime) {
    struct Step {
        bool cleared;
        int chara;
        std::uint32_t time;
        std::uint32_t best;
        int bestChara;
    };
    // A time of 0 is not stored as a best, since a best of 0 means none yet. An equal 500 leaves
    // character 3 as the holder, and 400 passes it to character 5. The last step takes back the
    // cleared flag but keeps the best time and its holder.
    const Step steps[] = {{true, 3, 0, 0, 0},
                          {true, 3, 500, 500, 3},
                          {true, 4, 500, 500, 3},
                          {true, 5, 400, 400, 5},
                          {false, 6, 900, 400, 5}};
    for (const Step& s : steps) {
        setQuestClearRecord(data, 2, s.cleared, s.chara, s.time);
        EXPECT_EQ(data.record.questsCleared.test(2), s.cleared);
        EXPECT_EQ(data.record.bestTime[2], s.best);
        EXPECT_EQ(data.record.bestTimeChara[2], s.bestChara);
    }
}

TEST_F(Progress, AllListedFreePlayQuestsClearedSetsMedalSix) {
    // Stages 2 and 3 are the listed rows of kind 2 in SetUp, so one clear is not enough and the
    // second completes the set.
    setQuestClearRecord(data, 2, true, 1, 10);
    EXPECT_FALSE(hasMedalFlag(data, 6));
    setQuestClearRecord(data, 3, true, 1, 10);  // stage 4 is unlisted and stays uncleared
    EXPECT_TRUE(hasMedalFlag(data, 6));
    // A catalogue without free-play quests never counts as all cleared.
    LGameData empty;
    setQuestClearRecord(empty, 2, true, 1, 10);
    EXPECT_FALSE(hasMedalFlag(empty, 6));
}

TEST_F(Progress, UnlockingEveryListedCharacterSetsMedal28Once) {
    for (std::uint8_t id : kListedCharas) {
        // Checked before each unlock, so the medal may not appear until the last listed character
        // is in.
        EXPECT_FALSE(hasMedalFlag(data, 28));
        unlockCharacter(data, id, true, true);
    }
    EXPECT_TRUE(hasMedalFlag(data, 28));
    EXPECT_TRUE(data.record.charasNew.test(5));
    // The new bit is cleared so that a second award of the medal would be visible after the next
    // call.
    clearMedalFlagNew(data, 28);
    unlockCharacter(data, 5, true, true);  // already unlocked: no re-check
    EXPECT_FALSE(isMedalFlagNew(data, 28));
    // Locking the character again also removes its new bit.
    unlockCharacter(data, 5, false, false);
    EXPECT_FALSE(isCharacterUnlocked(data, 5));
    EXPECT_FALSE(data.record.charasNew.test(5));
}

TEST_F(Progress, OnlineRingCountsTheLast128Games) {
    // Fills the ring with 128 games that were started but not finished.
    for (int i = 0; i < 128; ++i) {
        // A finish counts only while a game is pending, so the mark is set for each game before it
        // starts.
        data.play.onlineGamePending = 1;
        markOnlineGameStarted(data);
    }
    // Two finished games overwrite the two oldest entries.
    for (int i = 0; i < 2; ++i) {
        data.play.onlineGamePending = 1;
        markOnlineGameStarted(data);
        markOnlineGameFinished(data);
    }
    EXPECT_EQ(data.record.ringCount, 128u);
    // 130 starts in a ring of 128 leave the index at 130 - 128 = 2, while the count stops at 128.
    // Of the entries left, 126 are unfinished, which gives a rate of 98.4375 percent.
    EXPECT_EQ(data.record.ringIndex, 2);
    EXPECT_FLOAT_EQ(data.record.disconnectRate, 126.0f * 100.0f / 128.0f);
    // Finishing without a pending game changes nothing.
    markOnlineGameFinished(data);
    EXPECT_FLOAT_EQ(data.record.disconnectRate, 126.0f * 100.0f / 128.0f);
}

TEST_F(Progress, DisconnectRateGuardsAnEmptyRingAndABadIndex) {
    // A stale rate shows that an empty ring writes 0 rather than dividing by its count of 0 or
    // keeping the old value.
    data.record.disconnectRate = 55.0f;
    updateDisconnectRate(data.record);
    EXPECT_EQ(data.record.disconnectRate, 0.0f);
    data.record.ringIndex = 5000;  // as a damaged record might hold
    markOnlineGameStarted(data);
    // The index is brought back into 0..127, and the start is still counted.
    EXPECT_GE(data.record.ringIndex, 0);
    EXPECT_LT(data.record.ringIndex, 128);
    EXPECT_EQ(data.record.ringCount, 1u);
}

TEST(LevelExpProgress, Table) {
    struct Case {
        int level;
        std::int32_t exp;
        float expected;
    };
    // The bar is the share of the current level already earned. Level 1 spans 0 to 50, so 25 gives
    // 0.5 and 51 is held at 1. Level 2 starts at 50 and spans 75, so 100 gives 50 / 75. Experience
    // below the level's start, as 40 at level 2, shows a full bar. Levels 0, 99 and 100 give 0.
    for (Case c : {Case{0, 10, 0.0f},
                   {100, 5, 0.0f},
                   {1, 0, 0.0f},
                   {1, 25, 0.5f},
                   {1, 50, 1.0f},
                   {1, 51, 1.0f},
                   {2, 40, 1.0f},
                   {2, 100, (100.0f - 50.0f) / 75.0f},
                   {99, 215775, 0.0f},
                   {98, 212000, (212000.0f - 210275.0f) / 5500.0f}}) {
        SCOPED_TRACE(c.level);
        EXPECT_FLOAT_EQ(levelExpProgress(c.level, c.exp), c.expected);
    }
    // Level 98 starts at 210275 and spans 5500, which puts the start of level 99 at 215775. Level
    // 100 is past the table and gives 0.
    EXPECT_EQ(levelStartExperience(99), 215775u);
    EXPECT_EQ(levelStartExperience(100), 0u);
}

TEST(RankTitleGrade, Table) {
    struct Case {
        std::uint32_t rank, entries;
        int grade;
    };
    // Fewer than 10 entries give no grade. In these cases places up to 10 are graded by number: 1
    // gives 6, 5 gives 5, and 6 and 10 give 4. Beyond that the share of the entries decides: 50 of
    // 1000 (5 percent) gives 3, 200 of 1000 (20 percent) gives 2, and 50 of 100 gives 1. Rank 0
    // gets 5, not the top grade.
    for (Case c : {Case{1, 9, 0},
                   {1, 10, 6},
                   {0, 10, 5},
                   {5, 100, 5},
                   {6, 100, 4},
                   {10, 100, 4},
                   {11, 1000, 3},
                   {50, 1000, 3},
                   {51, 1000, 2},
                   {200, 1000, 2},
                   {30, 100, 1},
                   {50, 100, 1},
                   {51, 100, 0}}) {
        EXPECT_EQ(rankTitleGrade(c.rank, c.entries), c.grade) << c.rank << "/" << c.entries;
    }
}

TEST_F(Progress, PartyListFillsSortsAndAvoidsDuplicateColours) {
    data.record.charas[3].level = 7;
    data.record.charas[3].equipment = {13, 50, 0, 0, 0};
    // The first number is the entry's order, the second the character. Level and equipment are
    // taken from that character's saved record, and the result is the entry's index, or -1 if it
    // was refused.
    EXPECT_EQ(addLocalPartyEntry(data, 2, 3, 0, 1.0f), 0);
    EXPECT_EQ(data.play.party[0].level, 7);
    EXPECT_EQ(data.play.party[0].equipment[1], 50);
    EXPECT_EQ(data.play.party[0].entryKind, 1);
    LPartyEntryFields remote;
    remote.order = 0;
    remote.charaId = 3;
    EXPECT_EQ(appendPartyEntry(data.play, remote, true), 1);
    EXPECT_EQ(addLocalPartyEntry(data, 1, 3, 0, 1.0f), 2);
    EXPECT_EQ(addLocalPartyEntry(data, 3, 4, 1, 1.0f), 3);
    EXPECT_EQ(addLocalPartyEntry(data, 3, 4, 1, 1.0f), -1);  // a fifth entry has no room
    EXPECT_EQ(addLocalPartyEntry(data, 3, 79, 1, 1.0f), -1);
    // The refused calls changed no count: three local entries and one remote one remain.
    EXPECT_EQ(data.play.partyCount, 4);
    EXPECT_EQ(data.play.localPartyCount, 3);
    EXPECT_EQ(data.play.remotePartyCount, 1);

    // Entries 0, 1 and 2 are all character 3. The current entry ends with colour 0 and the other
    // two with 1, so they differ from it but not from each other.
    data.play.currentPartyEntry = 2;
    avoidDuplicateCharaColour(data.play);
    EXPECT_EQ(data.play.party[0].colour, 1);
    EXPECT_EQ(data.play.party[1].colour, 1);
    EXPECT_EQ(data.play.party[2].colour, 0);

    // Sorting moves these pointers and not the entries, so an index such as currentPartyEntry
    // keeps its meaning. The entries were added with orders 2, 0, 1, 3.
    std::array<const PartyEntry*, 4> refs{&data.play.party[0], &data.play.party[1],
                                          &data.play.party[2], &data.play.party[3]};
    sortPartyEntries(refs, data.play.partyCount);
    EXPECT_EQ(refs[0]->order, 0);
    EXPECT_EQ(refs[1]->order, 1);
    EXPECT_EQ(refs[2]->order, 2);
    EXPECT_EQ(refs[3]->order, 3);
    clearPartyList(data.play);
    EXPECT_EQ(data.play.partyCount, 0);
    EXPECT_EQ(data.play.currentPartyEntry, -1);
}

TEST_F(Progress, QuestListTakesListedOpenQuestsOfTheKinds) {
    // Stage 7 is opened as well, but its kind 4 lies outside the range 0 to 2 asked for first.
    for (int stage : {1, 2, 3, 5, 6, 7}) openQuest(data, stage, false);
    buildQuestList(data, 0, 2, 1, false, false);
    // 1 (campaign, hero 1), 2 and 3 (free play), 5 (always offered); 6 is another hero's.
    EXPECT_EQ(data.play.questListCount, 4);
    EXPECT_EQ((std::vector<int>(data.play.questList.begin(), data.play.questList.begin() + 4)),
              (std::vector<int>{1, 2, 3, 5}));
    // With no quest open, whatever the next list holds got in through the flag that ignores the
    // open state.
    data.record.questsOpen = {};
    buildQuestList(data, 4, 4, 2, true, false);  // all: open or not; 6 is of kind 0
    EXPECT_EQ(data.play.questListCount, 2);
    EXPECT_EQ((std::vector<int>(data.play.questList.begin(), data.play.questList.begin() + 2)),
              (std::vector<int>{5, 7}));
}

TEST_F(Progress, RandomQuestSlotPicksACandidateOrNothing) {
    RRandomXor32 random;
    // The random slot draws from this generator, so it is set before the list is built.
    data.random = &random;
    for (int stage : {2, 3}) openQuest(data, stage, false);
    buildQuestList(data, 2, 2, 1, false, true);
    EXPECT_EQ(data.play.questListCount, 3);  // the random slot, 2 and 3
    // The drawn quest also keeps its normal place, so it appears twice in the list of three.
    EXPECT_TRUE(data.play.questList[0] == 2 || data.play.questList[0] == 3);
    // No candidate: the count keeps the random slot, which picks nothing.
    data.quests = {};
    buildQuestList(data, 2, 2, 1, false, true);
    EXPECT_EQ(data.play.questListCount, 1);
    EXPECT_EQ(data.play.questList[0], -1);
}

TEST_F(Progress, CharaListKinds) {
    struct Case {
        int kind;
        bool titleEntry;
        int medal;
        bool onlyUnlocked;
        int count;
        int first, last;
    };
    // Kind 1 with medal 4 gives 8 characters without the title entry and 52 with it. A list can
    // have gaps, as 52 characters between 1 and 61 do, so the count is checked along with both
    // ends.
    const Case cases[] = {
        {0, false, -1, false, 4, 1, 4},   {3, false, -1, false, 1, 1, 1},
        {4, false, -1, false, 61, 1, 61}, {1, false, 4, false, 8, 1, 8},
        {1, true, 4, false, 52, 1, 61},   {2, true, -1, false, 8, 1, 8},
        {7, true, 13, false, 43, 1, 61},  {9, false, 13, false, 8, 1, 8},
        {0, false, -1, true, 1, 1, 1},    {12, false, -1, false, 52, 1, 61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        LGameData fresh;
        // Character 1 is the one unlocked here, which is why the case limited to unlocked
        // characters has a single entry.
        unlockCharacter(fresh, 1, true, false);
        if (c.medal >= 0) setMedalFlag(fresh, c.medal, true);
        buildCharaList(fresh, c.onlyUnlocked, false, false, c.kind, c.titleEntry);
        // Has to stop the test on a mismatch, since the count is used as an index below.
        ASSERT_EQ(fresh.play.charaListCount, c.count);
        EXPECT_EQ(fresh.play.charaList[0], c.first);
        EXPECT_EQ(fresh.play.charaList[std::size_t(c.count - 1)], c.last);
    }
    // Kind 12 with a random first entry drawn among the unlocked, and 17, 48, 49 left out.
    RRandomXor32 random;
    data.random = &random;
    unlockCharacter(data, 1, true, false);
    unlockCharacter(data, 17, true, false);
    buildCharaList(data, false, true, true, 12, false);
    // The 52 characters of kind 12 less the three left out make 49, plus the random first entry.
    // That entry may still be 17, although the rest of the list omits it.
    EXPECT_EQ(data.play.charaListCount, 1 + 49);
    EXPECT_TRUE(data.play.charaList[0] == 1 || data.play.charaList[0] == 17);
}

TEST_F(Progress, DefaultsOpenTheStartingQuestsAndCharacter) {
    // A value no default would produce shows whether the reset carried the old one over.
    data.record.keptValue = 77;
    resetGameRecord(data, false, true);
    EXPECT_EQ(data.record.keptValue, 77u);
    EXPECT_EQ(data.record.language, 1u);
    for (int stage : {1, 269, 193, 194, 195, 196, 299, 300, 317, 318, 319, 338, 339, 340}) {
        EXPECT_TRUE(isQuestOpen(data, stage)) << stage;
        EXPECT_TRUE(data.record.questsNew.test(stage)) << stage;
    }
    EXPECT_TRUE(isQuestOpen(data, 7));  // a map test row opens without a new bit
    EXPECT_FALSE(data.record.questsNew.test(7));
    // The starting character is unlocked without being marked new, unlike the starting quests.
    EXPECT_TRUE(isCharacterUnlocked(data, 1));
    EXPECT_FALSE(data.record.charasNew.test(1));
    // Character 1 starts wearing his type's unlock items, each owned, and has at least one.
    int worn = 0;
    for (int category = 0; category < 5; ++category) {
        const int item = getEquippedItem(data, 1, category);
        // Item 0 means that nothing is worn in this category.
        if (item == 0) continue;
        ++worn;
        EXPECT_TRUE(data.record.itemsObtained.test(std::size_t(item))) << item;
    }
    // Without this the loop would also pass if nothing were worn at all.
    EXPECT_GE(worn, 1);
    EXPECT_FALSE(isCharacterUnlocked(data, 2));
    EXPECT_EQ(data.record.charas[78].level, 1);
    EXPECT_EQ(data.record.volumes, (std::array<float, 4>{0.3f, 0.4f, 1.0f, 1.0f}));
    EXPECT_EQ(data.play.newQuests[0], 1);
    EXPECT_EQ(data.play.playType, kPlayCampaign);
    EXPECT_EQ(data.play.charaListCount, 1);
    // The other combination of flags, run on the record just reset, drops the kept value and
    // changes the language back to 0.
    resetGameRecord(data, true, false);
    EXPECT_EQ(data.record.keptValue, 0u);
    EXPECT_EQ(data.record.language, 0u);
}

// A quest's result left for its screen is not credited to the new game.
TEST_F(Progress, DefaultsDropThePendingQuestOutcome) {
    // Each part is filled with something other than its empty value, so a part that the reset
    // skipped would show.
    data.questOutcome = {120, 300, {5, 6}, {7}};
    resetGameRecord(data, false, false);
    EXPECT_EQ(data.questOutcome.experience, 0u);
    EXPECT_EQ(data.questOutcome.completionGold, 0);
    EXPECT_TRUE(data.questOutcome.foundItems.empty());
    EXPECT_TRUE(data.questOutcome.rewardItems.empty());
}
}  // namespace
