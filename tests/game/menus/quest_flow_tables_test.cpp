// The quest flow's tables and sums: the equipment list's sort orders with their ties, the quest
// result's tally (items, gold, the experience count-up and the credit), the result list's
// scrolling and the level-up board's distribution with its hold acceleration.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/anime/anime_sets.h"
#include "game/menus/equip_item_list.h"
#include "game/menus/level_up_board.h"
#include "game/menus/menu_item_table.h"
#include "game/menus/quest_result_tally.h"
#include "game/menus/result_list_view.h"
#include "game/objects/chara_type_param.h"
#include "game/objects/character_stats.h"
#include "game/objects/item_table.h"
#include "game/save/progress.h"
#include "game/stage/stage_tables.h"
#include "tests/game/menus/menu_test_charas.h"

namespace {

// A table of 183 rows every character 1 may equip, with no bonuses and a price of 100, changed
// per test; installed for the test's life.
class ItemTableTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so rows_ starts zeroed. The table is installed
    // here once, before bonus() and the tests change prices, masks and bonuses in rows_. Their
    // expectations therefore rely on the installed table showing those later changes.
    void SetUp() override {
        for (LItemRow& row : rows_) {
            row.charaMask = std::uint64_t(1) << kFighter;
            row.price = 100;
        }
        setItemTable(rows_);
    }
    // Replaces the table with an empty one before the fixture, and rows_ with it, is destroyed, so
    // that no later test reads rows_ through the installed table.
    void TearDown() override { setItemTable({}); }
    void bonus(int id, int stat, int value) {
        rows_[std::size_t(id)].statChanges[std::size_t(stat)] = std::int16_t(value);
    }
    // Adds to what data_ already owns and leaves the item rows alone; an empty list changes
    // nothing.
    void own(std::initializer_list<int> ids) {
        for (int id : ids) obtainItem(data_, id);
    }

    std::array<LItemRow, kSaveItemCount> rows_{};
    LGameData data_;
};

// The length is cut to the list's own, so a list that came out too short fails the comparison
// instead of being read past its end.
std::vector<std::int32_t> head(const LEquipItemList& list, std::size_t n) {
    return {list.items.begin(),
            list.items.begin() + std::ptrdiff_t(std::min(n, list.items.size()))};
}

}  // namespace

using EquipItemList = ItemTableTest;

TEST_F(EquipItemList, NoOrderKeepsTheIdsAndIdOrderPutsObtainedFirst) {
    // Obtained in descending order on purpose: the id order below must give 14 before 20, which
    // shows that it sorts by id and not by when an item was obtained.
    own({20, 14});
    LEquipItemList none = buildEquipItemList(data_, 0, kFighter, kSortNone);
    // The entry with id 0 plus the 37 items 13 to 49. The unsorted list holds items that are not
    // obtained too.
    ASSERT_EQ(none.items.size(), 38u);
    EXPECT_EQ(head(none, 4), (std::vector<std::int32_t>{0, 13, 14, 15}));
    EXPECT_EQ(none.items.back(), 49);

    LEquipItemList byId = buildEquipItemList(data_, 0, kFighter, kSortId);
    EXPECT_EQ(head(byId, 6), (std::vector<std::int32_t>{0, 14, 20, 13, 15, 16}));
    // selectable runs parallel to items, so it is indexed by position and not by item id: position
    // 0 is the id 0 entry, 1 is item 14 and 3 is item 13.
    EXPECT_EQ(byId.selectable[0], 1);
    EXPECT_EQ(byId.selectable[1], 1);
    EXPECT_EQ(byId.selectable[3], 0) << "item 13 is not obtained";
}

TEST_F(EquipItemList, CategoriesHoldTheirRangesAndOthersAreEmpty) {
    // Each size counts the leading id 0 entry: category 0 has 37 items and a size of 38.
    const std::array<std::size_t, 5> sizes = {38, 23, 40, 25, 49};
    for (int category = 0; category < 5; ++category)
        EXPECT_EQ(buildEquipItemList(data_, category, kFighter, kSortSpeed).items.size(),
                  sizes[std::size_t(category)]);
    // A category outside 0 to 4 gives a list without even the id 0 entry, so a caller cannot count
    // on items[0] being there.
    EXPECT_TRUE(buildEquipItemList(data_, 5, kFighter, kSortId).items.empty());
    EXPECT_TRUE(buildEquipItemList(data_, -1, kFighter, kSortId).selectable.empty());
}

