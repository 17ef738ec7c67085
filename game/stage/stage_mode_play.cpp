// What the application's play service asks of the stage mode itself: whether the stage is in
// play (which the mode's finish decides), and the making of the mode.
#include "game/app/game_app.h"
#include "game/app/game_mode_table.h"
#include "game/stage/stage_mode.h"
#include "game/stage/stage_play_service.h"

bool LStagePlayService::isStageInPlay() const {
    const LGameMode_stage* mode = stageMode();
    return mode && mode->isStageInPlay();
}

std::unique_ptr<LGameMode> LStageModeFactory::createGameMode(int id) {
    if (id == GAMEMODE_STAGE) {
        return std::make_unique<LGameMode_stage>(app_.nextStage());
    }
    return ::createGameMode(LGameModeOperation::Create, id);
}
