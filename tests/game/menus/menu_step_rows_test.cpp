// The shared opening and leaving steps of the menu screens, run one row at a time over the menus'
// started application with the screens' fades written down.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/app/game_app.h"
#include "game/app/game_sound.h"
#include "game/menus/menu_mode_kit.h"
#include "tests/game/menus/app_menus_fixture.h"

namespace {

using app_menus_test::AppMenus;
using game_app_test::QuietScreens;

// Every screen's fades as "in FRAMES" or "out FRAMES" (to black only), and a fade that lasts
// until the test ends it.
class FadeLog : public QuietScreens {
public:
    bool isFading(int display) const override { return display == kAllScreens && fading; }
    void fadeIn(int display, int frames) override {
        if (display == kAllScreens) log += "in " + std::to_string(frames) + ";";
        fading = true;
    }
    void fadeOut(int display, const std::array<float, 4>& colour, int frames) override {
        const bool black = colour == std::array<float, 4>{0.0f, 0.0f, 0.0f, 1.0f};
        if (display == kAllScreens && black) log += "out " + std::to_string(frames) + ";";
        fading = true;
    }

    std::string log;
    bool fading = false;
};

constexpr int kFrom = 7, kTo = 8, kOther = 9, kAskedMode = 15, kShopMusic = 12;

struct StepCase {
    const char* name;
    LMenuStep row;
    bool fadingBefore;
    int stateAfter;
    bool ended;
    const char* fades;  // as FadeLog writes them
};

class MenuStepRows : public AppMenus {
protected:
    void SetUp() override {
        AppMenus::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        app_->setServices(LAppServices{.screens = &fades_});
    }

    FadeLog fades_;
};

TEST_F(MenuStepRows, EachKindDoesItsStepAndMovesOn) {
    // A row that ran on without doing its work (no fade, a wait that never ends, a mode not
    // asked for) or moved on while the screens still fade shows here.
    const StepCase cases[] = {
        {"openMenu",
         {.state = kFrom, .kind = LMenuStepKind::openMenu, .next = kTo},
         false,
         kTo,
         false,
         "in 30;"},
        {"fadeIn",
         {.state = kFrom, .kind = LMenuStepKind::fadeIn, .next = kTo},
         false,
         kTo,
         false,
         "in 30;"},
        {"pass", {.state = kFrom, .kind = LMenuStepKind::pass, .next = kTo}, true, kTo, false, ""},
        {"afterFade fading",
         {.state = kFrom, .kind = LMenuStepKind::afterFade, .next = kTo},
         true,
         kFrom,
         false,
         ""},
        {"afterFade faded",
         {.state = kFrom, .kind = LMenuStepKind::afterFade, .next = kTo},
         false,
         kTo,
         false,
         ""},
        {"fadeOut",
         {.state = kFrom, .kind = LMenuStepKind::fadeOut, .next = kTo},
         false,
         kTo,
         false,
         "out 30;"},
        {"askMode",
         {.state = kFrom, .kind = LMenuStepKind::askMode, .mode = kAskedMode},
         true,
         kFrom,
         true,
         ""},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        fades_.log.clear();
        fades_.fading = c.fadingBefore;
        const std::array rows{LMenuStep{.state = kOther, .kind = LMenuStepKind::pass, .next = 0},
                              c.row};
        int state = kFrom;
        EXPECT_EQ(runMenuStep(rows, LMenuModeKit(*app_), state), c.ended);
        EXPECT_EQ(state, c.stateAfter);
        EXPECT_EQ(fades_.log, c.fades);
        if (c.ended) EXPECT_EQ(app_->nextModeId(), kAskedMode);
    }
}

TEST_F(MenuStepRows, StateWithoutRowIsLeftAlone) {
    const std::array rows{LMenuStep{.state = kOther, .kind = LMenuStepKind::fadeOut, .next = kTo}};
    int state = kFrom;
    EXPECT_FALSE(runMenuStep(rows, LMenuModeKit(*app_), state));
    EXPECT_EQ(state, kFrom);
    EXPECT_EQ(fades_.log, "") << "a row of another state ran";
}

TEST_F(MenuStepRows, OpeningStartsTheRowsMusic) {
    // The shop opens over its own music, the other screens over the menus'.
    const std::array rows{
        LMenuStep{.state = kFrom, .kind = LMenuStepKind::openMenu, .next = kTo},
        LMenuStep{
            .state = kOther, .kind = LMenuStepKind::openMenu, .next = kTo, .bgm = kShopMusic}};
    int state = kFrom;
    runMenuStep(rows, LMenuModeKit(*app_), state);
    EXPECT_EQ(app_->services().sound->currentBgmId(), kBgmUi);
    state = kOther;
    runMenuStep(rows, LMenuModeKit(*app_), state);
    EXPECT_EQ(app_->services().sound->currentBgmId(), kShopMusic);
}

TEST_F(MenuStepRows, EnumStatesKeepTheirType) {
    enum State : int { kA = 3, kB = 4 };
    const std::array rows{LMenuStep{.state = kA, .kind = LMenuStepKind::pass, .next = kB}};
    State state = kA;
    runMenuStep(rows, LMenuModeKit(*app_), state);
    EXPECT_EQ(state, kB);
}

TEST(MenuWaitSteps, SpendsOneStepAtATime) {
    int wait = 2;
    EXPECT_TRUE(spendWaitStep(wait));
    EXPECT_EQ(wait, 1);
    EXPECT_TRUE(spendWaitStep(wait));
    EXPECT_FALSE(spendWaitStep(wait)) << "the step after the wait is the screen's own";
    EXPECT_EQ(wait, 0);
}

}  // namespace
