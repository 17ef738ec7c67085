// The game-mode machine: the pending game mode started after its delay, the current mode
// updated and finished, the sub-mode stack over it, and the game world every game mode starts
// on. The machine resets the world (the objects' stage world, the stage's part and the HUD)
// before it makes a game mode and releases it after the mode is deleted, so a mode's own
// construction and destruction see a fresh world and reach nothing else. It borrows the
// application's services and HUD for its life. Main thread only.
//
//   LModeMachine machine(services, hud);
//   machine.initGameModes();                              // mode 0 is pending
//   if (machine.startPendingMode()) relayout();    // each drawn frame, with no sub-mode
//   machine.updateMode();                          // each fixed step
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/app/app_services.h"
#include "game/app/game_mode_table.h"
#include "game/app/mode.h"
#include "game/app/stage_hud.h"
#include "game/objects/stage_world.h"

class LModeMachine {
public:
    static constexpr int kNoMode = kNoGameMode;

    // language: the application's language setting, handed to every game mode made.
    LModeMachine(const LAppServices& services, LStageHud& hud, const int& language);
    ~LModeMachine();
    LModeMachine(const LModeMachine&) = delete;
    LModeMachine& operator=(const LModeMachine&) = delete;

    // The world the game modes play on.
    LStageWorld& world() { return world_; }

    // Runs every game mode's static set-up; mode 0 is pending with no delay.
    void initGameModes();
    // Finishes and deletes the current mode, then runs every mode's static tear-down.
    void finalGameModes();
    // Deletes every stacked sub-mode without finishing it.
    void clearSubModes();

    // The current mode's frame hook, or after the delay the pending mode made and started. A
    // mode that cannot be made stays pending and is tried again at the next frame. True when
    // a mode started.
    bool startPendingMode();
    // The current mode's step; a finished mode is deleted and the next one made pending.
    void updateMode();
    // The top sub-mode's step; a finished one is deleted and the one below resumed.
    void updateSubModes();

    // Asks every stacked sub-mode and the current mode to finish and mode id to follow; stage
    // counts only for the stage mode. Ids outside 0..41 are ignored.
    void requestGameMode(int id, int stage);
    // Asks every stacked sub-mode and the current mode to finish, with no mode to follow yet.
    void requestFinishAll();
    // Suspends the top, stacks the sub-mode and starts it; false for null.
    bool pushSubMode(std::unique_ptr<LSubMode> subMode);

    void resetGameWorld();
    void releaseGameWorld();

    LGameMode* currentMode() const { return currentMode_.get(); }
    LSubMode* topSubMode() const {
        return subModeStack_.empty() ? nullptr : subModeStack_.back().get();
    }
    int subModeCount() const { return subModeCount_; }
    int currentModeId() const { return currentModeId_; }
    int previousModeId() const { return previousModeId_; }
    int nextModeId() const { return nextModeId_; }
    int startDelay() const { return startDelay_; }
    int currentStage() const { return currentStage_; }
    int nextStage() const { return nextStage_; }
    int previousStage() const { return previousStage_; }
    // Set-up starts with no stage.
    void clearStages() { currentStage_ = nextStage_ = previousStage_ = 0; }

private:
    void deleteCurrentMode();
    void switchAnimeSetGroups(int oldMode, int newMode);

    const LAppServices& services_;
    LStageHud& hud_;
    const int& language_;
    // The game's one stage world, current while the machine lives; it outlives the modes.
    LStageWorld world_;
    std::unique_ptr<LGameMode> currentMode_;
    std::vector<std::unique_ptr<LSubMode>> subModeStack_;  // the last is the top
    int subModeCount_ = 0;
    int startDelay_ = 0;  // drawn frames before the pending mode starts
    int currentModeId_ = kNoMode;
    int previousModeId_ = kNoMode;
    int nextModeId_ = kNoMode;
    int currentStage_ = 0, nextStage_ = 0, previousStage_ = 0;
};
