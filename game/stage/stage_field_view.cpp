#include "game/stage/stage_field_view.h"

#include "game/objects/character_services.h"
#include "game/stage/stage_camera.h"
#include "game/stage/stage_commands.h"
#include "game/stage/stage_field.h"
#include "game/stage/stage_groups.h"
#include "game/stage/stage_host.h"

int LStageFieldView::lockState() const {
    return stageLock();
}

float LStageFieldView::laneSpacing() const {
    return stageField().lanes.spacing;
}

ObjectHandle LStageFieldView::playerSlotCharacter(int slot) const {
    return slot >= 0 && slot < 4 ? stageHost().playerSlotCharacter(slot) : 0;
}

std::span<const ObjectHandle> LStageFieldView::groupList(LStageList list) const {
    const LStageGroups& groups = stageGroups();
    switch (list) {
        case LStageList::Players:
            return groups.list(LStageGroup::Players);
        case LStageList::Enemies:
            return groups.list(LStageGroup::Enemies);
        case LStageList::Allies:
            return groups.list(LStageGroup::Allies);
    }
    return {};
}

int LStageFieldView::laneCount() const {
    return stageField().lanes.count;
}

float LStageFieldView::laneDepth(int lane) const {
    const LLaneTable& lanes = stageField().lanes;
    return lane >= 0 && lane < kMaxLanes ? lanes.depths[lane] : 0.0f;
}

void LStageFieldView::clearCameraOverride() {
    stageCamera().framing().useOverride = false;
}

void LStageFieldView::raiseCameraShake(float amplitude, float decay) {
    stageCamera().raiseShake(amplitude, decay);
}

bool LStageFieldView::probeGround(float x, float y, float& z, float& groundY) const {
    const LStageField& field = stageField();
    if (y <= field.ground) {
        groundY = field.ground;
        return true;
    }
    float bx = x, by = y, bz = z;
    if (!collideStageBlocks(field, bx, by, bz)) return false;
    groundY = by;
    z = bz;
    return true;
}

void installStageCollision() {
    characterServices().groundCollision = stageGroundCallback;
}
