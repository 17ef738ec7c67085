/*
 * Answers the objects' questions about the stage by reading the current field, lock, groups and
 * camera at the time of the call, and keeps no state of its own. Point tests compare against the
 * field's limits first and then try the stage blocks. Since the block test moves the point it is
 * given, they hand it copies.
 */
#include "game/stage/stage_field_view.h"

#include <limits>

#include "game/objects/character_services.h"
#include "game/stage/stage_camera.h"
#include "game/stage/stage_commands.h"
#include "game/stage/stage_field.h"
#include "game/stage/stage_groups.h"
#include "game/stage/stage_state.h"

int LStageFieldView::lockState() const {
    return stageLock();
}

float LStageFieldView::laneSpacing() const {
    return stageField().lanes.spacing;
}

ObjectHandle LStageFieldView::playerSlotCharacter(int slot) const {
    // The leading :: is needed: without it the call would find this member again and recurse
    // without end.
    return ::playerSlotCharacter(slot);
}

// The span shows the raw slots, empty and stale handles included, so callers must resolve what
// they read. An unlisted value gives an empty span.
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
    // The bound is the table's size of 8, not the lane count; outside it the depth is 0.
    return lane >= 0 && lane < kMaxLanes ? lanes.depths[lane] : 0.0f;
}

void LStageFieldView::clearCameraOverride() {
    stageCamera().framing().useOverride = false;
}

void LStageFieldView::setCameraMode(int mode) {
    stageCamera().setMode(mode);
}

void LStageFieldView::raiseCameraShake(float amplitude, float decay) {
    stageCamera().raiseShake(amplitude, decay);
}

// On or below the ground, z is left as it was; inside a block, groundY is its top and z follows
// the block's shift, while the shift in x is dropped. When the result is false neither output is
// written.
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

bool LStageFieldView::isPointBlocked(const LVec3& p) const {
    const LStageField& field = stageField();
    if (p.y <= field.ground) return true;
    // A ceiling no higher than the ground means there is none, so a field with both at 0 does not
    // block everything above it.
    if (field.ceiling > field.ground && p.y >= field.ceiling) return true;
    if (p.x <= field.leftWall || p.x >= field.rightWall) return true;
    if (p.z >= field.frontWall || p.z <= field.backWall) return true;
    float x = p.x, y = p.y, z = p.z;
    return collideStageBlocks(field, x, y, z);
}

// Differs from isPointBlocked only in ignoring the ceiling, so a shot may fly above it.
bool LStageFieldView::stopsShot(const LVec3& p) const {
    const LStageField& field = stageField();
    if (p.y <= field.ground) return true;
    if (p.x <= field.leftWall || p.x >= field.rightWall) return true;
    if (p.z >= field.frontWall || p.z <= field.backWall) return true;
    float x = p.x, y = p.y, z = p.z;
    return collideStageBlocks(field, x, y, z);
}

float LStageFieldView::ceilingHeight() const {
    const LStageField& field = stageField();
    // Without a ceiling the largest float is returned, so callers can compare heights without a
    // special case.
    return field.ceiling > field.ground ? field.ceiling : std::numeric_limits<float>::max();
}

float LStageFieldView::itemRiseLimit() const {
    const LStageField& field = stageField();
    return field.itemRiseLimit() > field.ground ? field.itemRiseLimit()
                                                : std::numeric_limits<float>::max();
}

bool LStageFieldView::listPlacedItem(ObjectHandle item) {
    // False when all 32 item slots hold living objects; a slot whose object has died is reused.
    return stageGroups().add(LStageGroup::Items, item) >= 0;
}

void installStageCollision() {
    // Characters reach the field only through this callback, so it must be set before their moves
    // can collide.
    characterServices().groundCollision = stageGroundCallback;
}
