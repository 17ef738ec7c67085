// The Tutorial as a new player plays it in the shipped program over the sample data root: from an
// empty data folder, Single Play and Tutorial list the tutorial's first lesson; the offered
// heroine with her equipment as it is goes in, the guide tells the keyboard's keys (Return reads
// on), and she defeats the lesson's slime by key presses; the result leads back to the tutorial's
// list, where the second lesson, opened by the first, stands under the cursor; she clears it too,
// its two slimes in two lanes, and the save holds both clears. Keys go in as a player's; the
// program's report of its steps, modes and stages says which screen shows and bounds every wait,
// and the fights are played in lockstep through the program's step gate.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "game/events/event_sample_sequences.h"
#include "game/save/save_record.h"
#include "support/program_driver.h"
#include "support/program_fight.h"
#include "support/program_road.h"

namespace program_tutorial_test {
using namespace std::chrono_literals;

// The game modes the program reports.
enum Mode : int {
    kTitle = 7,
    kStage = 8,
    kQuests = 9,
    kCharacters = 10,
    kResult = 11,
    kLevelUp = 12,
    kEquip = 13,
};

// The title's menu rows (the centre of their cursor arrows): Single Play on the first page;
// Campaign, Free Play, Bonus Quests and Tutorial on the Single Play page.
constexpr int kSinglePlayRow = 417, kCampaignRow = 447, kFreePlayRow = 495, kBonusRow = 543,
              kTutorialRow = 591;

class TutorialRoad : public ProgramRoad {
protected:
    // On the title: Single Play, then down its page to Tutorial and into it, each key chosen by
    // where the cursor's arrows stand, until the quest select shows. With no arrows in sight (they
    // blink, and fade with the title once Tutorial is chosen) no key goes in: a key then could
    // reach the quest select as it opens, and Up there wraps to the locked last row.
    bool chooseTheTutorial() {
        return within(6000, [&] {
            if (mode() == kQuests) return true;
            if (mode() != kTitle) return false;
            const ProgramPicture p = program_.picture();
            if (mode() != kTitle) return false;
            bool arrowsShown = false;
            for (int y = kSinglePlayRow - 30; y <= kTutorialRow + 30 && !arrowsShown; y += 6)
                arrowsShown = titleCursorOn(p, y);
            if (!arrowsShown) {
                pass(10);
                return false;
            }
            const char* key = titleCursorOn(p, kTutorialRow) || titleCursorOn(p, kSinglePlayRow)
                                  ? "Return"
                              : titleCursorOn(p, kCampaignRow) || titleCursorOn(p, kFreePlayRow) ||
                                      titleCursorOn(p, kBonusRow)
                                  ? "Down"
                                  : "Up";
            program_.tapKey(key);
            pass(40);
            return mode() == kQuests;
        });
    }

    // From the quest select through the character select (the heroine offered first) and her
    // equipment into the stage, which must be the lesson's.
    void intoTheLesson(int lesson) {
        ASSERT_TRUE(settledIn(kQuests)) << keepPicture("the tutorial's list");
        ASSERT_TRUE(tapUntilMode("Return", kCharacters, 4)) << keepPicture("the lesson chosen");
        ASSERT_TRUE(settledIn(kCharacters));
        ASSERT_TRUE(tapUntilMode("Return", kEquip, 4)) << keepPicture("the heroine chosen");
        ASSERT_TRUE(settledIn(kEquip));
        ASSERT_TRUE(tapUntilMode("Return", kStage, 4)) << keepPicture("her equipment");
        EXPECT_EQ(stage(), lesson);
    }
    // The lesson played in lockstep until its result shows: the guide's lines are read on with
    // Return, then the slimes are fought (ProgramFight).
    void clearTheLesson(int lesson) {
        ProgramFight fight(program_, heroineColoursOnScreen());
        fight.won = [this](const ProgramPicture&) { return mode() == kResult; };
        fight.lost = [this](const ProgramPicture&) { return mode() == kQuests; };
        fight.goInAgain = [this] { return tapUntilMode("Return", kStage, 12); };
        ASSERT_TRUE(fight.toTheResult(30000, 3))
            << "no result of lesson " << lesson << "; last seen " << fight.seen()
            << keepPicture("the lesson's fight");
    }
    // From the result (and a level-up, whose points Right held spends) back to the quest select;
    // Return goes only to those two screens, never to the list it leads to.
    bool backToTheList() {
        return within(6000, [&] {
            if (mode() == kLevelUp) {
                program_.pressKey("Right");
                pass(120);
                program_.releaseKey("Right");
            }
            if (mode() == kResult || mode() == kLevelUp) program_.tapKey("Return");
            pass(60);
            return mode() == kQuests;
        });
    }

    // Keeps the picture beside the test's files for the report of a failed step.
    std::string keepPicture(const char* name) {
        const auto file = ProgramDriver::testFolder() / (std::string(name) + ".ppm");
        ProgramDriver::writePicture(program_.picture(), file);
        return " (mode " + std::to_string(mode()) + ", picture in " + file.string() + ")";
    }
};

TEST_F(TutorialRoad, ANewPlayerClearsBothLessonsByKeys) {
    ASSERT_TRUE(program_.start()) << program_.error();
    ASSERT_TRUE(program_.waitForWindow(60s)) << program_.error();
    // The boot logo and the opening movie give way to Escape.
    ASSERT_TRUE(tapUntilMode("Escape", kTitle, 60, 60)) << keepPicture("title");
    ASSERT_TRUE(chooseTheTutorial()) << keepPicture("tutorial");

    ASSERT_NO_FATAL_FAILURE(intoTheLesson(kQuestTutorialFirst));
    ASSERT_NO_FATAL_FAILURE(clearTheLesson(kQuestTutorialFirst));
    ASSERT_TRUE(backToTheList()) << keepPicture("after the first lesson");

    // The second lesson, new, takes the cursor.
    ASSERT_NO_FATAL_FAILURE(intoTheLesson(kQuestTutorialSecond));
    ASSERT_NO_FATAL_FAILURE(clearTheLesson(kQuestTutorialSecond));
    ASSERT_TRUE(backToTheList()) << keepPicture("after the second lesson");
    // Back at the title, which saves.
    ASSERT_TRUE(settledIn(kQuests));
    ASSERT_TRUE(tapUntilMode("Escape", kTitle, 8, 240)) << keepPicture("back to the title");
    pass(120);
    EXPECT_EQ(program_.stop(), 0) << program_.error();

    const auto file = ProgramDriver::testFolder() / "data/ambrelle/cloud/vosk00/data.sav";
    SaveRecord saved;
    ASSERT_TRUE(readProgramSave(file, saved)) << file;
    EXPECT_TRUE(saved.questsCleared.test(kQuestTutorialFirst));
    EXPECT_TRUE(saved.questsCleared.test(kQuestTutorialSecond));
}

}  // namespace program_tutorial_test
