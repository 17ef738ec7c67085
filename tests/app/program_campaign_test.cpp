// The whole sample campaign as a new player plays it in the shipped program: from an empty data
// folder each campaign quest in turn, in the order the campaign opens them, with the hero its row
// names, chosen on his row of the campaign's character select. On the way, what the first clears
// open: the heroine's clear of the first quest unlocks the second hero, whose clear of his own
// first quest earns the medal that opens the shop (S on his equipment screen goes there), where he
// buys what his gold pays for, and the equipment screen lists it; the first clear's medal lists
// every fighter in Bonus Quests, where a fighter of the first clear's unlocks is chosen and clears
// the first quest; then the campaign goes on from the title with its third quest. The two roads
// are suites of their own, which run beside each other from a new player's first two clears: the
// campaign's on to its last quest, the first clears' through the shop and the bonus quest back to
// the campaign's third. Keys go in as a
// player's; the pictures say where the fighters stand, each told by the colours samplegen draws it
// in; the program's report of its steps, modes and stages says which screen shows and bounds every
// wait, and the fights and the lists' exact key counts are played in lockstep through the
// program's step gate, so the road takes as many of the game's steps on a slow machine as on a
// fast one. The program draws only the frames the road looks at.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/events/event_sample_sequences.h"
#include "game/menus/equip_item_list.h"
#include "game/menus/menu_item_table.h"
#include "game/save/save_record.h"
#include "game/save/save_record_codec.h"
#include "game/stage/stage_tables.h"
#include "support/program_driver.h"
#include "support/program_fight.h"
#include "support/program_road.h"
#include "support/sample_cast_colours.h"

namespace program_campaign_test {
using namespace std::chrono_literals;
using Rgb = ProgramPicture::Rgb;

// The game modes the program reports.
enum Mode : int {
    kTitle = 7,
    kStage = 8,
    kQuests = 9,
    kCharacters = 10,
    kResult = 11,
    kLevelUp = 12,
    kEquip = 13,
    kShop = 14,
};

// The road's first quests and fighters: the first two campaign quests with their heroes, the
// first bonus quest's stage, and the fighter of the first clear's unlocks chosen for it.
constexpr int kCampaignFirst = 193, kCampaignSecond = 200, kBonusFirst = 1;
constexpr int kHeroine = 1, kSecondHero = 2, kBonusFighter = 5;
constexpr int kShopMedal = 7, kEveryFighterMedal = 4;

// The bonus fighter's palette colours as samplegen describes them (skin, clothes, trim), before
// the files' 4-bit channels.
const std::vector<Rgb> kBonusFighterColours = {
    {232, 196, 160}, {232, 150, 40}, {176, 100, 24}, {150, 40, 32}, {120, 82, 44}};

// The title's menu rows (the centre of their cursor arrows): Single Play on the first page;
// Campaign, Free Play and Bonus Quests on the Single Play page. Single Play's is read 6 below its
// arrows' centre (408): on the Single Play page that frame's top border lies at 402 to 407, which
// the arrows' band of 12 lines would take for them.
constexpr int kSinglePlayRow = 414, kCampaignRow = 438, kFreePlayRow = 486, kBonusRow = 534;

// The list cursor's ball beside the character screens' rows: the mean height of its pixels, -1
// when it is not shown.
constexpr Rgb kCursorBlue{80, 140, 240};
int cursorHeight(const ProgramPicture& p) {
    if (p.width < 135 || p.height < 720) return -1;
    long sum = 0, count = 0;
    for (int y = 100; y < 720; ++y)
        for (int x = 0; x < 135; ++x)
            if (near(p.at(x, y), kCursorBlue, 60)) sum += y, ++count;
    return count > 300 ? int(sum / count) : -1;
}

class ProgramCampaign : public ProgramRoad {
protected:
    // On the title: to the Single Play page's row and into it, until the next mode shows.
    bool chooseOnTitle(int row, int next) {
        return within(6000, [&] {
            if (mode() == next) return true;
            if (mode() != kTitle) return false;
            const ProgramPicture p = look();
            const char* key = titleCursorOn(p, row)              ? "Return"
                              : titleCursorOn(p, kSinglePlayRow) ? "Return"
                              : titleCursorOn(p, kBonusRow)      ? "Up"
                              : titleCursorOn(p, kCampaignRow) || titleCursorOn(p, kFreePlayRow)
                                  ? (row > kFreePlayRow ? "Down" : "Up")
                                  : nullptr;
            if (key) program_.tapKey(key);
            pass(40);
            return mode() == next;
        });
    }
    // Back to the title from a menu screen, Escape by Escape.
    bool backToTitle() { return tapUntilMode("Escape", kTitle, 8, 240); }