// A stat order: obtained before unobtained, then equippable before not, then the larger bonus;
// equal entries higher id first (a stable sort of the id order would list them lower id first).
TEST_F(EquipItemList, StatOrdersRankAvailabilityThenBonusWithTiesHigherIdFirst) {
    own({14, 20, 25, 30});
    bonus(14, kStatAttack, 5);
    bonus(20, kStatAttack, 5);
    bonus(30, kStatAttack, 9);
    // The largest bonus of all goes to the item the fighter cannot equip. Its place behind 30, 20
    // and 14 shows that being equippable outranks the bonus, and its place ahead of 40 that being
    // obtained outranks both.
    bonus(25, kStatAttack, 50);
    bonus(40, kStatAttack, 7);
    // Replaces the fighter's bit rather than adding to it, so the fighter may equip neither 25 nor
    // 41.
    rows_[25].charaMask = rows_[41].charaMask = std::uint64_t(1) << 2;

    struct Case {
        int chara;
        std::vector<std::int32_t> head;
        std::int32_t last;
    };
    const Case cases[] = {
        // 25 is obtained but not the fighter's; among the unobtained, 40 has a bonus, the others
        // tie (highest id first) and 41, not the fighter's, comes last.
        {kFighter, {0, 30, 20, 14, 25, 40, 49, 48}, 41},
        // Character 64 has no mask bit: every item ranks as not equippable.
        {64, {0, 25, 30, 20, 14, 40, 49, 48}, 13},
    };
    // For the fighter the obtained items go 30 (9), then 20 and 14 (both 5, higher id first), then
    // 25. For character 64 nothing is equippable, so the bonus decides at once: 25 (50), 30 (9),
    // 20, 14. Its last entry is 13, the lowest id among the unobtained ties, since 41 is no longer
    // set apart.
    for (const Case& c : cases) {
        LEquipItemList list = buildEquipItemList(data_, 0, c.chara, kSortAttack);
        EXPECT_EQ(head(list, c.head.size()), c.head) << "character " << c.chara;
        EXPECT_EQ(list.items.back(), c.last) << "character " << c.chara;
    }
    // Obtained items are refused as well when the character cannot equip them; the id 0 entry
    // stays selectable, so there is still something to choose.
    LEquipItemList none = buildEquipItemList(data_, 0, 64, kSortAttack);
    for (std::size_t i = 1; i < none.items.size(); ++i) EXPECT_EQ(none.selectable[i], 0);
    EXPECT_EQ(none.selectable[0], 1);
}

TEST_F(EquipItemList, EachStatOrderReadsItsOwnStat) {
    own({13, 14});
    const std::array<std::pair<int, int>, 6> orders = {{{kSortVitality, kStatVitality},
                                                        {kSortPiety, kStatPiety},
                                                        {kSortAttack, kStatAttack},
                                                        {kSortDefence, kStatDefence},
                                                        {kSortMind, kStatMind},
                                                        {kSortSpeed, kStatSpeed}}};
    // With equal bonuses 14 comes before 13, so 13 can lead only if the order reads the stat just
    // raised. Setting it back to 0 checks the tie and also clears the row, so that the next order
    // cannot pass on a bonus left from this one.
    for (auto [order, stat] : orders) {
        bonus(13, stat, 3);
        EXPECT_EQ(head(buildEquipItemList(data_, 0, kFighter, order), 3),
                  (std::vector<std::int32_t>{0, 13, 14}))
            << "order " << order;
        bonus(13, stat, 0);
        EXPECT_EQ(head(buildEquipItemList(data_, 0, kFighter, order), 3),
                  (std::vector<std::int32_t>{0, 14, 13}))
            << "order " << order << ": a tie";
    }
}

TEST(FormatStatDelta, ZeroIsDashesOthersAreSizeAndArrow) {
    EXPECT_EQ(formatStatDelta(0), u"---");
    // The number is padded on the left to three places and loses its sign; the arrow alone tells a
    // loss from a gain.
    EXPECT_EQ(formatStatDelta(-12), u" 12^^↓");
    EXPECT_EQ(formatStatDelta(5), u"  5^^↑");
}

