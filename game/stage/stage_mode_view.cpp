#include "game/stage/stage_mode_view.h"

#include "engine/core/input/input.h"
#include "engine/core/input/input_manager.h"
#include "game/objects/command_input.h"
#include "game/stage/stage_mode.h"
#include "game/stage/stage_mode_host.h"

bool LStageModeView::approveRemoval(LCharacter& character) {
    return mode_.uncountStageObject(character);
}

bool LStageModeView::isQuestPlay() const {
    const int play = mode_.playType();
    return (play >= 1 && play <= 4) || (play >= 6 && play <= 10);
}

bool LStageModeView::isVersusPlay() const {
    const int play = mode_.playType();
    return play >= 12 && play <= 14;
}

bool LStageModeView::mayRevive(const LCharacter& character) const {
    return mode_.isOnlinePartyCharacter(character);
}

bool LStageModeView::rejoinSwitchOn() const {
    return mode_.rejoinAllowed();
}

bool LStageModeView::isPlayerSlotDisconnected(int slot) const {
    return mode_.isPlayerSlotDisconnected(slot);
}

bool LStageModeView::reviveStagePlayer(LCharacter& character) {
    return mode_.reviveStagePlayer(character);
}

namespace {

LStagePadSource gPadSource;

}  // namespace

void setStagePadSource(LStagePadSource source) {
    gPadSource = std::move(source);
}

void LStageModeView::slotInput(int slot, CharaPad& out) const {
    out = {};
    if (gPadSource) {
        gPadSource(slot, out);
        return;
    }
    const RInputManager* manager = RInputManager::instance();
    const RInput* port = manager ? manager->activePort(slot) : nullptr;
    if (!port) return;
    out.held = port->held();
    out.pressed = port->pressed();
    out.released = port->released();
}

bool LStageModeHost::stageModeExists() const {
    return stageMode() != nullptr;
}

const LStageRow* LStageModeHost::currentStage() const {
    const LGameMode_stage* mode = stageMode();
    return mode ? playableStageRow(mode->stageNumber()) : nullptr;
}

void LStageModeHost::countStageSpawn(LCharacter& character, bool nonPlayerTeam) {
    if (LGameMode_stage* mode = stageMode()) mode->countStageSpawn(character, nonPlayerTeam);
}

int LStageModeHost::stageState() const {
    const LGameMode_stage* mode = stageMode();
    return mode ? mode->stageState() : 0;
}

LVec3 LStageModeHost::focusPoint() const {
    const LGameMode_stage* mode = stageMode();
    return mode ? mode->focusPoint() : LVec3{};
}

bool LStageModeHost::enemiesRetreating() const {
    const LGameMode_stage* mode = stageMode();
    return mode && mode->enemiesRetreating();
}
