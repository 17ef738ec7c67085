// The game's main road as a new player meets it, in the shipped program over the sample data
// root: from an empty data folder through the boot logo, the opening movie, the title, Single
// Play and Bonus Quests to the quest select, the character select and the equipment, into the
// first quest, whose slime the heroine defeats by key presses, on to the quest result and the
// level-up, and back to the quest select; then the program ends, starts again and finds it all
// saved. Every mode's screen is checked by its pixels. The whole road is played in lockstep: the
// program steps only when the test says, its keys reach it with the frames granted, and every wait
// looks at a picture every few frames up to a bound in frames, so nothing hangs on the machine's
// pace.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "game/save/save_record.h"
#include "game/save/save_record_codec.h"
#include "support/display_required.h"
#include "support/program_driver.h"
#include "support/program_fight.h"

namespace program_road_test {
using namespace std::chrono_literals;
using Rgb = ProgramPicture::Rgb;

// The first quest's stage row and the heroine's character id.
constexpr int kFirstQuestStage = 1;
constexpr int kHeroine = 1;
// The program's steps in a second of play.
constexpr int kSecond = 60;
// The fight's bound in the program's steps: two and a half minutes of play.
constexpr long kFightSteps = 150 * kSecond;
// A look at the window every this many frames; a key is held this many.
constexpr int kLookFrames = 6, kKeyFrames = 6;

// The 1280 x 720 window's design area, between the side bands of the widest display.
constexpr int kLeft = 40, kRight = 1240;

struct Area {
    int x0, x1, y0, y1;
};
constexpr Area kWhole{kLeft, kRight, 0, 720};

template <class Test>
int countIn(const ProgramPicture& p, Area a, Test test) {
    if (p.width < a.x1 || p.height < a.y1) return 0;
    int count = 0;
    for (int y = a.y0; y < a.y1; ++y)
        for (int x = a.x0; x < a.x1; ++x) count += test(p.at(x, y)) ? 1 : 0;
    return count;
}
int countNear(const ProgramPicture& p, Area a, Rgb to, int tolerance) {
    return countIn(p, a, [&](Rgb c) { return near(c, to, tolerance); });
}
// The share (0..1) of the area's pixels that differ between two pictures by more than tolerance
// in a channel.
double changedShare(const ProgramPicture& a, const ProgramPicture& b, Area area,
                    int tolerance = 24) {
    if (a.width != b.width || a.height != b.height || a.width < area.x1 || a.height < area.y1)
        return 1.0;
    int changed = 0;
    for (int y = area.y0; y < area.y1; ++y)
        for (int x = area.x0; x < area.x1; ++x)
            changed += near(a.at(x, y), b.at(x, y), tolerance) ? 0 : 1;
    return double(changed) / double((area.x1 - area.x0) * (area.y1 - area.y0));
}
// The share of the design area brighter than the given sum of the three channels.
double litShare(const ProgramPicture& p, int brightness) {
    const int lit = countIn(p, kWhole, [=](Rgb c) { return c.r + c.g + c.b > brightness; });
    return double(lit) / double((kRight - kLeft) * 720);
}

// The sample art's colours (tools/samplegen): the logo's umbrella canopy, the title's menu frame
// and cursor arrows, the quest list's description panel and title tab; the heroine's palette.
constexpr Rgb kCanopyPink{238, 102, 153};
constexpr Rgb kMenuGold{240, 200, 90};
constexpr Rgb kPanelWalnut{114, 57, 52}, kTabBrown{80, 50, 33};
const std::vector<Rgb>& heroineColours() {
    return heroineColoursOnScreen();
}

bool logoShown(const ProgramPicture& p) {
    return countNear(p, kWhole, kCanopyPink, 16) > 30000;
}
bool titleShown(const ProgramPicture& p) {
    // The cursor arrows beside Single Play, the first row.
    return countNear(p, {380, 920, 408, 420}, kMenuGold, 16) > 100;
}
// The character and equipment screens share the description panel; only the quest select has the
// plain title tab above its list.
bool questPanelShown(const ProgramPicture& p) {
    return countNear(p, {200, 1100, 600, 700}, kPanelWalnut, 24) > 40000 &&
           countNear(p, {500, 920, 15, 80}, kTabBrown, 24) > 20000;
}
// The stage field: the sample map's sky above everyone's heads and its grass at the bottom.
bool stageFieldShown(const ProgramPicture& p) {
    const int sky = countIn(p, {kLeft, 1040, 110, 150},
                            [](Rgb c) { return c.r + c.g + c.b > 120 && c.b > c.g; });
    const int grass =
        countIn(p, {kLeft, 1040, 680, 720}, [](Rgb c) { return c.g > c.r + 20 && c.g > c.b + 20; });
    return sky > 1000 * 40 * 8 / 10 && grass > 1000 * 40 * 8 / 10;
}

// The mean of the three channels' sum over the design area.
double meanBrightness(const ProgramPicture& p) {
    if (p.width < kRight || p.height < 720) return -1.0;
    std::int64_t sum = 0;
    countIn(p, kWhole, [&](Rgb c) {
        sum += c.r + c.g + c.b;
        return false;
    });
    return double(sum) / double((kRight - kLeft) * 720);
}
// Two pictures in a row show a settled screen when no fade runs between them: a fade changes
// nearly every lit pixel and the whole picture's brightness, while a figure's idle motion changes
// only its own few pixels.
bool isSettled(const ProgramPicture& now, const ProgramPicture& last) {
    const double changed = changedShare(now, last, kWhole, 4);
    return changed < 0.005 ||
           (changed < 0.08 && std::abs(meanBrightness(now) - meanBrightness(last)) < 1.5);
}
// What each mode's screen shows, judged against the picture of the mode before it; a settled
// screen is one that no fade changes (isSettled). The list screens' checks
// are properties that hold whatever a screen draws its lists with: the screen is settled, shows
// something, and changed from the previous mode's; the quest select's panel and the stage field
// are gone.
struct ModeScreen {
    const char* mode;
    bool settled;
    bool (*shows)(const ProgramPicture& now, const ProgramPicture& before);
};
bool listScreenAfter(const ProgramPicture& now, const ProgramPicture& before) {
    return !questPanelShown(now) && !stageFieldShown(now) && litShare(now, 60) > 0.005 &&
           changedShare(now, before, kWhole) > 0.01;
}
bool resultShown(const ProgramPicture& p) {
    return ProgramFight::resultShown(p);
}
constexpr ModeScreen kScreens[] = {
    {"boot logo", false,
     [](const ProgramPicture& p, const ProgramPicture&) { return logoShown(p); }},
    // The movie's own bright frames, not the logo fading out.
    {"opening movie", false,
     [](const ProgramPicture& p, const ProgramPicture& logo) {
         return !logoShown(p) && !titleShown(p) && litShare(p, 200) > 0.3 &&
                changedShare(p, logo, kWhole) > 0.5;
     }},
    {"title", true, [](const ProgramPicture& p, const ProgramPicture&) { return titleShown(p); }},
    {"quest select", true,
     [](const ProgramPicture& p, const ProgramPicture&) { return questPanelShown(p); }},
    {"character select", true, listScreenAfter},
    {"equipment", true, listScreenAfter},
    {"stage", false,
     [](const ProgramPicture& p, const ProgramPicture&) {
         return stageFieldShown(p) && ProgramFight::fighterBox(p, heroineColours()).count > 100 &&
                ProgramFight::slimeBox(p).count > 100;
     }},
    {"quest result", true,
     [](const ProgramPicture& p, const ProgramPicture& stage) {
         return resultShown(p) && listScreenAfter(p, stage);
     }},
    {"level-up", true,
     [](const ProgramPicture& p, const ProgramPicture& result) {
         return !resultShown(p) && listScreenAfter(p, result);
     }},
    {"quest select after the level-up", true,
     [](const ProgramPicture& p, const ProgramPicture&) { return questPanelShown(p); }},
};
enum Mode {
    kLogo,
    kMovie,
    kTitle,
    kQuests,
    kCharacters,
    kEquipment,
    kStage,
    kResult,
    kLevelUp,
    kQuestsAgain,
    kModeCount
};
static_assert(std::size(kScreens) == kModeCount);

class ProgramRoad : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) SKIP_OR_FAIL_WITHOUT_DISPLAY() << "needs a display";
        program_.setHeldAtStart(true);
    }

    // Starts (again) held, lets the first frame run and finds the window.
    bool startHeld(bool again) {
        if (!(again ? program_.startAgain() : program_.start())) return false;
        return program_.stepFrames(1) >= 0 && program_.waitForWindow(60s);
    }

    // Looks at the window every few frames until the test holds (the picture is kept in `shown`)
    // or `frames` frames have run.
    bool watch(int frames, const std::function<bool(const ProgramPicture&)>& test) {
        for (int waited = 0;; waited += kLookFrames) {
            shown_ = program_.picture();
            if (test(shown_)) return true;
            if (waited >= frames || program_.stepFrames(kLookFrames) < 0) return false;
        }
    }
    bool watchFor(Mode mode, int frames) {
        ProgramPicture last;
        return watch(frames, [&](const ProgramPicture& p) {
            const bool settled = isSettled(p, last);
            last = p;
            return (settled || !kScreens[mode].settled) && screenOf(mode, p);
        });
    }
    // Taps the key until the mode's screen shows, each tap waiting up to `frames` for it.
    bool tapUntil(const char* key, Mode mode, int tries, int frames) {
        for (int i = 0; i < tries; ++i) {
            if (program_.holdKeyForFrames(key, kKeyFrames) < 0) return false;
            if (watchFor(mode, frames)) return true;
        }
        return false;
    }
    bool screenOf(Mode mode, const ProgramPicture& p) const {
        const ProgramPicture& before = mode > 0 ? pictures_[std::size_t(mode) - 1] : p;
        return kScreens[mode].shows(p, before);
    }
    // Keeps the shown picture as the mode's, or writes it beside the test's files and fails.
    void keep(Mode mode, bool arrived) {
        if (!arrived) {
            const auto file =
                ProgramDriver::testFolder() / (std::string(kScreens[mode].mode) + ".ppm");
            ProgramDriver::writePicture(shown_, file);
            FAIL() << "no " << kScreens[mode].mode << " screen (last picture in " << file << ")";
        }
        pictures_[std::size_t(mode)] = shown_;
    }

    // From the title (or what comes before it) to the quest select by Single Play and Bonus
    // Quests.
    bool toTheQuestSelect(int frames) {
        if (!tapUntil("Escape", kTitle, frames / (kKeyFrames + 3 * kLookFrames), 3 * kLookFrames))
            return false;
        // Single Play opens its page with the cursor on Campaign; Bonus Quests is two rows down.
        return tapUntilCursor("Return", 438) && tapUntilCursor("Down", 486) &&
               tapUntilCursor("Down", 534) && tapUntil("Return", kQuests, 4, 5 * kSecond);
    }
    bool tapUntilCursor(const char* key, int row) {
        for (int i = 0; i < 4; ++i) {
            if (program_.holdKeyForFrames(key, kKeyFrames) < 0) return false;
            if (watch(5 * kSecond, [row](const ProgramPicture& p) {
                    return countNear(p, {380, 920, row - 6, row + 6}, kMenuGold, 16) > 100;
                }))
                return true;
        }
        return false;
    }
    // From the quest select into the quest's stage, as the offered character with her equipment
    // as it is; the guide's questions take Return ("Yes").
    bool intoTheQuest() {
        return tapUntil("Return", kCharacters, 3, 15 * kSecond) &&
               tapUntil("Return", kEquipment, 3, 15 * kSecond) &&
               tapUntil("Return", kStage, 30, kSecond);
    }

    // Plays the quest until its result shows (ProgramFight); a lost fight that leads back to the
    // quest select goes in again from there.
    bool fightToTheResult(long stepLimit, int starts) {
        ProgramFight fight(program_, heroineColours());
        fight.won = [](const ProgramPicture& p) { return resultShown(p); };
        fight.lost = [](const ProgramPicture& p) { return questPanelShown(p); };
        fight.goInAgain = [this] { return intoTheQuest(); };
        const bool won = fight.toTheResult(stepLimit, starts);
        fightSeen_ = fight.seen();
        return won;
    }
    // Return finishes the count-up and turns the result's pages while they show (a Return too
    // many would open the level-up's question), then the level-up settles.
    bool throughTheResult(int taps) {
        for (int i = 0; i < taps; ++i) {
            if (program_.holdKeyForFrames("Return", kKeyFrames) < 0) return false;
            if (watch(90, [](const ProgramPicture& p) { return !resultShown(p); }))
                return watchFor(kLevelUp, 15 * kSecond);
        }
        return false;
    }

    ProgramDriver program_{ProgramDriver::testFolder()};
    ProgramPicture shown_;
    std::array<ProgramPicture, kModeCount> pictures_;
    std::string fightSeen_;  // what the fight saw last, for the report of a failed one
};