// The panels lay the change out in the glyph set " 0123456789-.△%↑↓^" (set 56): its digits and
// arrows show pictures, and the two '^' (glyph 17) only part the number from its arrow, narrower
// than a digit and showing nothing.
TEST(FormatStatDelta, TheCaretsOnlySpaceTheNumberFromItsArrow) {
    // A glyph's number is its place in the set's string, counting the space as 0: '3' is 4, the up
    // arrow 15 and '^' 17.
    constexpr std::uint16_t kPanelGlyphs = 56, kCaret = 17, kDigitThree = 4, kUp = 15;
    for (std::uint16_t glyph : {kDigitThree, kUp}) {
        const AnimeSetFrame* shown = lookupAnimeFrame(kPanelGlyphs, glyph);
        ASSERT_NE(shown, nullptr) << glyph;
        EXPECT_NE(shown->textureId, 0) << glyph;
    }
    const AnimeSetFrame* caret = lookupAnimeFrame(kPanelGlyphs, kCaret);
    ASSERT_NE(caret, nullptr);
    EXPECT_EQ(caret->textureId, 0) << "a picture between the number and its arrow";
    EXPECT_GT(caret->width, 0);
    EXPECT_LT(caret->width, lookupAnimeFrame(kPanelGlyphs, kDigitThree)->width);
}

using QuestResultTally = ItemTableTest;

TEST_F(QuestResultTally, CountUpFromLevelOneGainsTwoLevelsAndTwoPlusTwoPoints) {
    data_.play.chosenChara = kFighter;
    data_.questOutcome.experience = 130;
    LQuestResultTally tally;
    tally.start(data_);
    ASSERT_TRUE(tally.counting());
    // steps counts the calls since the mark before; the other three are running totals after them.
    struct Mark {
        int steps;
        std::uint32_t experience;
        int level, points;
    };
    // 1 a step to 50 (2% of 50), 1 a step to 125 (2% of 75), then 2 a step (2% of 100).
    const Mark marks[] = {{49, 49, 1, 0}, {1, 50, 2, 2},  {74, 124, 2, 2},
                          {1, 125, 3, 4}, {1, 127, 3, 4}, {2, 130, 3, 4}};
    for (const Mark& m : marks) {
        for (int i = 0; i < m.steps; ++i) tally.countExperience(false);
        EXPECT_EQ(tally.experience(), m.experience);
        EXPECT_EQ(tally.level(), m.level) << "at " << m.experience;
        EXPECT_EQ(tally.statusPoints(), m.points) << "at " << m.experience;
    }
    // Reaching the total does not end the count. It takes one more call, which adds nothing and
    // reports finished, so a caller must wait for that flag or for counting() to turn false.
    EXPECT_TRUE(tally.counting());
    EXPECT_TRUE(tally.countExperience(false).finished);
    EXPECT_FALSE(tally.counting());
}

TEST_F(QuestResultTally, KeyACountsTheRestWithEveryLevelUpInOneStep) {
    data_.play.chosenChara = kFighter;
    data_.questOutcome.experience = 130;
    LQuestResultTally tally;
    tally.start(data_);
    tally.countExperience(false);
    // One experience point has been counted, so this call takes the other 129, passes both 50 and
    // 125 and reports the two level-ups together.
    const LQuestResultTally::Step step = tally.countExperience(true);
    EXPECT_EQ(step.levelUps, 2);
    EXPECT_EQ(tally.level(), 3);
    EXPECT_EQ(tally.statusPoints(), 4);
    EXPECT_EQ(tally.experienceToGain(), 0u);
}

TEST_F(QuestResultTally, OwnedItemsBecomeHalfTheirPriceNewOnesAreObtained) {
    data_.play.chosenChara = kFighter;
    // Odd prices show the rounding: half of 301 is 150, and half of 1 is 0.
    rows_[30].price = 301;
    rows_[31].price = 1;
    own({30, 31});
    data_.questOutcome.foundItems = {30, 40, 40, 31};
    data_.questOutcome.rewardItems = {30, 41};
    LQuestResultTally tally;
    tally.start(data_);
    // Found items are taken in order, and a new one is owned from then on. The first 40 is
    // obtained and gives no gold; the second is already owned and gives half of 100. An entry
    // turned into gold has item id 0, even when the gold is 0, as for item 31.
    const std::vector<std::pair<int, int>> found = {{0, 150}, {40, 0}, {0, 50}, {0, 0}};
    ASSERT_EQ(tally.foundEntries().size(), found.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(tally.foundEntries()[i].itemId, found[i].first) << i;
        EXPECT_EQ(tally.foundEntries()[i].gold, found[i].second) << i;
    }
    EXPECT_EQ(tally.foundGold(), 200);
    EXPECT_EQ(tally.rewardGold(), 150);
    EXPECT_TRUE(isItemObtained(data_, 41));
    // start() takes the found items out of the save, so the tally's own entries are what is left
    // to show them from.
    EXPECT_TRUE(data_.questOutcome.foundItems.empty());
    EXPECT_FALSE(tally.counting()) << "no experience: the rewards page accepts A at once";
}

