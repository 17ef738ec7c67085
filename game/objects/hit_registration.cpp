// Entering an object's evaluated frame boxes into the hit pools.
#include <cmath>
#include <cstring>

#include "engine/core/util/float_math.h"
#include "game/objects/angle_ops.h"
#include "game/objects/frame_boxes.h"
#include "game/objects/hit_object.h"
#include "game/objects/hit_pools.h"
#include "game/objects/stage_world.h"

namespace {

std::int16_t s16At(const std::array<std::uint8_t, kRboxAttackRecordSize>& r, int at) {
    return std::int16_t(r[at] | r[at + 1] << 8);
}

float f32At(const std::array<std::uint8_t, kRboxAttackRecordSize>& r, int at) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= std::uint32_t(r[at + i]) << (8 * i);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// The attack values of the frame's attack record, scaled by power.
AttackEntry attackTemplate(const LHit& object, std::uint16_t attackId, int power) {
    const auto& r = stageWorld().frameBoxes.attack;
    AttackEntry e;
    e.owner = object.handle;
    e.statusKind = r[0];
    e.attribute = r[1];
    e.reactionKind = r[2];
    e.hitStopFrames = r[3];
    const float angle = float(s16At(r, 6)) * kPi / 180;
    e.dir = {sinOf(angle), cosFloat(angle), 0};
    e.force = f32At(r, 8);
    e.duration = std::uint16_t(s16At(r, 12));
    e.redPower = std::int16_t(s16At(r, 14) * (power + 3) / 8);
    e.realPower = std::int16_t(s16At(r, 16) * (power + 3) / 8);
    e.attackId = attackId;
    return e;
}

LVec3 worldCentre(const RboxBox& box, const LVec3& position) {
    return {box.centre.x + position.x, box.centre.y + position.y, box.centre.z + position.z};
}

LVec3 halfWithDepth(const RboxBox& box, float depthWhenZero) {
    return {box.half.x, box.half.y, box.half.z == 0 ? depthWhenZero : box.half.z};
}

}  // namespace

void LHit::registerAttackBoxes(std::uint16_t attackId, float defaultHalfDepth, int power) {
    HitPools& pools = stageWorld().hits;
    const FrameBoxLists& boxes = stageWorld().frameBoxes;
    AttackEntry attack = attackTemplate(*this, attackId, power);
    const bool newAttack = boxes.attack[kAttackNewByte] != 0;
    if (boxKinds & kBoxesAttack) {
        for (int i = 0; i < boxes.list(1).count; ++i) {
            attack.centre = worldCentre(boxes.list(1).boxes[i], position);
            attack.half = halfWithDepth(boxes.list(1).boxes[i], 1.0f);
            if (newAttack) rearmHitHistory();
            pools.currentAttacks().add(attack);
        }
    }
    if (boxKinds & kBoxesGuard) {
        for (int i = 0; i < boxes.list(2).count; ++i) {
            attack.centre = worldCentre(boxes.list(2).boxes[i], position);
            attack.half = halfWithDepth(boxes.list(2).boxes[i], 1.0f);
            pools.guard.add(attack);
        }
    }
    if (boxKinds & kBoxesBody) {
        for (int i = 0; i < boxes.list(3).count; ++i) {
            const RboxBox& box = boxes.list(3).boxes[i];
            pools.body.add(
                {handle, worldCentre(box, position), halfWithDepth(box, defaultHalfDepth / 2), 0});
        }
    }
    if (boxKinds & kBoxesPush) {
        for (int i = 0; i < boxes.list(4).count; ++i) {
            const RboxBox& box = boxes.list(4).boxes[i];
            pools.push.add({handle, worldCentre(box, position),
                            halfWithDepth(box, defaultHalfDepth / 2), 0, 0});
        }
    }
    for (LReceivedHit& r : records) r.redSum = r.realSum = r.stepWord = 0;
}
