// Entering a character's frame boxes into the hit pools.
#include <cmath>
#include <cstring>

#include "engine/core/util/float_math.h"
#include "game/actions/action_local.h"
#include "game/actions/common_actions.h"
#include "game/objects/angle_ops.h"
#include "game/objects/frame_boxes.h"
#include "game/objects/hit_pools.h"
#include "game/objects/stage_world.h"

namespace {

constexpr std::uint16_t kCharacterAttackId = 64;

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

AttackEntry attackOfFrame(const LCharacter& c) {
    const auto& r = stageWorld().frameBoxes.attack;
    AttackEntry e;
    e.owner = c.handle;
    e.statusKind = r[0];
    e.attribute = r[1];
    e.reactionKind = r[2];
    e.hitStopFrames = (c.charaFlags & kCharaReentry) ? 4 : r[3];
    e.chipFlag = r[4];
    const float angle = float(s16At(r, 6)) * kPi / 180;
    e.dir = {sinOf(angle), cosFloat(angle), 0};
    if (c.facingLeft()) e.dir.x = -e.dir.x;
    e.force = f32At(r, 8);
    e.duration = std::uint16_t(s16At(r, 12));
    const int attack = c.stats[kStatAttack] + 3;
    e.redPower = std::int16_t(s16At(r, 14) * attack / 8);
    e.realPower = std::int16_t(s16At(r, 16) * attack / 8);
    e.attackId = kCharacterAttackId;
    return e;
}

LVec3 centreOf(const RboxBox& box, const LVec3& p) {
    return {box.centre.x + p.x, box.centre.y + p.y, box.centre.z + p.z};
}

LVec3 halfOf(const RboxBox& box, float depthWhenZero) {
    return {box.half.x, box.half.y, box.half.z == 0 ? depthWhenZero : box.half.z};
}

void addAttacks(LCharacter& c, const FrameBoxList& list, HitPool<AttackEntry>& pool, float depth,
                bool attackKind) {
    if (list.count == 0) return;
    AttackEntry e = attackOfFrame(c);
    const bool clearHistory = stageWorld().frameBoxes.attack[kAttackNewByte] != 0;
    for (int i = 0; i < list.count; ++i) {
        if (attackKind) c.charaFlags |= kCharaBoxesRegistered;
        e.centre = centreOf(list.boxes[i], c.position);
        e.half = halfOf(list.boxes[i], depth);
        if (pool.count >= kHitPoolSize) continue;
        if (attackKind && clearHistory) c.rearmHitHistory();
        pool.add(e);
    }
}

}  // namespace

void registerCharacterBoxes(LCharacter& c) {
    HitPools& pools = stageWorld().hits;
    const FrameBoxLists& boxes = stageWorld().frameBoxes;
    if ((c.boxKinds & kBoxesAttack) && c.shockTimer == 0 && c.petrifyTimer == 0)
        addAttacks(c, boxes.list(1), pools.currentAttacks(), 10, true);
    if (c.boxKinds & kBoxesGuard) addAttacks(c, boxes.list(2), pools.guard, 0.3f, false);
    const float width = c.typeParam->bodyWidth;
    if (c.boxKinds & kBoxesBody)
        for (int i = 0; i < boxes.list(3).count; ++i) {
            const RboxBox& box = boxes.list(3).boxes[i];
            pools.body.add({c.handle, centreOf(box, c.position), halfOf(box, width), 0});
        }
    if (c.boxKinds & kBoxesPush)
        for (int i = 0; i < boxes.list(4).count; ++i) {
            const RboxBox& box = boxes.list(4).boxes[i];
            const std::uint8_t flags = c.objectClass == 2 ? kPushFixed : 0;
            pools.push.add({c.handle, centreOf(box, c.position), halfOf(box, width), 0, flags});
        }
    for (LReceivedHit& r : c.records) r.redSum = r.realSum = r.stepWord = 0;
}