// Points, new or left from before, lead to the level-up screen; the gold sum stops at the cap.
TEST_F(QuestResultTally, CreditWritesTheRecordAndSaysWhetherPointsWait) {
    struct Case {
        std::uint32_t experience;
        std::uint16_t oldPoints;
        std::int32_t gold;
        bool levelUpScreen;
        std::int32_t goldAfter;
    };
    // Item 30 is owned and found again, so it adds 140 / 2 = 70, and the outcome itself adds 50.
    // 130 experience brings level-ups and their points; 10 stays short of the 50 for level 2, so
    // there the 3 old points decide. In the last case 120 would pass the cap by 115, and the sum
    // stops at it.
    const Case cases[] = {
        {130, 0, 1000, true, 1000 + 70 + 50},
        {10, 0, 1000, false, 1120},
        {10, 3, 1000, true, 1120},
        {0, 0, kAmountCap - 5, false, kAmountCap},
    };
    for (const Case& c : cases) {
        LGameData data;
        data.play.chosenChara = kFighter;
        data.record.gold = c.gold;
        getSaveCharaRecord(data.record, kFighter)->statPoints = c.oldPoints;
        own({});
        // Obtained in this case's own save, because own() fills the fixture's data_, which the
        // tally here does not read.
        obtainItem(data, 30);
        rows_[30].price = 140;
        data.questOutcome = {c.experience, 50, {30}, {}};
        data.play.clearTime = 900;
        LQuestResultTally tally;
        tally.start(data);
        tally.countExperience(true);
        EXPECT_EQ(tally.credit(data), c.levelUpScreen) << c.experience << " " << c.oldPoints;
        EXPECT_EQ(data.record.gold, c.goldAfter);
        EXPECT_EQ(getSaveCharaRecord(data.record, kFighter)->experience,
                  std::int32_t(c.experience));
        // Once credited, the outcome's experience and the clear time are back at 0, so a tally
        // started again from this save would find no experience to add.
        EXPECT_EQ(data.questOutcome.experience, 0u);
        EXPECT_EQ(data.play.clearTime, 0);
    }
}

TEST_F(QuestResultTally, TopLevelKeepsGainingExperienceUpToTheCap) {
    data_.play.chosenChara = kFighter;
    SaveCharaRecord& chara = *getSaveCharaRecord(data_.record, kFighter);
    chara.level = 99;
    // Only 10 are left below the cap, so a single ordinary step of the 500 is enough to reach it,
    // and the rest is not added.
    chara.experience = kAmountCap - 10;
    data_.questOutcome.experience = 500;
    LQuestResultTally tally;
    tally.start(data_);
    EXPECT_EQ(tally.countExperience(false).levelUps, 0);
    EXPECT_EQ(tally.experience(), std::uint32_t(kAmountCap));
    EXPECT_EQ(tally.level(), 99);
}

// Every item a quest of the stage table hands out is worth gold when it is found again while
// owned: with the menus' own item table no result row reads "0G".
TEST(QuestRewards, EveryRewardFoundAgainIsWorthGold) {
    installMenuItemTable();
    int rewards = 0;
    for (int n = 0; n < kStageRowCount; ++n) {
        const LStageRow* row = stageRow(n);
        if (!row) continue;
        for (const std::uint16_t item : row->rewardItems) {
            // 0 marks an empty reward slot, not an item.
            if (item == 0) continue;
            ++rewards;
            // A new save for each reward, so the item is owned through obtainItem() alone and its
            // one entry must be gold. As half the price is rounded down, a price below 2 would
            // fail here.
            LGameData data;
            data.play.chosenChara = kFighter;
            obtainItem(data, item);
            data.questOutcome.foundItems = {item};
            LQuestResultTally tally;
            tally.start(data);
            ASSERT_EQ(tally.foundEntries().size(), 1u);
            EXPECT_GT(tally.foundEntries()[0].gold, 0) << "quest " << n << ", item " << item;
            EXPECT_EQ(tally.foundGold(), tally.foundEntries()[0].gold);
        }
    }
    // Without this the test would pass on a stage table that hands out nothing.
    EXPECT_GT(rewards, 0);
    // A plain TEST has no TearDown, so the tables are emptied by hand for the tests that follow.
    setItemTable({});
    setItemStatsTable({});
}

