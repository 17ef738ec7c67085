// The application's stage play: the stage's part of the world a game mode starts on and leaves
// (groups, the command queue, the stage lock, the camera; the objects' world is the mode
// machine's), what the application asks of the stage
// mode, and the game modes the stage room builds: the stage mode and, until the title exists, a
// first mode that asks for quest stage 1. The program entry installs the stage play and hands the
// factory to the application's modes, which build the other modes. Main thread only.
//
//   LStagePlayService stagePlay;
//   LStageModeFactory stageModes(app);
//   LMenuWiring menus(app, stageModes, &sound);  // game/menus/menu_wiring.h
//   app.setServices(LAppServices{.modes = &menus.modes(), .stage = &stagePlay, ...});
#pragma once

#include "game/app/mode_services.h"
#include "game/app/stage_play.h"

inline constexpr int kFirstQuestStage = 1;

class LStagePlayService final : public LStagePlay {
public:
    void createStageGroups() override;
    void clearStageGroups() override;
    void destroyStageGroups() override;
    void resetCamera() override;
    void setCameraMode(int mode) override;
    void resetWorld() override;
    void clearStageCommands() override;
    void releaseWorld() override;
    void clearStatusFlags() override;
    void clearCameraTarget() override;
    bool hasStageMode() const override;
    std::uint32_t stageRowFlags() const override;
    bool isStageInPlay() const override;
    bool localPlayerDefeated() const override;
    int stageLock() const override;
    // Whether the stage mode's event sequence runs, and its message window's state.
    bool eventRunning() const override;
    int eventWaitCode() const override;
    std::vector<std::uint32_t> collectPlayerHandles() const override;
    std::uint32_t cameraTarget() const override;
    bool isCharacter(std::uint32_t handle) const override;
    void setCameraTarget(std::uint32_t handle) override;
    void updateStageCamera() override;
    void syncAllObjects() override;
    std::unique_ptr<LBgTask> createHudTask(LHudTask task) override;
};

class GameApp;

class LStageModeFactory final : public LGameModeMaker {
public:
    // The application is borrowed for the factory's life.
    explicit LStageModeFactory(const GameApp& app) : app_(app) {}
    // Mode 8 plays the stage the application asked for; the other ids are their records of the
    // mode table.
    std::unique_ptr<LGameMode> createGameMode(int id) override;

private:
    const GameApp& app_;
};
