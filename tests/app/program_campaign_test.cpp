// The sample campaign as a new player plays it in the shipped program: from an empty data folder
// the heroine clears the first campaign quest, which unlocks the second hero; he is chosen in the
// campaign's character select and clears his own first quest, whose medal opens the shop (S on
// his equipment screen goes there); the first clear's medal lists every
// fighter in Bonus Quests, where a fighter of the first clear's unlocks is chosen and goes into
// the first quest. Keys go in as a player's; the pictures say where the fighters stand; the
// program's report of its steps, modes and stages says which screen shows and bounds every wait, so
// the road takes as many of the game's steps on a slow machine as on a fast one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "game/objects/palette_tint.h"
#include "game/save/save_record.h"
#include "game/save/save_record_codec.h"
#include "support/display_required.h"
#include "support/program_driver.h"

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

// The road's quests and fighters: the first two campaign quests with their heroes, the first
// bonus quest's stage, and the fighter of the first clear's unlocks chosen for it.
constexpr int kCampaignFirst = 193, kCampaignSecond = 200, kBonusFirst = 1;
constexpr int kHeroine = 1, kSecondHero = 2, kBonusFighter = 5;
constexpr int kShopMedal = 7, kEveryFighterMedal = 4;

// The sample fighters' palette colours as samplegen describes them (skin, clothes, trim), before
// the files' 4-bit channels.
const std::vector<Rgb> kHeroineColours = {
    {170, 85, 34}, {51, 119, 221}, {255, 221, 170}, {119, 68, 34}};
const std::vector<Rgb> kSecondHeroColours = {
    {226, 190, 150}, {58, 104, 84}, {36, 70, 56}, {168, 120, 64}, {176, 184, 196}};
const std::vector<Rgb> kBonusFighterColours = {
    {232, 196, 160}, {232, 150, 40}, {176, 100, 24}, {150, 40, 32}, {120, 82, 44}};
constexpr Rgb kSlimeBody{102, 204, 102};
constexpr Rgb kMenuGold{240, 200, 90};

// The 1280 x 720 window's design area, between the side bands of the widest display.
constexpr int kLeft = 40, kRight = 1240;
constexpr int kBelowTheHud = 110;
// The title's menu rows (the centre of their cursor arrows): Single Play on the first page;
// Campaign, Free Play and Bonus Quests on the Single Play page.
constexpr int kSinglePlayRow = 417, kCampaignRow = 447, kFreePlayRow = 495, kBonusRow = 543;

