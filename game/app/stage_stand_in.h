// Stands in for stage play until it is built: no stage mode, no camera target, no event and no
// heads-up-display tasks.
#pragma once

#include "game/app/stage_play.h"

// Implements LStagePlay with no state at all. Commands have empty bodies and queries give false,
// 0, an empty list or null, so nothing set is remembered: after setCameraTarget(5), cameraTarget()
// still returns 0.
class LStageStandIn : public LStagePlay {
public:
    void createStageGroups() override {}
    void clearStageGroups() override {}
    void destroyStageGroups() override {}
    void resetCamera() override {}
    void setCameraMode(int) override {}
    void resetWorld() override {}
    void clearStageCommands() override {}
    void releaseWorld() override {}
    void clearStatusFlags() override {}
    void clearCameraTarget() override {}
    bool hasStageMode() const override { return false; }
    std::uint32_t stageRowFlags() const override { return 0; }
    bool isStageInPlay() const override { return false; }
    bool localPlayerDefeated() const override { return false; }
    int stageLock() const override { return 0; }
    bool eventRunning() const override { return false; }
    int eventWaitCode() const override { return 0; }
    std::vector<std::uint32_t> collectPlayerHandles() const override { return {}; }
    std::uint32_t cameraTarget() const override { return 0; }
    bool isCharacter(std::uint32_t) const override { return false; }
    void setCameraTarget(std::uint32_t) override {}
    void updateStageCamera() override {}
    void syncAllObjects() override {}
    // LStageHud::build stores this null for each of its five tasks. The display still becomes
    // active, but its update, reset and show find no task to call, so callers need no special
    // case.
    std::unique_ptr<LBgTask> createHudTask(LHudTask) override { return nullptr; }
};
