#include "game/app/stage_hud.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "support/app_stand_ins.h"

namespace {

// Counts every switch it receives.
class CountingTask : public LBgTask {
public:
    explicit CountingTask(std::vector<bool>& switches) : switches_(switches) {}
    void update() override {}
    void reset() override {}
    void setVisible(bool visible) override { switches_.push_back(visible); }
    bool isVisible() const override { return !switches_.empty() && switches_.back(); }
    void setRoomInfo(bool, int, int, bool) override {}

private:
    std::vector<bool>& switches_;
};

class CountingStage : public LStageStandIn {
public:
    std::array<std::vector<bool>, kHudTaskCount> switches;
    std::unique_ptr<LBgTask> createHudTask(LHudTask task) override {
        return std::make_unique<CountingTask>(switches[static_cast<std::size_t>(task)]);
    }
    const std::vector<bool>& of(LHudTask task) const {
        return switches[static_cast<std::size_t>(task)];
    }
};

}  // namespace

// A group is switched only when its remembered state changes: the stage mode, the versus rule
// and the event sequences all ask, often for the state already shown. A reset hides both groups
// and forgets what was shown.
TEST(StageHud, GaugeAndQuestGroupsSwitchOnlyOnChange) {
    CountingStage stage;
    LStageHud hud;
    hud.build(stage);
    hud.reset();
    using V = std::vector<bool>;
    EXPECT_EQ(stage.of(LHudTask::GaugeSelf), V{false});
    hud.showGauges(false);
    hud.showGauges(true);
    hud.showGauges(true);
    hud.showQuestInfo(true);
    EXPECT_EQ(stage.of(LHudTask::GaugeSelf), (V{false, true}));
    EXPECT_EQ(stage.of(LHudTask::GaugeTarget), (V{false, true}));
    EXPECT_EQ(stage.of(LHudTask::QuestInfo), (V{false, true}));
    EXPECT_EQ(stage.of(LHudTask::CharaParam), V{true}) << "not part of either group";
    hud.reset();
    hud.showGauges(true);
    EXPECT_EQ(stage.of(LHudTask::GaugeSelf), (V{false, true, false, true}));
    EXPECT_EQ(stage.of(LHudTask::QuestInfo), (V{false, true, false}));
    hud.release();
    hud.showQuestInfo(true);  // nothing to switch
    EXPECT_EQ(stage.of(LHudTask::QuestInfo), (V{false, true, false}));
}