// The whole road: each mode's screen shows in turn, the heroine wins the fight by key presses
// alone (trying again when she loses), and the save read back after the program ends holds the
// clear, its time and the level-up, which the quest select shows at the next start.
TEST_F(ProgramRoad, ANewPlayerClearsTheFirstQuestLevelsUpAndFindsItSavedAtTheNextStart) {
    ASSERT_TRUE(startHeld(false)) << program_.error();
    // The boot logo and the opening movie play by themselves; Escape skips the rest of the movie.
    ASSERT_NO_FATAL_FAILURE(keep(kLogo, watchFor(kLogo, 30 * kSecond)));
    ASSERT_NO_FATAL_FAILURE(keep(kMovie, watchFor(kMovie, 20 * kSecond)));
    ASSERT_NO_FATAL_FAILURE(keep(kTitle, tapUntil("Escape", kTitle, 20, kSecond)));
    ASSERT_NO_FATAL_FAILURE(keep(kQuests, toTheQuestSelect(20 * kSecond)));
    ASSERT_NO_FATAL_FAILURE(keep(kCharacters, tapUntil("Return", kCharacters, 3, 15 * kSecond)));
    ASSERT_NO_FATAL_FAILURE(keep(kEquipment, tapUntil("Return", kEquipment, 3, 15 * kSecond)));
    // The stage loads; the guide talks and asks whether to start (Return takes "Yes").
    ASSERT_NO_FATAL_FAILURE(keep(kStage, tapUntil("Return", kStage, 30, kSecond)));

    ASSERT_TRUE(fightToTheResult(kFightSteps, 3))
        << "no quest result: the slime still stands; last seen " << fightSeen_ << " ("
        << program_.error() << ")";
    ASSERT_NO_FATAL_FAILURE(keep(kResult, watchFor(kResult, 20 * kSecond)));
    ASSERT_NO_FATAL_FAILURE(keep(kLevelUp, throughTheResult(20)));
    // Right held on the first row spends the points, faster the longer it is held; Return saves.
    ASSERT_GE(program_.holdKeyForFrames("Right", 2 * kSecond), 0) << program_.error();
    ASSERT_NO_FATAL_FAILURE(keep(kQuestsAgain, tapUntil("Return", kQuestsAgain, 4, 15 * kSecond)));
    EXPECT_EQ(program_.stop(), 0) << program_.error();

    const auto saveFile = ProgramDriver::testFolder() / "data/ambrelle/cloud/vosk00/data.sav";
    SaveRecord saved;
    ASSERT_TRUE(readProgramSave(saveFile, saved)) << saveFile;
    EXPECT_TRUE(saved.questsCleared.test(kFirstQuestStage));
    EXPECT_GT(saved.bestTime[kFirstQuestStage], 0u);
    const SaveCharaRecord* heroine = getSaveCharaRecord(saved, kHeroine);
    ASSERT_NE(heroine, nullptr);
    EXPECT_GT(heroine->experience, 0);
    EXPECT_GT(heroine->level, 1);
    EXPECT_EQ(heroine->statPoints, 0) << "the level-up's points were spent and saved";

    // The next start: the quest select lists the quest as it did after the clear, not as before.
    ASSERT_TRUE(startHeld(true)) << program_.error();
    ASSERT_TRUE(toTheQuestSelect(60 * kSecond)) << "no quest select at the next start";
    const Area list{135, kRight, 100, 590};
    EXPECT_GT(changedShare(shown_, pictures_[kQuests], list), 0.002) << "the cleared quest shows";
    EXPECT_LT(changedShare(shown_, pictures_[kQuestsAgain], list), 0.002);
    EXPECT_EQ(program_.stop(), 0) << program_.error();
}

}  // namespace program_road_test
