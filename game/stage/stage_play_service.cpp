/*
 * Forwards the application's stage requests to the stage's global objects: groups, world flags,
 * command queue, camera, lock and running state. It holds no state of its own, so every answer is
 * read fresh at the call. Creating, clearing, destroying and releasing all come down to emptying
 * the same groups, which makes repeating them or changing their order harmless to the groups.
 * Queries about a running stage give false or 0 when there is none.
 */
#include "game/stage/stage_play_service.h"

#include "game/app/game_app.h"
#include "game/app/game_mode_table.h"
#include "game/hud/hud_tasks.h"
#include "game/objects/character.h"
#include "game/objects/character_upkeep.h"
#include "game/objects/object_factory.h"
#include "game/objects/object_update.h"
#include "game/objects/stage_world.h"
#include "game/stage/stage_book.h"
#include "game/stage/stage_camera.h"
#include "game/stage/stage_commands.h"
#include "game/stage/stage_groups.h"
#include "game/stage/stage_state.h"

namespace {

constexpr int kCameraDefault = 1;

}  // namespace

void LStagePlayService::createStageGroups() {
    stageGroups().clear();
}

void LStagePlayService::clearStageGroups() {
    stageGroups().clear();
}

// The burning, shocked and petrified marks of the last mode's characters.
void LStagePlayService::clearStatusFlags() {
    // The complement is computed as an int, hence the cast back to the flags' 8 bits; the other
    // flags stay as they are.
    stageWorld().flags &=
        std::uint8_t(~(kStageFlagBurning | kStageFlagShocked | kStageFlagPetrified));
}

void LStagePlayService::destroyStageGroups() {
    stageGroups().clear();
}

void LStagePlayService::resetCamera() {
    // The amplitude is zeroed apart from the mode, so a shake still under way does not carry on
    // after the reset.
    stageCamera().framing().shakeAmplitude = 0;
    stageCamera().setMode(kCameraDefault);
}

void LStagePlayService::setCameraMode(int mode) {
    stageCamera().setMode(mode);
}

void LStagePlayService::resetWorld() {
    stageGroups().clear();
    ::stageLock() = 0;
}

void LStagePlayService::clearStageCommands() {
    stageCommands().clear();
}

void LStagePlayService::releaseWorld() {
    stageGroups().clear();
}

void LStagePlayService::clearCameraTarget() {
    stageCamera().setTarget(0);
}

bool LStagePlayService::hasStageMode() const {
    return stageModeRunning();
}

std::uint32_t LStagePlayService::stageRowFlags() const {
    const LStageRow* row = runningStageRow();
    return row ? row->flags : 0;
}

bool LStagePlayService::localPlayerDefeated() const {
    // The mode is tested first because the state pointer is used without a null test: this relies
    // on a running mode having a state.
    return stageModeRunning() && findStageState()->rules.localPlayerDefeated;
}

int LStagePlayService::stageLock() const {
    // The leading :: is needed: without it the name would find this method and call itself
    // forever. The same holds for syncAllObjects.
    return ::stageLock();
}

bool LStagePlayService::eventRunning() const {
    const LStageState* state = findStageState();
    // A state may have no events, so both pointers are tested.
    return state && state->events && state->events->sequences().running();
}

int LStagePlayService::eventWaitCode() const {
    const LStageState* state = findStageState();
    // 0 also stands for no events, so a caller cannot tell that from a window state whose value is
    // 0.
    return state && state->events ? int(state->events->messageWindow().state()) : 0;
}

std::vector<std::uint32_t> LStagePlayService::collectPlayerHandles() const {
    return stageGroups().collect(LStageGroup::Players);
}

std::uint32_t LStagePlayService::cameraTarget() const {
    return stageCamera().target();
}

bool LStagePlayService::isCharacter(std::uint32_t handle) const {
    return asCharacter(lookupObject(handle)) != nullptr;
}

void LStagePlayService::setCameraTarget(std::uint32_t handle) {
    stageCamera().setTarget(handle);
}

void LStagePlayService::updateStageCamera() {
    stageCamera().update();
}

void LStagePlayService::syncAllObjects() {
    ::syncAllObjects();
}

std::unique_ptr<LBgTask> LStagePlayService::createHudTask(LHudTask task) {
    return createStageHudTask(task);
}
