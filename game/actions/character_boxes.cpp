// Entering a character's frame boxes into the hit pools.
#include "game/actions/action_local.h"
#include "game/actions/common_actions.h"
#include "game/objects/frame_attack.h"
#include "game/objects/frame_boxes.h"
#include "game/objects/hit_pools.h"
#include "game/objects/stage_world.h"

namespace {

constexpr std::uint16_t kCharacterAttackId = 64;

AttackEntry attackOfFrame(const LCharacter& c) {
    AttackEntry e = frameAttackEntry(c.handle, kCharacterAttackId, c.stats[kStatAttack]);
    const auto& r = stageWorld().frameBoxes.attack;
    // With the re-entry flag set, the hit stop that came with the frame is replaced by 4.
    if (c.charaFlags & kCharaReentry) e.hitStopFrames = 4;
    e.chipFlag = r[4];
    // The direction is taken as facing right and mirrored for a character facing left.
    if (c.facingLeft()) e.dir.x = -e.dir.x;
    return e;
}

void addAttacks(LCharacter& c, const FrameBoxList& list, HitPool<AttackEntry>& pool, float depth,
                bool attackKind) {
    if (list.count == 0) return;
    AttackEntry e = attackOfFrame(c);
    const bool clearHistory = stageWorld().frameBoxes.attack[kAttackNewByte] != 0;
    for (int i = 0; i < list.count; ++i) {
        // The flag is raised even when the pool is full, so it tells that the frame had attack
        // boxes, not that they were entered. beginAction clears it.
        if (attackKind) c.charaFlags |= kCharaBoxesRegistered;
        e.centre = frameBoxCentre(list.boxes[i], c.position);
        e.half = frameBoxHalf(list.boxes[i], depth);
        // A box that does not fit must not clear the hit history either, hence the test before
        // rearmHitHistory.
        if (pool.count >= kHitPoolSize) continue;
        if (attackKind && clearHistory) c.rearmHitHistory();
        pool.add(e);
    }
}

}  // namespace

void registerCharacterBoxes(LCharacter& c) {
    HitPools& pools = stageWorld().hits;
    const FrameBoxLists& boxes = stageWorld().frameBoxes;
    // Shock and petrification silence only the attack boxes; guard, body and push boxes are still
    // entered.
    if ((c.boxKinds & kBoxesAttack) && c.shockTimer == 0 && c.petrifyTimer == 0)
        addAttacks(c, boxes.list(1), pools.currentAttacks(), 10, true);
    // Guard boxes carry the same attack entry at a depth of 0.3 instead of 10, and leave the
    // registered flag and hit history alone.
    if (c.boxKinds & kBoxesGuard) addAttacks(c, boxes.list(2), pools.guard, 0.3f, false);
    const float width = c.typeParam->bodyWidth;
    if (c.boxKinds & kBoxesBody)
        for (int i = 0; i < boxes.list(3).count; ++i) {
            const RboxBox& box = boxes.list(3).boxes[i];
            pools.body.add(
                {c.handle, frameBoxCentre(box, c.position), frameBoxHalf(box, width), 0});
        }
    if (c.boxKinds & kBoxesPush)
        for (int i = 0; i < boxes.list(4).count; ++i) {
            const RboxBox& box = boxes.list(4).boxes[i];
            const std::uint8_t flags = c.objectClass == 2 ? kPushFixed : 0;
            pools.push.add(
                {c.handle, frameBoxCentre(box, c.position), frameBoxHalf(box, width), 0, flags});
        }
    // takeGuardContact and takeHit read these sums, so the reset must come after that intake or
    // the damage gathered would be lost.
    for (LReceivedHit& r : c.records) r.redSum = r.realSum = r.stepWord = 0;
}
