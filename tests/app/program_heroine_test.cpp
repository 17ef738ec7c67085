// The heroine in the shipped program: started on the virtual display over the sample data root,
// played with the keyboard as the README says (arrows walk and jump, Z swings), judged by the
// pixels of its window.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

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

// Keeps taking pictures (giving each to `see`) until `see` answers true or the time passes; the
// game may run slowly on a loaded machine, so every check waits for what it looks for.
template <class See>
bool watch(ProgramDriver& program, std::chrono::milliseconds limit, See see) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end)
        if (see(program.picture())) return true;
    return false;
}

// After the window shows, the player goes through the menus to the first bonus quest and Return
// answers the guide's messages until the stage shows the slime. Standing, the heroine is found by
// her palette; holding Right she walks toward the slime (the gap between them narrows however the
// camera follows her); Up makes her jump; Z swings the sword.
TEST(ProgramHeroine, WalksJumpsAndSwingsWithTheKeyboard) {
    if (!std::getenv("DISPLAY")) SKIP_OR_FAIL_WITHOUT_DISPLAY() << "needs a display";
    ProgramDriver program(ProgramDriver::testFolder());
    ASSERT_TRUE(program.start()) << program.error();
    ASSERT_TRUE(program.waitForWindow(120s)) << program.error();
    ProgramPicture picture;
    const bool arrived = program.playToFirstQuest(
        150s, [](const ProgramPicture& p) { return slimeBox(p).count > 400; }, picture);
    ASSERT_TRUE(arrived) << program.error();
    std::this_thread::sleep_for(1s);
    picture = program.picture();
    const Box stand = heroineBox(picture), slime = slimeBox(picture);
    ASSERT_GT(stand.count, 400) << "no heroine";
    ASSERT_GT(slime.left, stand.right) << "the slime stands to her right";

    // Swing, jump and walk, in that order: the slime comes for her once she is near it.
    // Z, up to three times: the blade reaches out, more than 25 pixels beyond her standing width.
    bool swung = false;
    for (int press = 0; press < 3 && !swung; ++press) {
        ASSERT_TRUE(program.tapKey("z")) << program.error();
        swung = watch(program, 3s, [&](const ProgramPicture& p) {
            return heroineBox(p).width() > stand.width() + 25;
        });
    }
    EXPECT_TRUE(swung) << "she did not swing";

    // Up: her top rises more than 80 pixels above where it was.
    std::this_thread::sleep_for(2s);
    const Box before = heroineBox(program.picture());
    ASSERT_TRUE(program.tapKey("Up")) << program.error();
    const bool jumped = watch(program, 10s, [&](const ProgramPicture& p) {
        const Box her = heroineBox(p);
        return her.count > 400 && her.top < before.top - 80;
    });
    EXPECT_TRUE(jumped) << "she did not jump";

    // Walking right: the gap to the slime narrows by more than 60 pixels.
    std::this_thread::sleep_for(3s);
    const Box landed = heroineBox(program.picture()), waiting = slimeBox(program.picture());
    const int gap = waiting.left - landed.right;
    ASSERT_TRUE(program.pressKey("Right")) << program.error();
    const bool walked = watch(program, 10s, [&](const ProgramPicture& p) {
        const Box her = heroineBox(p), it = slimeBox(p);
        return her.count > 400 && it.count > 400 && it.left - her.right < gap - 60;
    });
    ASSERT_TRUE(program.releaseKey("Right")) << program.error();
    EXPECT_TRUE(walked) << "she did not walk";

    EXPECT_EQ(program.stop(), 0) << program.error();
}
}  // namespace program_heroine_test
