// The stage mode's fixed step: the record is read at the edge (update) and the step itself
// (stepStage) sees only the world and the record.
#include "game/objects/stage_world.h"
#include "game/stage/stage_host.h"
#include "game/stage/stage_mode.h"
#include "game/stage/stage_mode_view.h"
#include "game/stage/stage_state.h"
#include "game/stage/stage_step.h"

int stepStage(LStageWorld& world, const LStepInput& input) {
    const LStageWorldScope current(world);
    LStageState& state = stageState();
    state.input = input;
    return state.mode ? state.mode->step() : 0;
}

LStepInput LGameMode_stage::readInput() {
    LStepInput input;
    input.frame = stepsRun_++;
    view_->readInput(input);
    return input;
}

int LGameMode_stage::update() {
    const int finished = stepStage(stageWorld(), readInput());
    if (const LStageState* state = findStageState())
        peerView_.afterStep(state->slots, stageHost().localPlayerSlot());
    return finished;
}
