// What the application's play service asks of the stage mode itself: whether the stage is in
// play (which the mode's finish decides), and the making of the mode.
#include "game/app/game_app.h"
#include "game/app/game_mode_table.h"
#include "game/app/online_session.h"
#include "game/stage/stage_mode.h"
#include "game/stage/stage_mode_view.h"
#include "game/stage/stage_play_service.h"

bool LStagePlayService::isStageInPlay() const {
    const LGameMode_stage* mode = stageMode();
    return mode && mode->isStageInPlay();
}

namespace stage_mode_play {
// In a network game every machine's steps read the same words: each slot's pad comes from the
// online session's device for it (the lock-step's), this machine's own slot included; otherwise
// from the local ports.
LStagePadSource sessionPads(const GameApp& app) {
    return [&app](int slot, CharaPad& pad) {
        LOnlineSession* online = app.services().online;
        const RInput* device = online ? online->playerInputDevice(slot) : nullptr;
        readDevicePad(device ? device : localInputPort(slot), pad);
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