    // Plays the quest in lockstep until its result shows (ProgramFight), within `steps` of the
    // game's steps and at most `starts` starts; a lost fight that leads back to the quest select
    // goes in again from there.
    bool fightToTheResult(const std::vector<Rgb>& fighter, long steps, int starts) {
        if (!program_.watchWindow(true)) return false;
        ProgramFight fight(program_, fighter, sampleFoeColoursOnScreen());
        fight.won = [this](const ProgramPicture&) { return mode() == kResult; };
        fight.lost = [this](const ProgramPicture&) { return mode() == kQuests; };
        fight.goInAgain = [this] { return tapUntilMode("Return", kStage, 6); };
        const bool won = fight.toTheResult(steps, starts);
        seen_ = fight.seen();
        return program_.watchWindow(false) && won;
    }
    // From the result's first page through the level-up (its points spent with Right held)
    // to the screen after it.
    bool throughTheResult() {
        if (!tapUntilMode("Return", kLevelUp, 12, 90)) return false;
        pass(60);
        if (!program_.pressKey("Right")) return false;
        pass(120);
        if (!program_.releaseKey("Right")) return false;
        return within(1200, [&] {
            if (mode() != kLevelUp) return true;
            program_.tapKey("Return");
            pass(60);
            return mode() != kLevelUp;
        });
    }
    // From the stage's start (the guide's question answered by Return) through the fight and
    // the result; the stage must be the expected one.
    // The fighter's colours are those on the screen.
    void clearQuest(int expectedStage, const std::vector<Rgb>& fighter) {
        ASSERT_TRUE(within(3000, [&] { return mode() == kStage; })) << "no stage";
        ASSERT_EQ(stage(), expectedStage);
        // Two starts, each given the quest's time limit and a minute for its messages and show.
        const long steps = 2 * (long(stageRow(expectedStage)->timeLimit) + 60) * 60;
        ASSERT_TRUE(fightToTheResult(fighter, steps, 2))
            << "no result of stage " << expectedStage << ": a foe still stands; last seen " << seen_
            << keepPicture("fight");
        ASSERT_TRUE(throughTheResult()) << "no level-up after stage " << expectedStage;
    }
    // From the screens after a result back to the campaign's character select: Escape leaves the
    // quest select and the equipment; a notice over the equipment (a shop's opening) that Escape
    // leaves standing is closed with Return.
    bool toTheCharacters() {
        return within(6000, [&] {
            if (mode() == kCharacters) return true;
            if (mode() == kEquip || mode() == kQuests) {
                const int from = mode();
                program_.tapKey("Escape");
                pass(90);
                if (mode() == from && from == kEquip) {
                    program_.tapKey("Return");
                    pass(90);
                }
            } else {
                pass(30);
            }
            return mode() == kCharacters;
        });
    }
    // On the campaign's character select: the hero on the row of his id, his equipment as it is
    // and the quest the cursor offers, which must be the campaign's next; he clears it.
    void playCampaignQuest(int quest, int hero) {
        ASSERT_TRUE(settledIn(kCharacters)) << keepPicture("the heroes");
        ASSERT_TRUE(toFirstRow()) << keepPicture("the heroes' first row");
        for (int r = 1; r < hero; ++r) ASSERT_TRUE(tapAndPass("Down"));
        ASSERT_TRUE(tapUntilMode("Return", kEquip, 4)) << keepPicture("the hero chosen");
        ASSERT_TRUE(settledIn(kEquip));
        ASSERT_TRUE(tapUntilMode("Return", kQuests, 4)) << keepPicture("the hero's equipment");
        ASSERT_TRUE(settledIn(kQuests));
        ASSERT_TRUE(tapUntilMode("Return", kStage, 4)) << keepPicture("the hero's quests");
        ASSERT_NO_FATAL_FAILURE(clearQuest(quest, sampleHeroColoursOnScreen(hero)))
            << "campaign quest " << quest << " with hero " << hero;
        EXPECT_TRUE(saved().questsCleared.test(quest)) << quest;
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::steady_clock::now() - started_);
        std::printf("campaign quest %d cleared by hero %d at the program's step %ld, %lld s in\n",
                    quest, hero, step(), static_cast<long long>(seconds.count()));
        std::fflush(stdout);
    }
    // From a new save to the second hero's equipment after his first clear: the boot logo and the
    // opening movie skipped, the heroine's clear of the campaign's first quest and what it
    // unlocks, then the second hero, on the next row now, clears the next quest and earns the
    // shop's medal. `secondClear` is the save after it.
    void clearTheFirstTwoQuests(SaveRecord& secondClear) {
        ASSERT_TRUE(program_.start()) << program_.error();
        ASSERT_TRUE(program_.waitForWindow(60s)) << program_.error();
        ASSERT_TRUE(program_.watchWindow(false)) << program_.error();
        // The boot logo and the opening movie give way to Escape.
        ASSERT_TRUE(tapUntilMode("Escape", kTitle, 60, 60)) << keepPicture("title");

        // Campaign: the heroine, the only hero offered, her equipment as it is, the one quest
        // listed for her.
        ASSERT_TRUE(chooseOnTitle(kCampaignRow, kCharacters)) << keepPicture("campaign");
        ASSERT_EQ(stageRow(kCampaignFirst)->hero, kHeroine);
        ASSERT_NO_FATAL_FAILURE(playCampaignQuest(kCampaignFirst, kHeroine));
        {
            const SaveRecord record = saved();
            EXPECT_TRUE(record.charasUnlocked.test(kSecondHero));
            EXPECT_TRUE(record.charasUnlocked.test(kBonusFighter));
            EXPECT_TRUE(record.medals.test(kEveryFighterMedal));
        }

        // The campaign goes on at her equipment; back to the character select, where the second
        // hero, on the next row, is offered now for the next quest.
        ASSERT_TRUE(settledIn(kEquip)) << keepPicture("heroine's equipment after the clear");
        ASSERT_TRUE(tapUntilMode("Escape", kCharacters, 4)) << keepPicture("back to the heroes");
        const int second = stageRow(kCampaignFirst)->unlockQuest;
        ASSERT_EQ(second, kCampaignSecond);
        ASSERT_EQ(stageRow(second)->hero, kSecondHero);
        ASSERT_NO_FATAL_FAILURE(playCampaignQuest(second, kSecondHero));
        secondClear = saved();
        ASSERT_TRUE(secondClear.medals.test(kShopMedal));
        ASSERT_TRUE(settledIn(kEquip)) << keepPicture("second hero's equipment after the clear");
    }
    // Taps the key and lets the program take the steps.
    bool tapAndPass(const char* key, long steps = 30) {
        if (!program_.tapKey(key)) return false;
        pass(steps);
        return true;
    }
    // On a character screen's list: the cursor to its first row (Up until it stops rising; a
    // cursor that wraps to the bottom comes back down one).
    bool toFirstRow() {
        int at = cursorHeight(look());
        for (int i = 0; i < 8 && at >= 0; ++i) {
            if (!tapAndPass("Up")) return false;
            const int now = cursorHeight(look());
            if (now > at + 10) return tapAndPass("Down");
            if (now >= at - 10) return true;
            at = now;
        }
        return false;
    }
    // Lockstep play for exact key counts in a list: the program steps only through
    // holdKeyForFrames and stepFrames within `play`, and runs freely again after it.
    bool inLockstep(const std::function<void()>& play) {
        lockstepFailed_ = !program_.watchWindow(true) || program_.stepFrames(1) < 0;
        if (!lockstepFailed_) play();
        return program_.runFreely() && program_.watchWindow(false) && !lockstepFailed_;
    }
    // Within inLockstep: the key held for three frames, then ten frames for what it opens.
    void tapFrames(const char* key) {
        lockstepFailed_ =
            lockstepFailed_ || program_.holdKeyForFrames(key, 3) < 0 || program_.stepFrames(10) < 0;
    }
    // In the shop, settled: the first row the gold pays for is bought (Return, then Return for
    // "Yes"), as a whole frame shows them, and the gold shown at the top left changes; back at the
    // equipment and on to the title, which saves what the shop changed: the item, which `bought`
    // names, and its price paid. A purchase the gold does not show (a key lost to a dialog's
    // opening, a row misread) is tried again: Return answers a question left open or closes a
    // notice, and the rows are read again from a frame drawn after it.
    void buyInTheShop(const SaveRecord& before, int& bought) {
        ProgramPicture first, last;
        int row = -1, at = 0, tries = 0;
        bool paid = false;
        ASSERT_TRUE(inLockstep([&] {
            first = last = program_.picture();
            for (; tries < 3 && !paid && !lockstepFailed_; ++tries) {
                if (tries > 0) {
                    tapFrames("Return");
                    lockstepFailed_ = lockstepFailed_ || program_.stepFrames(30) < 0;
                    last = program_.picture();
                    if ((paid = goldChanged(first, last))) break;
                }
                if ((row = affordableShopRow(last)) < 0) break;
                for (; at < row; ++at) tapFrames("Down");
                for (; at > row; --at) tapFrames("Up");
                tapFrames("Return");  // "Purrrchase ...?"
                tapFrames("Return");  // "Yes"
                lockstepFailed_ = lockstepFailed_ || program_.stepFrames(10) < 0;
                last = program_.picture();
                paid = goldChanged(first, last);
            }
        })) << program_.error();
        ASSERT_TRUE(paid) << "no purchase shown after " << tries << " tries, last on row " << row
                          << " with " << before.gold << " gold" << keep(first, "the shop's rows")
                          << keep(last, "the shop after buying");
        ASSERT_TRUE(tapUntilMode("Escape", kEquip, 4)) << keepPicture("out of the shop");
        ASSERT_TRUE(settledIn(kEquip));
        ASSERT_TRUE(backToTitle()) << keepPicture("back to the title");
        pass(120);
        const SaveRecord after = saved();
        bought = newItem(before, after);
        ASSERT_GT(bought, 0) << "no purchase saved; gold " << before.gold << " then " << after.gold;
        EXPECT_EQ(after.gold, before.gold - menuItemRows()[std::size_t(bought)].price);
    }
    // From the title into the heroine's equipment screen by the Campaign, its cursor on the
    // exit row; the item of the given category then shows on its list's row (the default order
    // lists the category's ids in turn after the unequip entry) with its effect described below,
    // where an item not obtained shows no words (the nearest row above that holds none).
    void seeInTheEquipmentList(int item) {
        ASSERT_TRUE(chooseOnTitle(kCampaignRow, kCharacters)) << keepPicture("campaign again");
        ASSERT_TRUE(settledIn(kCharacters));
        ASSERT_TRUE(toFirstRow()) << keepPicture("the heroes' first row");
        ASSERT_TRUE(tapUntilMode("Return", kEquip, 4)) << keepPicture("heroine again");
        ASSERT_TRUE(settledIn(kEquip));
        const SaveRecord record = saved();
        int category = 0;
        while (category < 5 && equipCategoryRange(category).last < item) ++category;
        const LItemIdRange range = equipCategoryRange(category);
        ASSERT_GE(item, range.first);
        const SaveCharaRecord* heroine = getSaveCharaRecord(record, kHeroine);
        ASSERT_NE(heroine, nullptr);
        const int worn = heroine->equipment[std::size_t(category)];
        const int start = worn >= range.first && worn <= range.last ? worn - range.first + 1 : 0;
        const int target = item - range.first + 1;
        int plain = target - 1;  // a row without words: the unequip entry or an item not obtained
        while (plain > 0 && record.itemsObtained.test(range.first + plain - 1)) --plain;
        ProgramPicture without, with;
        ASSERT_TRUE(inLockstep([&] {
            for (int i = category; i < 5; ++i) tapFrames("Up");  // from the exit row
            tapFrames("Return");
            for (int r = start; r > plain; --r) tapFrames("Up");
            for (int r = start; r < plain; ++r) tapFrames("Down");
            without = program_.picture();
            for (int r = plain; r < target; ++r) tapFrames("Down");
            with = program_.picture();
            tapFrames("Escape");
        })) << program_.error();
        EXPECT_LT(descriptionInk(without), kDescriptionInk)
            << "no words for a row not obtained" << keep(without, "row not obtained");
        EXPECT_GT(descriptionInk(with), kDescriptionInk)
            << "item " << item << " described on its row" << keep(with, "bought item's row");
    }
    // White words in the description window below the list: the count of their pixels.
    static int descriptionInk(const ProgramPicture& p) {
        return countNear(p, 110, 1220, 580, 690, {255, 255, 255}, 24);
    }
    static constexpr int kDescriptionInk = 150;
    // The shop's lineup rows, white when the gold pays for them and grey when it does not: the
    // first white one, or -1. Only the words are looked at, right of each row's item picture,
    // which is drawn alike in both (a sword's blade is nearly white), and only the middle of
    // each row (48 pixels high from y 120 in the 1280 x 720 window), so that the words of the
    // row below never count for a grey row above it.
    static int affordableShopRow(const ProgramPicture& p) {
        for (int row = 0; row < 8; ++row) {
            const int middle = 137 + row * 48;
            if (countNear(p, 170, 840, middle - 16, middle + 16, {255, 255, 255}, 24) > 200)
                return row;
        }
        return -1;
    }
    // The shop's gold figure at the top left differs between the pictures.
    static bool goldChanged(const ProgramPicture& a, const ProgramPicture& b) {
        if (a.width < 420 || a.height < 80 || b.width != a.width || b.height != a.height)
            return false;
        int changed = 0;
        for (int y = 20; y < 80; ++y)
            for (int x = 130; x < 420; ++x) changed += near(a.at(x, y), b.at(x, y), 8) ? 0 : 1;
        return changed > 40;
    }
    // The first item obtained in after and not in before, or 0.
    static int newItem(const SaveRecord& before, const SaveRecord& after) {
        for (int id = 1; id < kSaveItemCount; ++id)
            if (after.itemsObtained.test(id) && !before.itemsObtained.test(id)) return id;
        return 0;
    }
    // Keeps a picture beside the test's files for the report of a failed check.
    static std::string keep(const ProgramPicture& picture, const char* name) {
        const auto file = ProgramDriver::testFolder() / (std::string(name) + ".ppm");
        ProgramDriver::writePicture(picture, file);
        return " (picture in " + file.string() + ")";
    }
    SaveRecord saved() {
        SaveRecord record;
        const auto file = ProgramDriver::testFolder() / "data/ambrelle/cloud/vosk00/data.sav";
        EXPECT_TRUE(readProgramSave(file, record)) << file;
        return record;
    }
    // Keeps the picture beside the test's files for the report of a failed step.
    std::string keepPicture(const char* name) {
        return " (mode " + std::to_string(mode()) + ")" + keep(look(), name);
    }
    // The window as the program draws it now. The road looks at the window only now and then:
    // otherwise the program draws no frame (most of its cost on a menu), so it is told to draw
    // for a few steps before each look.
    ProgramPicture look() {
        program_.watchWindow(true);
        pass(2);
        ProgramPicture picture = program_.picture();
        program_.watchWindow(false);
        return picture;
    }