bool same(Rgb a, Rgb b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
// The gold frame at the top left around the fighter's gauges while a stage is played.
bool gaugesShown(const ProgramPicture& p) {
    return countNear(p, 46, 382, 0, 8, kMenuGold, 2) > 200;
}
// The area's arrow, gold, in the lowest third of the picture in the 240 pixels from x.
bool arrowAt(const ProgramPicture& p, int x) {
    return countNear(p, x, x + 240, 480, 720, kMenuGold, 24) > 1500;
}

// The list cursor's ball beside the character screens' rows: the mean height of its pixels, -1
// when it is not shown.
constexpr Rgb kCursorBlue{80, 140, 240};
int cursorHeight(const ProgramPicture& p) {
    if (p.width < 135 || p.height < 720) return -1;
    long sum = 0, count = 0;
    for (int y = 100; y < 720; ++y)
        for (int x = 50; x < 135; ++x)
            if (near(p.at(x, y), kCursorBlue, 60)) sum += y, ++count;
    return count > 1000 ? int(sum / count) : -1;
}
// A fighter's colours as they reach the window: rounded to the files' 4-bit channels, plain and
// under each status's tint.
std::vector<Rgb> onScreen(const std::vector<Rgb>& described) {
    const auto nibble = [](std::uint8_t v) { return std::uint16_t((v * 15 + 127) / 255); };
    LPalette4444 plain{};
    for (std::size_t i = 0; i < described.size(); ++i) {
        const Rgb c = described[i];
        plain[i] = std::uint16_t(nibble(c.r) | nibble(c.g) << 4 | nibble(c.b) << 8 | 0xF000);
    }
    std::vector<Rgb> colours;
    for (int kind = 0; kind <= 5; ++kind) {
        LPalette4444 palette = plain;
        applyPaletteTint(palette, kind);
        for (std::size_t i = 0; i < described.size(); ++i) {
            const auto channel = [&](int shift) {
                return std::uint8_t((palette[i] >> shift & 0xF) * 17);
            };
            colours.push_back({channel(0), channel(4), channel(8)});
        }
    }
    return colours;
}

struct Box {
    int count = 0, left = 1 << 30, right = -1;
    int centre() const { return (left + right) / 2; }
};
// Every second pixel of every second row below the HUD's panels (whose foe counter shows a
// slime), which is plenty for sprites this size.
template <class Test>
Box boxIn(const ProgramPicture& p, Test test) {
    Box box;
    for (int y = kBelowTheHud; y < p.height; y += 2)
        for (int x = kLeft; x < std::min(kRight, p.width); x += 2) {
            if (!test(p.at(x, y))) continue;
            ++box.count;
            box.left = std::min(box.left, x), box.right = std::max(box.right, x);
        }
    return box;
}
Box fighterBox(const ProgramPicture& p, const std::vector<Rgb>& colours) {
    return boxIn(p, [&](Rgb c) {
        if (c.r % 17 || c.g % 17 || c.b % 17) return false;
        return std::any_of(colours.begin(), colours.end(), [c](Rgb f) { return same(c, f); });
    });
}
Box slimeBox(const ProgramPicture& p) {
    return boxIn(p, [](Rgb c) { return same(c, kSlimeBody); });
}

// The save record as the game stores it, read with the game's own reader.
bool readSave(const std::filesystem::path& file, SaveRecord& record) {
    std::ifstream in(file, std::ios::binary);
    std::array<std::uint8_t, kSaveRecordBytes> bytes{};
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
        return false;
    if (!isValidSaveRecord(bytes)) return false;
    decodeSaveRecord(bytes, record);
    return true;
}

class ProgramCampaign : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) SKIP_OR_FAIL_WITHOUT_DISPLAY() << "needs a display";
    }

    long step() const { return program_.progress().step; }
    int mode() const { return program_.progress().mode; }
    int stage() const { return program_.progress().stage; }

    // Polls until done holds, while the program runs and takes at most `steps` of its steps.
    bool within(long steps, const std::function<bool()>& done) {
        long from = -1;
        while (program_.running()) {
            if (done()) return true;
            const long now = step();
            if (from < 0) from = now;
            if (from >= 0 && now - from > steps) return false;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    // Lets the program take `steps` steps.
    void pass(long steps) {
        within(steps, [] { return false; });
    }
    // Taps the key until the mode is reported, each tap given `steps` steps to lead there.
    bool tapUntilMode(const char* key, int wanted, int tries, long steps = 120) {
        for (int i = 0; i < tries && program_.running(); ++i) {
            if (mode() == wanted) return true;
            if (!program_.tapKey(key)) return false;
            if (within(steps, [&] { return mode() == wanted; })) return true;
        }
        return mode() == wanted;
    }
    // A mode's screen once its fade-in has passed.
    bool settledIn(int wanted, long steps = 3000) {
        if (!within(steps, [&] { return mode() == wanted; })) return false;
        pass(60);
        return mode() == wanted;
    }

    // On the title: to the Single Play page's row and into it, until the next mode shows.
    bool chooseOnTitle(int row, int next) {
        return within(6000, [&] {
            if (mode() == next) return true;
            if (mode() != kTitle) return false;
            const ProgramPicture p = program_.picture();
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

    // Plays the quest until its result shows, within `steps` of the game's steps and at most
    // `starts` starts. While the fighter is on the field she fights (fightStep). Anything else that
    // stays a while is a message or a question, the guide's or the "Try again?" after a lost
    // fight, and Return answers it ("Yes" starts again); a lost fight that leads back to the quest
    // select goes in again from there.
    bool fightToTheResult(const std::vector<Rgb>& fighter, long steps, int starts) {
        const long from = step();
        long onField = from;
        bool slimeGone = false, answered = false;
        while (program_.running() && step() - from < steps) {
            const long now = step();
            if (mode() == kResult) return true;
            if (mode() == kQuests) {
                if (--starts <= 0 || !tapUntilMode("Return", kStage, 6)) return false;
                onField = step(), slimeGone = answered = false;
                continue;
            }
            const ProgramPicture shown = program_.picture();
            const Box her = fighterBox(shown, fighter), it = slimeBox(shown);
            seen_ = "her " + std::to_string(her.count) + " at " + std::to_string(her.centre()) +
                    ", the slime " + std::to_string(it.count) + " at " +
                    std::to_string(it.centre()) + ", " + std::to_string(starts) + " starts left";
            if (mode() == kStage && gaugesShown(shown) && her.count > 50) {
                if (answered && --starts <= 0) return false;  // back after answers: a new start
                onField = now, answered = false;
                slimeGone = it.count <= 50;
                if (!fightStep(shown, her, it)) return false;
                continue;
            }
            if (now - onField > (slimeGone ? 1200 : 240)) {
                if (!program_.tapKey("Return")) return false;
                answered = true;
                onField = now - 180;  // the next answer 60 steps later
            }
            std::this_thread::sleep_for(50ms);
        }
        return mode() == kResult;
    }
    // One look's worth of play: she follows the area's arrow while the slime is off the screen;
    // she runs or walks up to it, and when it is within reach she turns to it and swings (Z,
    // each press soon after the last, as the chains want).
    bool fightStep(const ProgramPicture& p, const Box& her, const Box& it) {
        if (it.count <= 50) {
            const char* way = arrowAt(p, kRight - 240) ? "Right"
                              : arrowAt(p, kLeft)      ? "Left"
                                                       : nullptr;
            if (way) return program_.tapKey(way, 600ms);
            std::this_thread::sleep_for(50ms);
            return true;
        }
        const int gap = it.centre() - her.centre();
        const char* toward = gap > 0 ? "Right" : "Left";
        if (std::abs(gap) > 200) {  // a double tap runs: faster than the slime backs away
            if (!program_.tapKey(toward, 50ms)) return false;
            std::this_thread::sleep_for(50ms);
            return program_.tapKey(toward, std::chrono::milliseconds(std::abs(gap)));
        }
        if (std::abs(gap) > 90)
            return program_.tapKey(toward, std::chrono::milliseconds(std::abs(gap)));
        if (!program_.tapKey(toward, 60ms)) return false;
        for (int swing = 0; swing < 8; ++swing) {
            if (!program_.tapKey("z", 50ms)) return false;
            std::this_thread::sleep_for(50ms);
        }
        return true;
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
    void clearQuest(int expectedStage, const std::vector<Rgb>& fighter) {
        ASSERT_TRUE(within(3000, [&] { return mode() == kStage; })) << "no stage";
        EXPECT_EQ(stage(), expectedStage);
        ASSERT_TRUE(fightToTheResult(onScreen(fighter), 20000, 3))
            << "no result of stage " << expectedStage << ": the slime still stands; last seen "
            << seen_ << keepPicture("fight");
        ASSERT_TRUE(throughTheResult()) << "no level-up after stage " << expectedStage;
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
        int at = cursorHeight(program_.picture());
        for (int i = 0; i < 8 && at >= 0; ++i) {
            if (!tapAndPass("Up")) return false;
            const int now = cursorHeight(program_.picture());
            if (now > at + 10) return tapAndPass("Down");
            if (now >= at - 10) return true;
            at = now;
        }
        return false;
    }
    SaveRecord saved() {
        SaveRecord record;
        const auto file = ProgramDriver::testFolder() / "data/ambrelle/cloud/vosk00/data.sav";
        EXPECT_TRUE(readSave(file, record)) << file;
        return record;
    }
    // Keeps the picture beside the test's files for the report of a failed step.
    std::string keepPicture(const char* name) {
        const auto file = ProgramDriver::testFolder() / (std::string(name) + ".ppm");
        ProgramDriver::writePicture(program_.picture(), file);
        return " (mode " + std::to_string(mode()) + ", picture in " + file.string() + ")";
    }

    ProgramDriver program_{ProgramDriver::testFolder()};
    std::string seen_;
    long lastPic_ = 0;  // what the fight saw last, for the report of a failed one
};

TEST_F(ProgramCampaign, TheFirstClearsUnlockTheSecondHeroTheShopAndTheBonusFighters) {
    ASSERT_TRUE(program_.start()) << program_.error();
    ASSERT_TRUE(program_.waitForWindow(60s)) << program_.error();
    // The boot logo and the opening movie give way to Escape.
    ASSERT_TRUE(tapUntilMode("Escape", kTitle, 60, 60)) << keepPicture("title");

    // Campaign: the heroine, her equipment as it is, the one quest listed for her.
    ASSERT_TRUE(chooseOnTitle(kCampaignRow, kCharacters)) << keepPicture("campaign");
    ASSERT_TRUE(settledIn(kCharacters));
    ASSERT_TRUE(tapUntilMode("Return", kEquip, 4)) << keepPicture("heroine");
    ASSERT_TRUE(settledIn(kEquip));
    ASSERT_TRUE(tapUntilMode("Return", kQuests, 4)) << keepPicture("heroine's equipment");
    ASSERT_TRUE(settledIn(kQuests));
    ASSERT_TRUE(tapUntilMode("Return", kStage, 4)) << keepPicture("heroine's quests");
    ASSERT_NO_FATAL_FAILURE(clearQuest(kCampaignFirst, kHeroineColours));
    {
        const SaveRecord record = saved();
        EXPECT_TRUE(record.questsCleared.test(kCampaignFirst));
        EXPECT_TRUE(record.charasUnlocked.test(kSecondHero));
        EXPECT_TRUE(record.charasUnlocked.test(kBonusFighter));
        EXPECT_TRUE(record.medals.test(kEveryFighterMedal));
    }

    // The campaign goes on at her equipment; back to the character select, where the second
    // hero, on the next row, is offered now.
    ASSERT_TRUE(settledIn(kEquip)) << keepPicture("heroine's equipment after the clear");
    ASSERT_TRUE(tapUntilMode("Escape", kCharacters, 4)) << keepPicture("back to the heroes");
    ASSERT_TRUE(settledIn(kCharacters));
    ASSERT_TRUE(program_.tapKey("Down"));
    pass(30);
    ASSERT_TRUE(tapUntilMode("Return", kEquip, 4)) << keepPicture("second hero");
    ASSERT_TRUE(settledIn(kEquip));
    ASSERT_TRUE(tapUntilMode("Return", kQuests, 4)) << keepPicture("second hero's equipment");
    ASSERT_TRUE(settledIn(kQuests));
    ASSERT_TRUE(tapUntilMode("Return", kStage, 4)) << keepPicture("second hero's quests");
    ASSERT_NO_FATAL_FAILURE(clearQuest(kCampaignSecond, kSecondHeroColours));
    const SaveRecord secondClear = saved();
    EXPECT_TRUE(secondClear.questsCleared.test(kCampaignSecond));
    ASSERT_TRUE(secondClear.medals.test(kShopMedal));

    // Back at his equipment the shop's opening is announced (Return closes the notice); S goes
    // to the shop, and Escape comes back.
    ASSERT_TRUE(settledIn(kEquip)) << keepPicture("second hero's equipment after the clear");
    ASSERT_TRUE(tapAndPass("Return", 90));
    ASSERT_EQ(mode(), kEquip) << keepPicture("the shop's notice");
    ASSERT_TRUE(tapUntilMode("s", kShop, 4)) << keepPicture("to the shop");
    ASSERT_TRUE(settledIn(kShop));
    ASSERT_TRUE(tapUntilMode("Escape", kEquip, 4)) << keepPicture("out of the shop");
    ASSERT_TRUE(settledIn(kEquip));
    ASSERT_TRUE(backToTitle()) << keepPicture("back to the title");

    // Bonus Quests: the first quest (the list's first row) with a fighter of the first clear's
    // unlocks, on the row of its id.
    ASSERT_TRUE(chooseOnTitle(kBonusRow, kQuests)) << keepPicture("bonus quests");
    ASSERT_TRUE(settledIn(kQuests));
    ASSERT_TRUE(tapUntilMode("Return", kCharacters, 4)) << keepPicture("bonus quest");
    ASSERT_TRUE(settledIn(kCharacters));
    ASSERT_TRUE(toFirstRow()) << keepPicture("the fighters' first row");
    for (int row = 1; row < kBonusFighter; ++row) ASSERT_TRUE(tapAndPass("Down"));
    ASSERT_TRUE(tapUntilMode("Return", kEquip, 4)) << keepPicture("bonus fighter");
    ASSERT_TRUE(settledIn(kEquip));
    ASSERT_TRUE(tapUntilMode("Return", kStage, 4)) << keepPicture("bonus fighter's equipment");
    // The fighter stands on the first quest's field (fought out by the heroine's road test).
    ASSERT_TRUE(within(3000, [&] { return mode() == kStage; })) << keepPicture("bonus stage");
    EXPECT_EQ(stage(), kBonusFirst);
    const std::vector<Rgb> fighter = onScreen(kBonusFighterColours);
    EXPECT_TRUE(within(3000, [&] { return fighterBox(program_.picture(), fighter).count > 50; }))
        << keepPicture("the bonus fighter on the field");
    EXPECT_EQ(program_.stop(), 0) << program_.error();
}

}  // namespace program_campaign_test