TEST(ResultListView, TwelveEntriesScrollToTopSeven) {
    LResultListView view;
    view.reset(12);
    // Five entries show at a time, so the last top is 12 - 5 = 7.
    EXPECT_EQ(view.maxTop(), 7);
    // reset() asks for a redraw, and takeRedraw() clears the request as it reports it, so it must
    // be called once per drawing.
    EXPECT_TRUE(view.takeRedraw());
    EXPECT_FALSE(view.takeRedraw());
    EXPECT_TRUE(view.scroll(KEY_RIGHT));
    EXPECT_EQ(view.top(), 5);
    // Left and right move by a page of 5: 0 to 5, then 10 is cut to 7. Left from 7 gives 2 below,
    // not 5, because pages are counted from the present top.
    EXPECT_TRUE(view.scroll(KEY_RIGHT));
    EXPECT_EQ(view.top(), 7);
    EXPECT_TRUE(view.takeRedraw());
    EXPECT_TRUE(view.scroll(KEY_DOWN)) << "the sound plays at the end too";
    EXPECT_EQ(view.top(), 7);
    EXPECT_FALSE(view.downArrow());
    EXPECT_TRUE(view.upArrow());
    EXPECT_TRUE(view.scroll(KEY_LEFT));
    EXPECT_EQ(view.top(), 2);
    EXPECT_TRUE(view.scroll(KEY_UP));
    EXPECT_TRUE(view.scroll(KEY_UP));
    // The third press finds the top already at 0 and still returns true, as at the lower end.
    EXPECT_TRUE(view.scroll(KEY_UP));
    EXPECT_EQ(view.top(), 0);
}

TEST(ResultListView, FiveEntriesDoNotScroll) {
    LResultListView view;
    view.reset(5);
    EXPECT_FALSE(view.scrollable());
    // A list that fits refuses the keys outright, unlike a longer list at its end, so no sound
    // plays.
    EXPECT_FALSE(view.scroll(KEY_DOWN | KEY_RIGHT));
    EXPECT_FALSE(view.upArrow());
    EXPECT_FALSE(view.downArrow());
}

TEST(LevelUpBoard, StepsPerRepeatGrowWithTheHold) {
    // Past 60 the pairs fit hold / 20 - 1 in whole numbers: 61 gives 2, 80 gives 3, 179 gives 7.
    // 60 itself still gives 1, and from 180 on the count stays at 8.
    const std::array<std::pair<int, int>, 9> table = {
        {{1, 1}, {60, 1}, {61, 2}, {79, 2}, {80, 3}, {100, 4}, {179, 7}, {180, 8}, {400, 8}}};
    for (auto [hold, steps] : table) EXPECT_EQ(levelUpStepCount(hold), steps) << hold;
}

class LevelUpBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_.play.chosenChara = kFighter;
        chara().statPoints = 2000;
        // The board takes its values and points from the record at start(), so a test that changes
        // chara() afterwards has to call start() again.
        board_.start(data_);
    }
    SaveCharaRecord& chara() { return *getSaveCharaRecord(data_.record, kFighter); }
    // The three input fields are the fresh press, the keys held and the repeat. Here the key is
    // held and repeats without a fresh press; the sound returned is that of the last step.
    int hold(KeyBits key, int steps) {
        int sound = 0;
        for (int i = 0; i < steps; ++i) sound = board_.handleRowInput({0, key, key});
        return sound;
    }
    LGameData data_;
    LLevelUpBoard board_;
};

