// What the application's play service asks of the stage mode itself: whether the stage is in
// play (which the mode's finish decides), and the making of the mode.
#include "game/app/game_app.h"
#include "game/app/game_mode_table.h"
#include "game/app/online_session.h"
#include "game/app/save_data.h"
#include "game/save/game_data.h"
#include "game/stage/stage_mode.h"
#include "game/stage/stage_mode_view.h"
#include "game/stage/stage_play_service.h"

bool LStagePlayService::isStageInPlay() const {
    const LGameMode_stage* mode = stageMode();
    return mode && mode->isStageInPlay();
}

void readSessionInput(LOnlineSession* session, bool onlinePlay, LStepInput& input) {
    if (session && session->stepInput(input)) return;
    for (int slot = 0; slot < kStepSlotCount; ++slot)
        readDevicePad(onlinePlay ? nullptr : localInputPort(slot), input.pads[std::size_t(slot)]);
}

namespace stage_mode_play {
LStageInputSource sessionInput(const GameApp& app) {
    return [&app](LStepInput& input) {
        const LAppServices& services = app.services();
        const bool onlinePlay =
            services.save && services.save->gameData().play.connectMode != kConnectOffline;
        readSessionInput(services.online, onlinePlay, input);
    };
}
}  // namespace stage_mode_play

std::unique_ptr<LGameMode> LStageModeFactory::createGameMode(int id) {
    if (id == GAMEMODE_STAGE) {
        return std::make_unique<LGameMode_stage>(app_.nextStage(),
                                                 stage_mode_play::sessionInput(app_));
    }
    return ::createGameMode(LGameModeOperation::Create, id);
}