    const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::string seen_;  // what the fight saw last, for the report of a failed one
    bool lockstepFailed_ = false;
};

// The road of the first clears' unlocks, a suite of its own so that it runs beside the campaign's.
class ProgramCampaignFirstClears : public ProgramCampaign {};

// The whole campaign from a new save, each quest in the order the campaign opens them with the
// hero its row names, chosen on his row.
TEST_F(ProgramCampaign, ANewPlayerClearsEveryCampaignQuestWithTheHeroItsRowNames) {
    SaveRecord secondClear;
    ASSERT_NO_FATAL_FAILURE(clearTheFirstTwoQuests(secondClear));
    // From his equipment, where the shop's opening is announced, back to the character select;
    // then each quest's next in turn to the last.
    ASSERT_TRUE(toTheCharacters()) << keepPicture("after the second quest");
    int quests = 2;
    for (int quest = stageRow(kCampaignSecond)->unlockQuest; quest != 0;
         quest = stageRow(quest)->unlockQuest) {
        ASSERT_NO_FATAL_FAILURE(playCampaignQuest(quest, stageRow(quest)->hero));
        ++quests;
        ASSERT_TRUE(toTheCharacters()) << keepPicture("after the quest");
    }
    EXPECT_EQ(quests, kSampleCampaignCount);
    EXPECT_EQ(program_.stop(), 0) << program_.error();
}

