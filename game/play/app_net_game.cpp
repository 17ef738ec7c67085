/*
 * Connects the online session's steps to the game's random generators, state hash, busy indicator
 * and input ports. World answers go through world(), which asks the mode machine at each call, so
 * seeding, reading and hashing concern the same world.
 */
#include "game/play/app_net_game.h"

#include "engine/core/input/input_manager.h"
#include "engine/core/util/random.h"
#include "game/app/game_app.h"
#include "game/app/mode_machine.h"
#include "game/objects/stage_world.h"

LStageWorld& LAppNetGame::world() const {
    return app_.modeMachine().world();
}

bool LAppNetGame::sharedInputFlag() const {
    return app_.subModeCount() > 0;
}

std::uint32_t LAppNetGame::randomState() const {
    return world().random().getState().w;
}

// Every word of the generator takes the host's state; the stage's start (the world's reset) keeps
// it.
void LAppNetGame::seedRandom(std::uint32_t state) {
    world().seedShared(state);
}

std::uint32_t LAppNetGame::drawRandom() {
    // Advances the general generator and leaves the world's sequence where it is.
    return generalRandom().nextInt();
}

std::uint32_t LAppNetGame::engineRandomState() const {
    return generalRandom().getState().w;
}

std::uint64_t LAppNetGame::stateHash() const {
    return world().stateHash();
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
    // The range is tested before the lookup: -1 and kPortCount both give null, as does a missing
    // input manager.
    return inputs && port >= 0 && port < RInputManager::kPortCount ? inputs->port(port) : nullptr;
}
