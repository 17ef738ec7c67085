#include <gtest/gtest.h>

#include "game/menus/stage_menu_host.h"
#include "game/stage/stage_mode.h"
#include "tests/game/menus/app_menus_fixture.h"

using app_menus_test::AppMenus;

// The host reads the stage mode's phase: a quest that ends under the open pause menu and its
// confirmation closes both without asking for anything.
TEST_F(AppMenus, AQuestEndingUnderThePauseMenuClosesIt) {
    save_.data.play.playType = 1;
    LAppMenuHost& host = menus_->menuHost();
    EXPECT_FALSE(host.stageModeExists());
    LGameMode_stage stage(1);
    stage.start();
    ASSERT_TRUE(host.stageModeExists());
    EXPECT_EQ(host.stageNumber(), 1);
    EXPECT_EQ(host.questPhase(), 1) << "setting up";
    EXPECT_TRUE(shouldLeaveStageMenu(host));
    stage.setStageState(2);
    EXPECT_FALSE(shouldLeaveStageMenu(host));

    ASSERT_TRUE(app_->pushSubMode(app_->services().modes->createPauseMenu()));
    idle(1);
    press(KEY_RIGHT);
    press(KEY_A);
    ASSERT_EQ(app_->subModeCount(), 2) << "the quit confirmation over the menu";
    stage.setStageState(3);  // cleared
    closeAll();
    EXPECT_EQ(app_->nextModeId(), GameApp::kNoMode);
    stage.finish();
}
