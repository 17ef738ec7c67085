// The five stage heads-up-display tasks the stage service makes: built with a game mode's
// world, reset when a mode starts, updated once per fixed step in a fixed order and released
// with the world. Main thread only.
//
//   hud.build(stage);   // a game mode's world is reset
//   hud.update();       // each fixed step
//   hud.release();      // the world is released
#pragma once

#include <array>
#include <memory>

#include "game/app/stage_play.h"

class LStageHud {
public:
    // Asks the stage for each task (a task it does not make stays empty).
    void build(LStagePlay& stage);
    // Every task reset; gauges and quest line hidden, the character panel shown.
    void reset();
    void release();
    void update();
    // The character panel's online room line.
    void showRoomInfo(bool show);
    void setRoomInfo(bool show, int hostType, int hostLevel, bool random);
    // The two gauges together, and the quest line: each switched only when its remembered
    // state differs (both hidden by reset).
    void showGauges(bool visible);
    void showQuestInfo(bool visible);

    bool active() const { return active_; }
    LBgTask* task(LHudTask task) const { return tasks_[static_cast<int>(task)].get(); }

private:
    void show(LHudTask task, bool visible);

    bool active_ = false;
    bool gaugesShown_ = false, questInfoShown_ = false;
    std::array<std::unique_ptr<LBgTask>, kHudTaskCount> tasks_;
};
