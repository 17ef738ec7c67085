// The heroine in the shipped program: started on the virtual display over the sample data root,
// played with the keyboard as the README says (arrows walk and jump, Z swings), judged by the
// pixels of its window.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "support/display_required.h"
#include "support/program_driver.h"

namespace {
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

// Pictures taken every `every` while `during` runs its keys, as boxes of the heroine.
template <class Keys>
std::vector<Box> watch(ProgramDriver& program, int count, std::chrono::milliseconds every,
                       Keys during) {
    std::vector<Box> boxes;
    for (int i = 0; i < count; ++i) {
        during(i);
        std::this_thread::sleep_for(every);
        boxes.push_back(heroineBox(program.picture()));
    }
    return boxes;
}

// After the window shows, Return answers the guide's messages until the stage shows the slime.
// Standing, the heroine is found by her palette; holding Right she walks toward the slime (the
// gap between them narrows: the camera may follow her, the slime stands still); Up makes her
// jump (her top rises far above where she stood); Z pressed three times swings the sword (the
// blade reaches out, widening her picture beyond her standing width).
TEST(ProgramHeroine, WalksJumpsAndSwingsWithTheKeyboard) {
    if (!std::getenv("DISPLAY")) SKIP_OR_FAIL_WITHOUT_DISPLAY() << "needs a display";
    ProgramDriver program(ProgramDriver::testFolder());
    ASSERT_TRUE(program.start()) << program.error();
    ASSERT_TRUE(program.waitForWindow(120s)) << program.error();
    const auto limit = std::chrono::steady_clock::now() + 150s;
    ProgramPicture picture;
    while (std::chrono::steady_clock::now() < limit) {
        picture = program.picture();
        if (slimeBox(picture).count > 400) break;
        ASSERT_TRUE(program.tapKey("Return")) << program.error();
        std::this_thread::sleep_for(300ms);
    }
    ASSERT_GT(slimeBox(picture).count, 400) << "no slime within the time limit";
    std::this_thread::sleep_for(1s);
    picture = program.picture();
    const Box stand = heroineBox(picture), slime = slimeBox(picture);
    ASSERT_GT(stand.count, 400) << "no heroine";
    ASSERT_GT(slime.left, stand.right) << "the slime stands to her right";

    ASSERT_TRUE(program.pressKey("Right")) << program.error();
    std::this_thread::sleep_for(700ms);
    picture = program.picture();
    ASSERT_TRUE(program.releaseKey("Right")) << program.error();
    const Box walked = heroineBox(picture), slimeNow = slimeBox(picture);
    ASSERT_GT(walked.count, 400);
    ASSERT_GT(slimeNow.count, 400);
    EXPECT_LT(slimeNow.left - walked.right, slime.left - stand.right - 60) << "she did not walk";

    std::this_thread::sleep_for(500ms);
    const Box before = heroineBox(program.picture());
    const std::vector<Box> jump = watch(program, 12, 60ms, [&](int i) {
        if (i == 0) program.pressKey("Up");
        if (i == 3) program.releaseKey("Up");
    });
    const int highest = std::min_element(jump.begin(), jump.end(), [](const Box& a, const Box& b) {
                            return a.top < b.top;
                        })->top;
    EXPECT_LT(highest, before.top - 80) << "she did not jump";

    std::this_thread::sleep_for(1500ms);
    const Box ready = heroineBox(program.picture());
    const std::vector<Box> swing = watch(program, 15, 60ms, [&](int i) {
        if (i % 5 == 0) program.pressKey("z");
        if (i % 5 == 2) program.releaseKey("z");
    });
    const int widest = std::max_element(swing.begin(), swing.end(), [](const Box& a, const Box& b) {
                           return a.width() < b.width();
                       })->width();
    EXPECT_GT(widest, ready.width() + 25) << "she did not swing";
    EXPECT_EQ(program.stop(), 0) << program.error();
}
}  // namespace
