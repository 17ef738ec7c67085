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

void readSessionPad(LOnlineSession* session, bool onlinePlay, int slot, CharaPad& out) {
    const RInput* device = session ? session->playerInputDevice(slot) : nullptr;
    readDevicePad(device ? device : onlinePlay ? nullptr : localInputPort(slot), out);
}

namespace stage_mode_play {
LStagePadSource sessionPads(const GameApp& app) {
    return [&app](int slot, CharaPad& pad) {
        const LAppServices& services = app.services();
        const bool onlinePlay =
            services.save && services.save->gameData().play.connectMode != kConnectOffline;
        readSessionPad(services.online, onlinePlay, slot, pad);
    };
}
}  // namespace stage_mode_play

std::unique_ptr<LGameMode> LStageModeFactory::createGameMode(int id) {
    if (id == GAMEMODE_STAGE) {
        return std::make_unique<LGameMode_stage>(app_.nextStage(),
                                                 stage_mode_play::sessionPads(app_));
    }
    return ::createGameMode(LGameModeOperation::Create, id);
}
