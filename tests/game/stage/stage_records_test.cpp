/*
 * Checks what the recording calls for stage clears, failures and versus results leave behind in
 * the player's records. A fake host answers their questions from plain fields and stores what they
 * write, so a test sets a few fields, makes one call and reads the fields back. The fixture
 * installs that host before each test and takes it away afterwards. How rewards scale with health
 * is tested on its own, by calling the reward function with a made-up stage row and no host.
 */
#include <gtest/gtest.h>

#include "game/objects/stage_world.h"
#include "support/stage_stand_ins.h"

#include <array>
#include <limits>
#include <vector>

#include "game/stage/stage_record_host.h"
#include "game/stage/stage_records.h"

namespace {

// The defaults describe a clear of quest 1 in play type 1 by an unhurt character, so a test states
// only what differs from that.
class TestRecordHost : public LStageRecordHostStandIn {
public:
    bool mode = true;
    int type = 1, connect = 0, role = 1;
    bool character = true;
    int hp = 100, maxHp = 100;
    std::uint32_t experience = 0;
    std::int32_t gold = 0;
    std::vector<int> rewards, achievements, clearRecords, followUps;
    std::vector<LMilestone> milestones;
    std::array<std::uint32_t, kPlayCounterCount> clears{}, failures{};
    // -1 means the online outcome was never reported; a report turns it into 0 or 1.
    int saves = 0, succeeded = -1;

    bool stageModeExists() const override { return mode; }
    int playType() const override { return type; }
    int connectMode() const override { return connect; }
    int roomRole() const override { return role; }
    int quest() const override { return 1; }
    int chosenCharacter() const override { return 3; }
    // Both health values come from hp, so they never differ here. The outputs are filled in even
    // when the answer is that there is no character.
    bool localCharacter(int& h, int& lower, int& max) const override {
        h = lower = hp;
        max = maxHp;
        return character;
    }
    void finishOnlineGameAndSave() override { ++saves; }
    int clearTime() const override { return 777; }
    std::uint32_t& questExperience() override { return experience; }
    std::int32_t& questGold() override { return gold; }
    void addRewardItem(int item) override { rewards.push_back(item); }
    // Holds only the latest clear, as quest, character and time; a second one replaces it instead
    // of adding to it.
    void setQuestClearRecord(int quest, bool, int chara, int time) override {
        clearRecords = {quest, chara, time};
    }
    // Looks at no quest number: once one clear is stored, every quest counts as cleared.
    bool questCleared(int quest) const override { return !clearRecords.empty(); }
    void unlockAchievement(int id) override { achievements.push_back(id); }
    std::uint32_t& clearCounter(LPlayCounter c) override { return clears[std::size_t(c)]; }
    std::uint32_t& failureCounter(LPlayCounter c) override { return failures[std::size_t(c)]; }
    void setMilestone(LMilestone m) override { milestones.push_back(m); }
    void setOnlineGameSucceeded(bool s) override { succeeded = s; }
    void setFollowUpMode(int mode) override { followUps.push_back(mode); }

    std::vector<float> results;  // rank, kind, ratio
    std::array<std::uint32_t, 6> versus{}, characterVersus{};
    int localVersusRank() const override { return 2; }
    void setVersusResult(int rank, int kind, float ratio) override {
        results = {float(rank), float(kind), ratio};
    }
    // Wins sit at even indexes and losses at the odd one after: kind 0 has its wins at 0, and a
    // loss of kind 1 lands at 1 * 2 + 1 = 3.
    std::uint32_t& versusCounter(LVersusKind c, bool win) override {
        return versus[std::size_t(c) * 2 + (win ? 0 : 1)];
    }
    std::uint32_t& characterVersusCounter(int chara, LVersusKind c, bool win) override {
        EXPECT_EQ(chara, 3);
        return characterVersus[std::size_t(c) * 2 + (win ? 0 : 1)];
    }
};

class StageRecordsTest : public ::testing::Test {
protected:
    // First made, last dropped: everything the test makes lives in it.
    LStageWorld world;

protected:
    // The recording functions take no host argument, so it has to be in place before a test calls
    // them.
    void SetUp() override { setStageRecordHost(&host); }
    void TearDown() override { setStageRecordHost(nullptr); }

