// The five heads-up-display tasks as the stage service makes them (LStagePlay::createHudTask),
// and the two calls the stage mode makes on them each area.
//
//   std::unique_ptr<LBgTask> panel = createStageHudTask(LHudTask::CharaParam);
//   armQuestTargetAlert(app.hudTask(LHudTask::QuestInfo));   // a new area or versus timer
#pragma once

#include <memory>

#include "game/app/stage_play.h"

std::unique_ptr<LBgTask> createStageHudTask(LHudTask task);
// Arms the quest line's flash for the next start of play; nothing for another task or null.
void armQuestTargetAlert(LBgTask* questInfo);
