// The Tutorial as a new player plays it in the shipped program over the sample data root: from an
// empty data folder, Single Play and Tutorial list the tutorial's first lesson; the offered
// heroine with her equipment as it is goes in, and the guide tells the keyboard's keys, each line
// waiting for Return with her whole figure shown above its window; she defeats the lesson's slime
// by key presses; the result leads back to the tutorial's list, where the second lesson, opened
// by the first, stands under the cursor; she reads its lines and clears it too, its two slimes in
// two lanes, and the save holds both clears. Keys go in as a player's; the program's report of its
// steps, modes and stages says which screen shows and bounds every wait, and the guide's lines and
// the fights are played in lockstep through the program's step gate.
#include <gtest/gtest.h>

#include <algorithm>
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
// Campaign, Free Play, Bonus Quests and Tutorial on the Single Play page. Single Play's is read
// 6 below its arrows' centre (408): on the Single Play page that frame's top border lies at 402
// to 407, which the arrows' band of 12 lines would take for them.
// Each lesson's guide tells the keys in five lines.
constexpr int kGuideLines = 5;

constexpr int kSinglePlayRow = 414, kCampaignRow = 438, kFreePlayRow = 486, kBonusRow = 534,
              kTutorialRow = 582;

// The guide's message window: its brown body (right of the text, in the box it covers at the
// bottom of the screen) and the white ink of its text's first row; the name plate's top, the
// highest the window reaches.
constexpr int kNamePlateTop = 468;
bool messageShown(const ProgramPicture& p) {
    if (p.width < 1280 || p.height < 720) return false;
    int brown = 0, looked = 0;
    for (int y = 560; y < 700; y += 4)
        for (int x = 880; x < 1200; x += 4, ++looked) {
            const ProgramPicture::Rgb c = p.at(x, y);
            brown += c.r > c.g + 40 && c.g < c.b + 20 && c.r < 160 ? 1 : 0;
        }
    return brown * 10 > looked * 9;
}
std::vector<int> firstRowInk(const ProgramPicture& p) {
    std::vector<int> ink;
    for (int y = 550; y < std::min(596, p.height); ++y)
        for (int x = 150; x < std::min(1200, p.width); ++x) {
            const ProgramPicture::Rgb c = p.at(x, y);
            if (c.r > 235 && c.g > 235 && c.b > 235) ink.push_back(y * p.width + x);
        }
    return ink;
}
// Steps: between looks; a press; the stage's fade-in; the rest of a line of up to three rows
// typed out after it (two steps a character); within which the next line opens after the last
// closed; the first line's wait.
constexpr int kLookSteps = 60, kPressSteps = 6, kFadeSteps = 36;
constexpr long kTypedOutSteps = 180, kLineOpensWithin = 240, kFirstLineHold = 300;
// Her figure's pixels (of every second pixel of every second row) when all of it shows.
constexpr int kWholeFigurePixels = 1000;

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
    // The guide's lines of a lesson read as a player reads them, in lockstep: each line opens with
    // the heroine's whole figure above its window (her feet above the name plate's top), stays
    // while no key is pressed (the first for `firstLineHold` steps more after it has typed out,
    // its first row unchanged), and is gone a few steps after Return, the window closed until
    // the next line opens.
    void readTheGuide(int lines, long firstLineHold) {
        for (int line = 1; line <= lines; ++line) {
            SCOPED_TRACE("the guide's line " + std::to_string(line));
            ASSERT_TRUE(lookUntil(kLineOpensWithin, messageShown))
                << keepPicture("no guide's line");
            // Past the stage's fade-in, which the first line opens under.
            ASSERT_GE(program_.stepFrames(kFadeSteps), 0) << program_.error();
            ProgramPicture p = program_.picture();
            ASSERT_TRUE(messageShown(p));
            const FigureBox her = ProgramFight::fighterBox(p, heroineColoursOnScreen());
            EXPECT_GT(her.count, kWholeFigurePixels) << keepPicture("the heroine at a line");
            EXPECT_LT(her.bottom, kNamePlateTop) << keepPicture("the heroine under the window");
            ASSERT_GE(program_.stepUnseenFrames(kTypedOutSteps), 0) << program_.error();
            ASSERT_GE(program_.stepFrames(1), 0) << program_.error();
            const std::vector<int> firstRow = firstRowInk(program_.picture());
            EXPECT_FALSE(firstRow.empty());
            for (long held = 0; line == 1 && held < firstLineHold; held += kLookSteps) {
                ASSERT_GE(program_.stepFrames(kLookSteps), 0) << program_.error();
                p = program_.picture();
                EXPECT_TRUE(messageShown(p) && firstRowInk(p) == firstRow)
                    << "the first line left without a key, " << held + kLookSteps
                    << " steps after it typed out" << keepPicture("the first line left");
            }
            ASSERT_GE(program_.holdKeyForFrames("Return", kPressSteps), 0) << program_.error();
            ASSERT_GE(program_.stepFrames(kPressSteps), 0) << program_.error();
            EXPECT_FALSE(messageShown(program_.picture()))
                << keepPicture("a line still shown after Return");
        }
    }
    // Steps in lockstep until done holds for the picture, looking every few steps, within steps.
    bool lookUntil(long steps, const std::function<bool(const ProgramPicture&)>& done) {
        for (long looked = 0; looked <= steps; looked += kLookSteps / 10) {
            if (done(program_.picture())) return true;
            if (program_.stepFrames(kLookSteps / 10) < 0) return false;
        }
        return false;
    }

    // The lesson played in lockstep until its result shows: the slimes are fought
    // (ProgramFight), which answers any message with Return.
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
    ASSERT_NO_FATAL_FAILURE(readTheGuide(kGuideLines, kFirstLineHold));
    ASSERT_NO_FATAL_FAILURE(clearTheLesson(kQuestTutorialFirst));
    ASSERT_TRUE(backToTheList()) << keepPicture("after the first lesson");

    // The second lesson, new, takes the cursor.
    ASSERT_NO_FATAL_FAILURE(intoTheLesson(kQuestTutorialSecond));
    ASSERT_NO_FATAL_FAILURE(readTheGuide(kGuideLines, 0));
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