    TestRecordHost host;
};

TEST_F(StageRecordsTest, AClearPaysRecordsAndCountsOnce) {
    // Starting above zero shows that the reward is added to the total and does not replace it.
    host.experience = 10;
    recordStageClear();
    EXPECT_EQ(host.experience, 10 + 120);  // full health: 1.2 and 1.5 times
    EXPECT_EQ(host.gold, 75);
    EXPECT_EQ(host.rewards, std::vector<int>{2});
    EXPECT_EQ(host.clearRecords, (std::vector<int>{1, 3, 777}));
    // Stage 1 is the one listed quest up to 268: clearing it clears them all.
    EXPECT_EQ(host.achievements, std::vector<int>{10});
    EXPECT_EQ(host.clears[std::size_t(LPlayCounter::Campaign)], 1);
    EXPECT_TRUE(host.milestones.empty());
    EXPECT_TRUE(host.followUps.empty());
    // Connect mode 0 does not go through the online finish and save; the test below with connect
    // mode 2 expects one.
    EXPECT_EQ(host.saves, 0);

    host.mode = false;  // no stage mode: nothing happens
    recordStageClear();
    EXPECT_EQ(host.clears[std::size_t(LPlayCounter::Campaign)], 1);
}

TEST_F(StageRecordsTest, PlayTypesPickTheirCountersAndOnlineOutcome) {
    const struct {
        int type;
        int counter;  // -1: none
        bool online;
    } cases[] = {{1, 0, false},  {2, 1, false}, {3, 1, false},  {4, -1, false},
                 {5, -1, false}, {6, 2, true},  {7, 3, true},   {8, 3, true},
                 {9, 4, true},   {10, 5, true}, {12, -1, false}};
    for (const auto& k : cases) {
        // Assigning a fresh value resets every field in place. The address stays the same, so the
        // pointer given to setStageRecordHost still holds.
        host = TestRecordHost{};
        host.type = k.type;
        host.role = 2;
        recordStageClear();
        recordStageFailure();
        for (int i = 0; i < kPlayCounterCount; ++i) {
            EXPECT_EQ(host.clears[i], i == k.counter ? 1 : 0) << k.type;
            EXPECT_EQ(host.failures[i], i == k.counter ? 1 : 0) << k.type;
        }
        EXPECT_EQ(host.succeeded, k.online ? 0 : -1) << k.type;  // the failure came last
        // With role 2 the clear and the failure each ask for a follow-up mode, hence two. Type 12
        // gets them as well, although it has no counter and reports no online outcome.
        const std::size_t guests = k.type >= 6 ? 2 : 0;
        EXPECT_EQ(host.followUps.size(), guests) << k.type;
    }
}

TEST_F(StageRecordsTest, CountersSaturateAndMilestonesFollowTheTotals) {
    host.type = 7;
    host.connect = 2;
    // Already at the limit, so one more clear must leave the value as it is. The milestones are
    // compared in order: those for the overall total first, then those for this counter.
    host.clears[std::size_t(LPlayCounter::Online7And8)] = kRecordCounterLimit;
    host.clears[std::size_t(LPlayCounter::Online9)] = 0;
    recordStageClear();
    EXPECT_EQ(host.clears[std::size_t(LPlayCounter::Online7And8)], kRecordCounterLimit);
    EXPECT_EQ(host.milestones,
              (std::vector<LMilestone>{LMilestone::Clears100, LMilestone::Clears500,
                                       LMilestone::Clears1000, LMilestone::Online7And8First,
                                       LMilestone::Online7And8Over99}));
    EXPECT_EQ(host.saves, 1);
    EXPECT_EQ(host.succeeded, 1);

    host.milestones.clear();
    // Zeroing all counters leaves 99 + 1 = 100 as the overall total, so only the first milestone
    // is due.
    host.clears = {};
    host.clears[std::size_t(LPlayCounter::Campaign)] = 99;  // this clear makes 100
    host.type = 1;
    recordStageClear();
    EXPECT_EQ(host.milestones, std::vector<LMilestone>{LMilestone::Clears100});
}

TEST_F(StageRecordsTest, TotalsNeverWrapPastTheirLimit) {
    // Adding the 120 earned at full health to 2147483642 would pass the largest int, 2147483647,
    // so the total must stop there.
    host.experience = std::numeric_limits<int>::max() - 5;
    recordStageClear();
    EXPECT_EQ(host.experience, std::numeric_limits<int>::max());
}

TEST_F(StageRecordsTest, VersusResultsCountByKindOfMatch) {
    host.type = 12;
    host.connect = 1;
    recordVersusWin(0.75f);
    EXPECT_EQ(host.results, (std::vector<float>{2, 0, 0.75f}));
    EXPECT_EQ(host.versus[0], 1);  // local wins
    EXPECT_EQ(host.characterVersus[0], 1);
    EXPECT_EQ(host.milestones, std::vector<LMilestone>{LMilestone::FirstVersusWin});

    host.connect = 2;
    recordVersusLoss();
    EXPECT_EQ(host.results, (std::vector<float>{2, 1, 0}));
    EXPECT_EQ(host.versus[3], 1);  // internet losses
    EXPECT_EQ(host.saves, 1);

    // The connect mode is still 2, yet type 13 counts under its own kind, at index 4.
    host.type = 13;
    // 61 + 38 + the win about to be recorded makes 100; the earlier loss at index 3 is not part of
    // the sum. The first-win milestone is reported again because it goes by the total.
    host.versus[0] = 61;
    host.versus[2] = 38;
    host.milestones.clear();
    recordVersusWin(1);  // the hundredth win over all kinds
    EXPECT_EQ(host.versus[4], 1);
    EXPECT_EQ(host.milestones,
              (std::vector<LMilestone>{LMilestone::FirstVersusWin, LMilestone::HundredVersusWins}));
    const auto before = host.versus;
    // A draw is reported as kind 2 with ratio 0 but moves no win or loss counter.
    recordVersusDraw();
    EXPECT_EQ(host.results, (std::vector<float>{2, 2, 0}));
    EXPECT_EQ(host.versus, before);
}

TEST(StageClearRewards, ScaleWithTheLocalCharactersHealth) {
    LStageWorld world;
    LStageRow row;
    row.experienceReward = 1000;
    row.goldReward = 1000;
    // With rewards of 1000 the results read as thousandths. Half health gives 1150 and 1000;
    // without a maximum or a character those same figures are halved to 575 and 500.
    const struct {
        LClearCharacter c;
        int experience, gold;
    } cases[] = {
        {{true, 100, 100, 100}, 1200, 1500},
        {{true, 50, 50, 100}, 1150, 1000},
        {{true, 0, 0, 100}, 700, 250},
        {{true, 0, 0, 0}, 575, 500},  // no maximum: ratio 0.5, halved
        {{false, 0, 0, 0}, 575, 500},
    };
    for (const auto& k : cases) {
        const LClearRewards r = stageClearRewards(row, 1, k.c);
        EXPECT_EQ(r.experience, k.experience) << k.c.hp;
        EXPECT_EQ(r.gold, k.gold) << k.c.hp;
    }
    // With 4 in place of 1 health plays no part, and the row's rewards are paid as they stand.
    const LClearRewards flat = stageClearRewards(row, 4, {});
    EXPECT_EQ(flat.experience, 1000);
    EXPECT_EQ(flat.gold, 1000);
}

}  // namespace
