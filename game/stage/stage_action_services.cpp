#include "game/stage/stage_action_services.h"

#include "game/objects/character.h"
#include "game/stage/stage_field.h"
#include "game/stage/stage_mode.h"

int LStageActionServices::dropKind(const LCharacter& character) {
    return character.dropCode;
}

bool LStageActionServices::laneBlockedAt(int lane, float x) {
    const LLaneTable& lanes = stageField().lanes;
    if (lane < 0 || lane >= lanes.count) return false;
    const LObstacleRange& r = lanes.blocked[std::size_t(lane)];
    if (r.first < 0 && r.last < 0) return false;
    return x > r.first && x < r.last;
}

bool LStageActionServices::stageModeRunning() {
    return stageMode() != nullptr;
}

void LStageActionServices::countStageDefeat() {
    if (LGameMode_stage* mode = stageMode()) mode->countLeaving();
}
