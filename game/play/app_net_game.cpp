#include "game/play/app_net_game.h"

#include "engine/core/input/input_manager.h"
#include "engine/core/util/random.h"
#include "game/objects/stage_world.h"

std::uint32_t LAppNetGame::randomState() const {
    return helpers_.gameRandom().getState().w;
}

void LAppNetGame::seedRandom(std::uint32_t state) {
    helpers_.gameRandom().seed(state);
}

std::uint32_t LAppNetGame::drawRandom() {
    return generalRandom().nextInt();
}

std::uint64_t LAppNetGame::stateHash() const {
    return stageWorld().stateHash();
}

void LAppNetGame::showBusyIndicator(bool shown) {
    if (shown) {
        helpers_.showBusy();
    } else {
        helpers_.hideBusy();
    }
}

RInput* LAppNetGame::portInput(int port) {
    const RInputManager* inputs = RInputManager::instance();
    return inputs && port >= 0 && port < RInputManager::kPortCount ? inputs->port(port) : nullptr;
}
