// The shipped program as a new user meets it: started on the virtual display over the sample
// data root, played with the keyboard, judged by the pixels of its window.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>

#include "support/display_required.h"
#include "support/program_driver.h"

namespace program_screen_test {
using namespace std::chrono_literals;
using Rgb = ProgramPicture::Rgb;

// Sprites are drawn unlit with nearest sampling, so their palette colours (tools/samplegen's
// slime and fighter art) reach the window unchanged.
constexpr Rgb kSlimeBody{102, 204, 102};
constexpr Rgb kFighterColours[] = {{170, 85, 34}, {51, 119, 221}, {255, 221, 170}, {119, 68, 34}};
// Display 0 of the 1280 x 720 window (the stage's picture), left of the HUD's gauge column.
constexpr int kStageLeft = 40, kStageRight = 1240;

bool same(Rgb a, Rgb b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
bool isFighter(Rgb c) {
    return std::any_of(std::begin(kFighterColours), std::end(kFighterColours),
                       [c](Rgb f) { return same(c, f); });
}
// The grass of the sample map, lit or in a shadow; not the hills, the sky or black.
bool isGround(Rgb c) {
    return c.g > c.r + 20 && c.g > c.b + 20;
}
// The backdrop above the hills and the hills: lit, and bluer than green.
bool isSky(Rgb c) {
    return c.r + c.g + c.b > 120 && c.b > c.g;
}

int countWhere(const ProgramPicture& p, int y0, int y1, bool (*test)(Rgb)) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = kStageLeft; x < kStageRight; ++x) count += test(p.at(x, y)) ? 1 : 0;
    return count;
}

int slimePixels(const ProgramPicture& p) {
    int count = 0;
    for (const Rgb& c : p.pixels) count += same(c, kSlimeBody) ? 1 : 0;
    return count;
}

struct Box {
    int count = 0, left = 1 << 30, right = -1, bottom = -1;
};
Box fighterBox(const ProgramPicture& p) {
    Box box;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            if (!isFighter(p.at(x, y))) continue;
            ++box.count;
            box.left = std::min(box.left, x), box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
        }
    return box;
}

// After the window shows, the player goes through the title and the menus to the first bonus
// quest and answers each of the guide's messages with Return (the question's first choice,
// "Yes", is the one chosen), and the stage starts. Within a fixed time the slime is on screen, and
// the fighter stands on the grass under the sky. The old framing left the slime outside the
// picture and showed a black sky.
TEST(ProgramScreen, StageOneShowsTheSlimeAndTheFighterOnTheGroundUnderTheSky) {
    if (!std::getenv("DISPLAY")) SKIP_OR_FAIL_WITHOUT_DISPLAY() << "needs a display";
    ProgramDriver program(ProgramDriver::testFolder());
    ASSERT_TRUE(program.start()) << program.error();
    ASSERT_TRUE(program.waitForWindow(120s)) << program.error();
    ProgramPicture picture = program.picture();
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    // Generous for a sanitizer build on a loaded machine.
    const bool arrived = program.playToFirstQuest(
        150s, [](const ProgramPicture& p) { return slimePixels(p) > 400; }, picture);
    ASSERT_TRUE(arrived) << program.error();
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);

    const Box fighter = fighterBox(picture);
    ASSERT_GT(fighter.count, 400) << "no fighter";
    const int feet = fighter.bottom - 2;
    EXPECT_TRUE(isGround(picture.at(std::max(0, fighter.left - 30), feet)));
    EXPECT_TRUE(isGround(picture.at(std::min(picture.width - 1, fighter.right + 30), feet)));
    // Below the HUD's panels, above everyone's heads.
    const int skyRows = 40, groundRows = 40, width = kStageRight - kStageLeft;
    EXPECT_GT(countWhere(picture, 110, 110 + skyRows, isSky), skyRows * width * 95 / 100);
    EXPECT_GT(countWhere(picture, 720 - groundRows, 720, isGround), groundRows * width * 90 / 100);
    EXPECT_EQ(program.stop(), 0) << program.error();
}
}  // namespace program_screen_test