// From a new save the first two clears' unlocks: the second hero, the shop and the bonus
// fighters, and the first bonus quest; then the campaign goes on from the title with its third
// quest.
TEST_F(ProgramCampaignFirstClears, TheyOpenTheShopAndTheBonusQuestsAndTheCampaignGoesOn) {
    SaveRecord secondClear;
    ASSERT_NO_FATAL_FAILURE(clearTheFirstTwoQuests(secondClear));

    // Back at his equipment the shop's opening is announced (Return closes the notice); S goes
    // to the shop, where he buys the first row he can afford (its text white, not grey), and
    // Escape comes back.
    ASSERT_TRUE(tapAndPass("Return", 90));
    ASSERT_EQ(mode(), kEquip) << keepPicture("the shop's notice");
    ASSERT_TRUE(tapUntilMode("s", kShop, 4)) << keepPicture("to the shop");
    ASSERT_TRUE(settledIn(kShop));
    int bought = 0;
    ASSERT_NO_FATAL_FAILURE(buyInTheShop(secondClear, bought));
    ASSERT_NO_FATAL_FAILURE(seeInTheEquipmentList(bought));
    ASSERT_TRUE(backToTitle()) << keepPicture("back to the title from the equipment");

    // Bonus Quests: the first quest (the list's first row) with a fighter of the first clear's
    // unlocks, on the row of its id, who clears it and earns its reward.
    const SaveRecord afterShop = saved();
    ASSERT_TRUE(chooseOnTitle(kBonusRow, kQuests)) << keepPicture("bonus quests");
    ASSERT_TRUE(settledIn(kQuests));
    ASSERT_TRUE(tapUntilMode("Return", kCharacters, 4)) << keepPicture("bonus quest");
    ASSERT_TRUE(settledIn(kCharacters));
    ASSERT_TRUE(toFirstRow()) << keepPicture("the fighters' first row");
    for (int r = 1; r < kBonusFighter; ++r) ASSERT_TRUE(tapAndPass("Down"));
    ASSERT_TRUE(tapUntilMode("Return", kEquip, 4)) << keepPicture("bonus fighter");
    ASSERT_TRUE(settledIn(kEquip));
    ASSERT_TRUE(tapUntilMode("Return", kStage, 4)) << keepPicture("bonus fighter's equipment");
    ASSERT_NO_FATAL_FAILURE(clearQuest(kBonusFirst, fighterColoursOnScreen(kBonusFighterColours)));
    const SaveRecord bonusClear = saved();
    EXPECT_TRUE(bonusClear.questsCleared.test(kBonusFirst));
    EXPECT_GT(bonusClear.gold, afterShop.gold) << "the quest's gold";
    const SaveCharaRecord* fighter = getSaveCharaRecord(bonusClear, kBonusFighter);
    ASSERT_NE(fighter, nullptr);
    EXPECT_GT(fighter->experience, 0);

    // The campaign from the title again: its third quest, with the hero its row names.
    ASSERT_TRUE(backToTitle()) << keepPicture("back to the title from the bonus quest");
    ASSERT_TRUE(chooseOnTitle(kCampaignRow, kCharacters)) << keepPicture("campaign again");
    const int third = stageRow(kCampaignSecond)->unlockQuest;
    ASSERT_NO_FATAL_FAILURE(playCampaignQuest(third, stageRow(third)->hero));
    EXPECT_EQ(program_.stop(), 0) << program_.error();
}

}  // namespace program_campaign_test
