/*
 * Owns the stage's heads-up-display tasks and passes resets, updates and visibility on to them.
 * Calls do nothing until build makes it active, and a task the stage did not make is skipped. Call
 * reset after build, since release leaves the remembered visibility flags as they were.
 */
#include "game/app/stage_hud.h"

namespace {
constexpr std::array<int, kHudTaskCount> kHudOrder{0, 1, 2, 3, 4};
}  // namespace

void LStageHud::build(LStagePlay& stage) {
    active_ = true;
    for (int i : kHudOrder) tasks_[i] = stage.createHudTask(static_cast<LHudTask>(i));
}

void LStageHud::reset() {
    if (!active_) return;
    for (int i : kHudOrder) {
        if (tasks_[i]) tasks_[i]->reset();
    }
    // Calls show directly, because showGauges and showQuestInfo return early when the remembered
    // flag is already false, whatever the task's real visibility.
    show(LHudTask::GaugeSelf, false);
    show(LHudTask::GaugeTarget, false);
    show(LHudTask::QuestInfo, false);
    gaugesShown_ = questInfoShown_ = false;
    show(LHudTask::CharaParam, true);
}

void LStageHud::release() {
    // This resets the unique_ptr and destroys the task, unlike the call through -> in reset().
    for (int i : kHudOrder) tasks_[i].reset();
    active_ = false;
}

void LStageHud::update() {
    if (!active_) return;
    for (int i : kHudOrder) {
        if (tasks_[i]) tasks_[i]->update();
    }
}

void LStageHud::showRoomInfo(bool show) {
    if (!active_) return;
    setRoomInfo(show, -1, -1, false);
}

void LStageHud::setRoomInfo(bool show, int hostType, int hostLevel, bool random) {
    if (!active_) return;
    if (LBgTask* panel = task(LHudTask::CharaParam))
        panel->setRoomInfo(show, hostType, hostLevel, random);
}

void LStageHud::showGauges(bool visible) {
    if (!active_ || visible == gaugesShown_) return;
    gaugesShown_ = visible;
    show(LHudTask::GaugeSelf, visible);
    show(LHudTask::GaugeTarget, visible);
}

void LStageHud::showQuestInfo(bool visible) {
    if (!active_ || visible == questInfoShown_) return;
    questInfoShown_ = visible;
    show(LHudTask::QuestInfo, visible);
}

void LStageHud::show(LHudTask which, bool visible) {
    if (LBgTask* t = task(which)) t->setVisible(visible);
}
