// The heroine in the shipped program: started on the virtual display over the sample data root,
// played with the keyboard as the README says (arrows walk and jump, Z swings), judged by the
// pixels of its window.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "support/display_required.h"
#include "support/program_driver.h"

namespace program_heroine_test {
using namespace std::chrono_literals;
using Rgb = ProgramPicture::Rgb;

// The sample fighter's palette colours (tools/samplegen's fighter art): hair, tunic, skin, boots
// and the blade. Sprites are drawn unlit with nearest sampling, so they reach the window unchanged.
constexpr Rgb kFighterColours[] = {
    {170, 85, 34}, {51, 119, 221}, {255, 221, 170}, {119, 68, 34}, {221, 238, 255}};
constexpr Rgb kSlimeBody{102, 204, 102};

bool same(Rgb a, Rgb b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

struct Box {
    int count = 0, left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    int width() const { return right - left + 1; }
};

// The stage's picture left of the HUD's gauge column and the area arrow.
constexpr int kStageLeft = 40, kStageRight = 1040;

template <class Test>
Box boxIn(const ProgramPicture& p, Test test) {
    Box box;
    for (int y = 0; y < p.height; ++y)
        for (int x = kStageLeft; x < kStageRight; ++x) {
            if (!test(p.at(x, y))) continue;
            ++box.count;
            box.left = std::min(box.left, x), box.right = std::max(box.right, x);
            box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
        }
    return box;
}

Box heroineBox(const ProgramPicture& p) {
    return boxIn(p, [](Rgb c) {
        return std::any_of(std::begin(kFighterColours), std::end(kFighterColours),
                           [c](Rgb f) { return same(c, f); });
    });
}
Box slimeBox(const ProgramPicture& p) {
    return boxIn(p, [](Rgb c) { return same(c, kSlimeBody); });
}

// Keeps stepping the program a few frames at a time and giving each picture to `see` until it
// answers true or `frames` frames have run: every wait is a count of the program's own frames,
// whatever the machine's pace.
template <class See>
bool watch(ProgramDriver& program, int frames, See see) {
    constexpr int kLookFrames = 2;
    for (int ran = 0;; ran += kLookFrames) {
        if (see(program.picture())) return true;
        if (ran >= frames || program.stepFrames(kLookFrames) < 0) return false;
    }
}

// The program's steps in a second of play; a tap holds its key this many.
constexpr int kSecond = 60, kTapFrames = 12;

// After the window shows, the player goes through the menus to the first bonus quest and Return
// answers the guide's messages until the stage shows the slime. Standing, the heroine is found by
// her palette; holding Right she walks toward the slime (the gap between them narrows however the
// camera follows her); Up makes her jump; Z swings the sword. The program runs in lockstep.
TEST(ProgramHeroine, WalksJumpsAndSwingsWithTheKeyboard) {
    if (!std::getenv("DISPLAY")) SKIP_OR_FAIL_WITHOUT_DISPLAY() << "needs a display";
    ProgramDriver program(ProgramDriver::testFolder());
    program.setHeldAtStart(true);
    ASSERT_TRUE(program.start()) << program.error();
    ASSERT_GE(program.stepFrames(1), 0) << program.error();
    ASSERT_TRUE(program.waitForWindow(120s)) << program.error();
    ProgramPicture picture;
    const bool arrived = program.playToFirstQuestInSteps(
        150 * kSecond, [](const ProgramPicture& p) { return slimeBox(p).count > 400; }, picture);
    ASSERT_TRUE(arrived) << program.error();
    ASSERT_GE(program.stepFrames(kSecond), 0) << program.error();
    picture = program.picture();
    const Box stand = heroineBox(picture), slime = slimeBox(picture);
    ASSERT_GT(stand.count, 400) << "no heroine";
    ASSERT_GT(slime.left, stand.right) << "the slime stands to her right";

    // Swing, jump and walk, in that order: the slime comes for her once she is near it.
    // Z, up to three times: the blade reaches out, more than 25 pixels beyond her standing width.
    // The swing is looked for while Z is down and after it is let go.
    const auto bladeOut = [&](const ProgramPicture& p) {
        return heroineBox(p).width() > stand.width() + 25;
    };
    bool swung = false;
    for (int press = 0; press < 3 && !swung; ++press) {
        ASSERT_TRUE(program.pressKeyAtNextFrame("z")) << program.error();
        swung = watch(program, kTapFrames, bladeOut);
        ASSERT_TRUE(program.releaseKeyAtNextFrame("z")) << program.error();
        swung = swung || watch(program, 3 * kSecond, bladeOut);
    }
    EXPECT_TRUE(swung) << "she did not swing";

    // Up: her top rises more than 80 pixels above where it was.
    ASSERT_GE(program.stepFrames(2 * kSecond), 0) << program.error();
    const Box before = heroineBox(program.picture());
    ASSERT_GE(program.holdKeyForFrames("Up", kTapFrames), 0) << program.error();
    const bool jumped = watch(program, 10 * kSecond, [&](const ProgramPicture& p) {
        const Box her = heroineBox(p);
        return her.count > 400 && her.top < before.top - 80;
    });
    EXPECT_TRUE(jumped) << "she did not jump";

    // Walking right: the gap to the slime narrows by more than 60 pixels.
    ASSERT_GE(program.stepFrames(3 * kSecond), 0) << program.error();
    const Box landed = heroineBox(program.picture()), waiting = slimeBox(program.picture());
    const int gap = waiting.left - landed.right;
    ASSERT_TRUE(program.pressKeyAtNextFrame("Right")) << program.error();
    const bool walked = watch(program, 10 * kSecond, [&](const ProgramPicture& p) {
        const Box her = heroineBox(p), it = slimeBox(p);
        return her.count > 400 && it.count > 400 && it.left - her.right < gap - 60;
    });
    ASSERT_TRUE(program.releaseKeyAtNextFrame("Right")) << program.error();
    EXPECT_TRUE(walked) << "she did not walk";

    EXPECT_EQ(program.stop(), 0) << program.error();
}
}  // namespace program_heroine_test
