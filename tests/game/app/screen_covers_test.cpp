#include "game/app/screen_covers.h"

#include <gtest/gtest.h>

#include "game/app/screen_layouts.h"
#include "game_app_fixture.h"

namespace game_app_test {
namespace {

constexpr std::array<float, 4> kBlack{0.0f, 0.0f, 0.0f, 1.0f};

class ScreenCoversTest : public GameAppTest {
protected:
    ScreenCoversTest() { realScreens_ = true; }
    void SetUp() override {
        GameAppTest::SetUp();
        if (IsSkipped()) return;
        start();
        frame(1.0);  // mode 0 runs
    }
    LScreenCovers& covers() { return static_cast<LScreenCovers&>(*app_->services().screens); }
    float coverAlpha(int display) { return covers().coverSprite(display)->vertexColor()[3]; }
    bool coverShown(int display) { return covers().coverSprite(display)->isVisible(); }
};

// The cover reaches full colour at the step the fade ends; the frame runs no further step.
TEST_F(ScreenCoversTest, FadeOutCoversAtItsStepAndEndsTheFrame) {
    covers().fadeOut(0, kBlack, 30);
    EXPECT_TRUE(coverShown(0));
    EXPECT_FLOAT_EQ(coverAlpha(0), 0.0f);
    for (int i = 0; i < 28; ++i) frame(1.0);
    EXPECT_FLOAT_EQ(coverAlpha(0), 28.0f / 30.0f);
    EXPECT_TRUE(covers().isFading(0));
    frame(4.0);  // steps 29 and 30; a third would follow without the fade's break
    EXPECT_EQ(app_->stepsThisFrame(), 2);
    EXPECT_FLOAT_EQ(coverAlpha(0), 1.0f);
    EXPECT_FALSE(covers().isFading(0));
    EXPECT_TRUE(covers().isCovered(0));
}

TEST_F(ScreenCoversTest, FadeOutOfEveryDisplayTakesTheEnabledOnes) {
    ASSERT_EQ(app_->screenLayout(), 2);
    covers().fadeOut(LScreenCovers::kAllDisplays, kBlack, 10);
    EXPECT_TRUE(covers().isCovered(0));
    EXPECT_TRUE(covers().isCovered(1));
    EXPECT_FALSE(covers().isCovered(2));
    EXPECT_FALSE(covers().isCovered(3));
    EXPECT_TRUE(covers().isCovered(LScreenCovers::kAllDisplays));
}

TEST_F(ScreenCoversTest, FadesAtOnce) {
    covers().fadeOut(0, kBlack, 0);
    EXPECT_TRUE(covers().isCovered(LScreenCovers::kAllDisplays));
    EXPECT_FALSE(covers().isFading(LScreenCovers::kAllDisplays));
    EXPECT_FLOAT_EQ(coverAlpha(0), 1.0f);
    // Uncovering at once still waits for the next step, which hides the cover and ends the
    // frame's steps.
    covers().fadeIn(0, 0);
    EXPECT_TRUE(covers().isFading(0));
    EXPECT_TRUE(coverShown(0));
    frame(4.0);
    EXPECT_EQ(app_->stepsThisFrame(), 1);
    EXPECT_FALSE(coverShown(0));
    EXPECT_FALSE(covers().isFading(0));
    // Not covered: fading in hides the cover and runs no fade.
    covers().fadeIn(1, 20);
    EXPECT_FALSE(covers().isFading(1));
}

TEST_F(ScreenCoversTest, StartOpensNoMenuWhileDisplayZeroFades) {
    stage_.stageMode = stage_.inPlay = true;
    covers().fadeOut(0, kBlack, 30);
    pad_.keys = KEY_START;
    frame(1.0);
    EXPECT_EQ(app_->subModeCount(), 0);
}

TEST_F(ScreenCoversTest, BusyIndicatorCountsTwoNestings) {
    for (int i = 0; i < 3; ++i) covers().showBusyIndicator();
    covers().hideBusyIndicator();
    frame(1.0);
    EXPECT_EQ(covers().busyCount(), 1);
    EXPECT_TRUE(covers().busySprite(0)->isVisible());
    const float angle = covers().busySprite(0)->rotation();
    frame(1.0);
    EXPECT_NE(covers().busySprite(0)->rotation(), angle) << "it spins once per drawn frame";
    covers().hideBusyIndicator();
    EXPECT_FALSE(covers().busySprite(0)->isVisible());
    EXPECT_FALSE(covers().busySprite(1)->isVisible());
    covers().hideBusyIndicator();
    EXPECT_EQ(covers().busyCount(), 0);
}

// The loading indicator shows from the 540th step of a load, never under a dialog.
TEST_F(ScreenCoversTest, LoadingIndicatorShowsAfter540Steps) {
    for (int i = 0; i < 40; ++i) frame(5.0);  // the last load's end is long forgotten
    covers().beginLoad();
    for (int i = 0; i < 539; ++i) covers().updateLoadingIndicator(false);
    EXPECT_FALSE(covers().loadingSprite(0)->isVisible());
    covers().updateLoadingIndicator(false);
    EXPECT_TRUE(covers().loadingSprite(0)->isVisible());
    EXPECT_TRUE(covers().loadingSprite(1)->isVisible());
    covers().updateLoadingIndicator(true);
    EXPECT_FALSE(covers().loadingSprite(0)->isVisible()) << "hidden under a dialog";
    EXPECT_FALSE(covers().loadingSprite(1)->isVisible());
    covers().updateLoadingIndicator(false);
    EXPECT_TRUE(covers().loadingSprite(0)->isVisible()) << "back once the dialog closed";
    covers().endLoad();
    EXPECT_FALSE(covers().loadingSprite(0)->isVisible());
    EXPECT_EQ(covers().loadCount(), 0);
}

TEST_F(ScreenCoversTest, LayoutsRefitTheDisplaysOnlyWhenTheyChange) {
    app_->setScreenLayout(3);
    EXPECT_EQ(context_.bounds(), (RDisplayRect{0, 0, 820, 260})) << "the row's own bounds";
    EXPECT_EQ(context_.displayRect(1), (RDisplayRect{450, 10, 770, 250}));
    app_->setScreenLayout(1);
    EXPECT_EQ(context_.bounds(), (RDisplayRect{0, 0, 400, 480}));
    EXPECT_EQ(context_.displayInDrawOrder(0), 2);
    // The same row again, and rows outside the table, change nothing.
    context_.setContentBounds(RDisplayRect{1, 2, 3, 4});
    for (int row : {1, 5, -1}) app_->setScreenLayout(row);
    EXPECT_EQ(app_->screenLayout(), 1);
    EXPECT_EQ(context_.bounds(), (RDisplayRect{1, 2, 3, 4}));
}

TEST(ScreenLayoutTable, HiddenDisplaysOfLayoutTwo) {
    LScreenCovers covers;
    EXPECT_FALSE(covers.isDisplayHidden(2, 0));
    EXPECT_TRUE(covers.isDisplayHidden(2, 1));
    EXPECT_FALSE(covers.isDisplayHidden(2, 2));
    EXPECT_TRUE(covers.isDisplayHidden(2, 3));
    EXPECT_FALSE(covers.isDisplayHidden(7, 1));
}

// The draw order each layout leaves however the player reaches it: after the render context's
// first set-up (the program start's configuration, one of equal orders, or none), the row the
// application's set-up applies (2), the saved layout, then F5's cycle twice round; and each row
// straight after a first set-up of none. Layouts 3 and 4 give the lower display (1) and its
// backdrop (3) one order, and the lower display stays over it as the layout before drew it (in
// layout 4 both are empty).
TEST(ScreenLayoutTable, EveryPathDrawsTheLowerDisplayOverItsBackdrop) {
    constexpr std::array<std::array<int, 4>, kScreenLayoutCount> kDrawOrder{
        {{}, {2, 3, 1, 0}, {3, 1, 2, 0}, {2, 3, 1, 0}, {2, 3, 1, 0}}};
    enum class FirstSetUp { Start, EqualOrders, None };
    constexpr const char* kFirstSetUpNames[] = {"start's set-up", "equal orders", "no set-up"};
    const auto setUp = [](RRenderContext& context, FirstSetUp first) {
        std::array<RDisplaySettings, RRenderContext::kDisplayCount> settings{};
        settings[0].order = 3;
        settings[1].order = 2;
        settings[2].flags = RDisplaySettings::kWholeWindow | RDisplaySettings::kExcluded;
        settings[3].order = 1;
        const std::array<RDisplayRect, RRenderContext::kDisplayCount> rects{
            {{0, 0, 400, 240}, {40, 240, 360, 480}, {-227, 0, 627, 480}, {0, 240, 400, 480}}};
        if (first == FirstSetUp::Start) context.setUpDisplays(rects, &settings);
        if (first == FirstSetUp::EqualOrders) context.setUpDisplays(rects, nullptr);
    };
    const auto expectOrder = [&](const RRenderContext& context, int row, const std::string& path) {
        std::array<int, 4> order{};
        for (int i = 0; i < 4; ++i) order[std::size_t(i)] = context.displayInDrawOrder(i);
        EXPECT_EQ(order, kDrawOrder[std::size_t(row)]) << path;
    };
    for (FirstSetUp first : {FirstSetUp::Start, FirstSetUp::EqualOrders, FirstSetUp::None}) {
        for (int saved = 1; saved <= 4; ++saved) {
            RRenderContext context;
            setUp(context, first);
            std::string path = std::string(kFirstSetUpNames[int(first)]) + ", rows";
            std::vector<int> rows{2, saved};
            for (int press = 0; press < 8; ++press) rows.push_back(rows.back() % 4 + 1);
            for (int row : rows) {
                path += " " + std::to_string(row);
                applyScreenLayout(row);
                expectOrder(context, row, path);
            }
        }
    }
    for (int row = 1; row <= 4; ++row) {
        RRenderContext context;
        applyScreenLayout(row);
        expectOrder(context, row, "no set-up, row " + std::to_string(row));
    }
}

}  // namespace
}  // namespace game_app_test
