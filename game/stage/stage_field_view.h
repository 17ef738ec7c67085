// The part of the objects' stage view that the stage room answers by itself: the stage lock, the
// lanes and ground of the field, the player slots, the group lists and the camera's override and
// shake. The stage mode derives its view from this one and adds what only it knows (removal
// bookkeeping, quest and versus play, revival). installStageCollision makes every character
// collide with the field. Main thread only.
#pragma once

#include "game/objects/stage_view.h"

class LStageFieldView : public LStageView {
public:
    int lockState() const override;
    float laneSpacing() const override;
    ObjectHandle playerSlotCharacter(int slot) const override;
    // Players, the enemies and the allies of the stage's lists.
    std::span<const ObjectHandle> groupList(LStageList list) const override;
    int laneCount() const override;
    float laneDepth(int lane) const override;
    void clearCameraOverride() override;
    void setCameraMode(int mode) override;
    void raiseCameraShake(float amplitude, float decay) override;
    bool probeGround(float x, float y, float& z, float& groundY) const override;
    // Outside the walls, the front and back limits, on or below the ground, at or above the
    // ceiling, or inside a stage block.
    bool isPointBlocked(const LVec3& p) const override;
    bool stopsShot(const LVec3& p) const override;
    float ceilingHeight() const override;
    float itemRiseLimit() const override;
    // Lists the item in the stage's item group.
    bool listPlacedItem(ObjectHandle item) override;
};

// Characters collide with the stage field after every move.
void installStageCollision();
