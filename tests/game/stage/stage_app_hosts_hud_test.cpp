// The stage mode's services as the running application answers them for the heads-up display:
// the panels shown through the application's HUD groups, the quest alert armed on its quest
// line, and its world as the overhead gauges' scene root.
#include <gtest/gtest.h>

#include "game/app/game_app_fixture.h"
#include "game/stage/hud_tasks.h"
#include "game/stage/stage_app_hosts.h"
#include "hud_probe.h"

namespace {

// The recording stage, but with the HUD tasks the stage play service makes.
class StageWithHud : public game_app_test::RecordingStage {
public:
    using RecordingStage::RecordingStage;
    std::unique_ptr<LBgTask> createHudTask(LHudTask task) override {
        return createStageHudTask(task);
    }
};

class StageAppHostsHudTest : public game_app_test::GameAppTest {
protected:
    void SetUp() override {
        GameAppTest::SetUp();
        if (IsSkipped()) return;
        LAppServices services;
        services.stage = &stage_;
        app_->setServices(services);
        start();
        app_->buildStageHud();
        app_->resetStageHud();
        hosts_.install();
    }
    void TearDown() override {
        hosts_.uninstall();
        if (app_) app_->releaseStageHud();
        GameAppTest::TearDown();
    }

    StageWithHud stage_{journal_};
    LStageAppHosts hosts_;
};

}  // namespace

TEST_F(StageAppHostsHudTest, PanelsAlertAndSceneRootGoToTheApplication) {
    LBgTask* info = app_->hudTask(LHudTask::QuestInfo);
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(probeQuestLine(info).visible);
    EXPECT_FALSE(probeOwnGauge(app_->hudTask(LHudTask::GaugeSelf)).visible);

    stageModeServices().showHudPanels(true);
    EXPECT_TRUE(probeQuestLine(info).visible);
    EXPECT_TRUE(probeOwnGauge(app_->hudTask(LHudTask::GaugeSelf)).visible);
    stageModeServices().showHudPanels(false);
    EXPECT_FALSE(probeQuestLine(info).visible);

    EXPECT_FALSE(probeQuestLine(info).alertArmed);
    stageModeServices().armTargetAlert();
    EXPECT_TRUE(probeQuestLine(info).alertArmed);

    EXPECT_EQ(stageModeServices().sceneRoot().get(), static_cast<RNode*>(app_->world()));
}
