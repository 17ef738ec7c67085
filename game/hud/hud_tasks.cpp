/*
 * Maps a task kind to a newly made display task, which the caller owns, and lets the stage arm the
 * quest line's alert through the base class pointer.
 */
#include "game/hud/hud_tasks.h"

#include "game/hud/hud_chara_param.h"
#include "game/hud/hud_gauges.h"
#include "game/hud/hud_quest_info.h"

std::unique_ptr<LBgTask> createStageHudTask(LHudTask task) {
    switch (task) {
        case LHudTask::CharaParam:
            return std::make_unique<LBgTask_charaParam>();
        case LHudTask::GaugeSelf:
            return std::make_unique<LBgTask_gaugeSelf>();
        case LHudTask::GaugeTarget:
            return std::make_unique<LBgTask_gaugeTarget>();
        case LHudTask::QuestInfo:
            return std::make_unique<LBgTask_questInfo>();
        case LHudTask::MessageBox:
            return std::make_unique<LBgTask_messageBox>();
    }
    // Reached only by a value outside the cases above; callers must expect null.
    return nullptr;
}

void armQuestTargetAlert(LBgTask* questInfo) {
    // The cast gives null for a null pointer or another kind of task, so either is ignored.
    if (auto* info = dynamic_cast<LBgTask_questInfo*>(questInfo)) info->armTargetAlert(true);
}