// Held right with a repeat every step: 1 a step up to a hold of 60, then more, up to 8 at 180.
TEST_F(LevelUpBoardTest, HoldingRightAcceleratesFromOneToEightPerRepeat) {
    chara().stats[kStatVitality] = -600;  // room below the cap for the whole hold
    board_.start(data_);
    const int start = board_.row(0).value;
    hold(KEY_RIGHT, 59);  // hold times 2..60
    EXPECT_EQ(board_.row(0).value - start, 59);
    hold(KEY_RIGHT, 1);  // 61
    // At a hold of 61 one repeat adds 2, so 59 becomes 61.
    EXPECT_EQ(board_.row(0).value - start, 61);
    hold(KEY_RIGHT, 119);  // 62..180
    EXPECT_EQ(board_.holdTime(), 180);
    const int before = board_.row(0).value;
    hold(KEY_RIGHT, 1);
    EXPECT_EQ(board_.row(0).value - before, 8);
    board_.handleRowInput({});
    EXPECT_EQ(board_.holdTime(), 1) << "released";
    board_.handleRowInput({0, KEY_RIGHT, KEY_RIGHT});
    // 8 from the step before the release and 1 from this one: the hold has started over at 1 and
    // is far below the faster range.
    EXPECT_EQ(board_.row(0).value - before, 9);
}

TEST_F(LevelUpBoardTest, RefusalsPlayTheErrorSound) {
    chara().statPoints = 3;
    board_.start(data_);
    EXPECT_EQ(board_.handleRowInput({KEY_LEFT, KEY_LEFT, KEY_LEFT}), 4) << "at the opening value";
    // The first three repeats spend the 3 points one at a time, and the remaining ones are
    // refused, yet the hold goes on growing from 1 to 180.
    hold(KEY_RIGHT, 179);  // the hold reaches 180 while the points run out
    EXPECT_EQ(board_.points(), 0);
    EXPECT_EQ(board_.row(0).value, board_.row(0).startValue + 3);
    EXPECT_EQ(board_.handleRowInput({0, KEY_RIGHT, KEY_RIGHT}), 4);
    // Still held: 8 steps take back the 3 points, and the last steps are refused.
    EXPECT_EQ(board_.handleRowInput({0, KEY_LEFT, KEY_LEFT}), 4);
    EXPECT_EQ(board_.points(), 3);
    board_.handleRowInput({});
    // After the release one repeat is one step again: it spends one of the 3 points and plays the
    // sound of an accepted change, 1, not 4.
    EXPECT_EQ(board_.handleRowInput({0, KEY_RIGHT, KEY_RIGHT}), 1);
    EXPECT_EQ(board_.points(), 2);
}

TEST_F(LevelUpBoardTest, CapStopsAStatAndWriteBackAddsTheSpentPoints) {
    // The board shows the record's stat plus the character type's weight, so this opens piety at
    // one below the cap: one step fits and the next is refused.
    chara().stats[kStatPiety] =
        std::int16_t(kLevelUpStatCap - charaTypeParam(kFighter).weights[kStatPiety] - 1);
    board_.start(data_);
    board_.handleRowInput({KEY_DOWN, KEY_DOWN, 0});
    EXPECT_EQ(board_.cursor(), 1);
    EXPECT_EQ(board_.handleRowInput({KEY_RIGHT, KEY_RIGHT, KEY_RIGHT}), 1);
    EXPECT_EQ(board_.handleRowInput({0, KEY_RIGHT, KEY_RIGHT}), 4) << "at the cap";
    board_.handleRowInput({KEY_UP, KEY_UP, 0});
    board_.handleRowInput({KEY_RIGHT, KEY_RIGHT, KEY_RIGHT});
    // Read before writeBack(), because the record keeps its old value while the board is being
    // changed.
    const std::int16_t vitality = chara().stats[kStatVitality];
    board_.writeBack(data_);
    // Two points are spent, one on piety and one on vitality; the step refused at the cap cost
    // nothing.
    EXPECT_EQ(chara().statPoints, 1998);
    EXPECT_EQ(chara().stats[kStatPiety],
              kLevelUpStatCap - charaTypeParam(kFighter).weights[kStatPiety]);
    EXPECT_EQ(chara().stats[kStatVitality], vitality + 1);
}

TEST_F(LevelUpBoardTest, UpWrapsOnAFreshPressOnly) {
    board_.handleRowInput({0, KEY_UP, KEY_UP});
    EXPECT_EQ(board_.cursor(), 0) << "a held repeat stops at the top";
    board_.handleRowInput({KEY_UP, KEY_UP, KEY_UP});
    // The board has six rows, 0 to 5, so up from the first lands on the last.
    EXPECT_EQ(board_.cursor(), 5);
}
