// Entering an object's evaluated frame boxes into the hit pools.
#include "game/objects/frame_attack.h"
#include "game/objects/frame_boxes.h"
#include "game/objects/hit_object.h"
#include "game/objects/hit_pools.h"
#include "game/objects/stage_world.h"

// Copies the boxes of the frame just evaluated, held in the stage's single frameBoxes set, into
// the shared hit pools, so it has to run before another object's frame replaces them. The object's
// boxKinds bits decide which of the four lists are entered. Attack and guard boxes reuse one
// AttackEntry in which just centre and half change from box to box.
void LHit::registerAttackBoxes(std::uint16_t attackId, float defaultHalfDepth, int power) {
    HitPools& pools = stageWorld().hits;
    const FrameBoxLists& boxes = stageWorld().frameBoxes;
    AttackEntry attack = frameAttackEntry(handle, attackId, power);
    const bool newAttack = boxes.attack[kAttackNewByte] != 0;
    if (boxKinds & kBoxesAttack) {
        for (int i = 0; i < boxes.list(1).count; ++i) {
            attack.centre = frameBoxCentre(boxes.list(1).boxes[i], position);
            attack.half = frameBoxHalf(boxes.list(1).boxes[i], 1.0f);
            // Rearming depends on the frame's new-attack byte, so a frame without it keeps the hit
            // history it had.
            if (newAttack) rearmHitHistory();
            pools.currentAttacks().add(attack);
        }
    }
    if (boxKinds & kBoxesGuard) {
        for (int i = 0; i < boxes.list(2).count; ++i) {
            attack.centre = frameBoxCentre(boxes.list(2).boxes[i], position);
            attack.half = frameBoxHalf(boxes.list(2).boxes[i], 1.0f);
            pools.guard.add(attack);
        }
    }
    if (boxKinds & kBoxesBody) {
        for (int i = 0; i < boxes.list(3).count; ++i) {
            const RboxBox& box = boxes.list(3).boxes[i];
            // Body and push boxes pass half of defaultHalfDepth, 32 for an argument of 64, where
            // attack and guard boxes pass 1.
            pools.body.add({handle, frameBoxCentre(box, position),
                            frameBoxHalf(box, defaultHalfDepth / 2), 0});
        }
    }
    if (boxKinds & kBoxesPush) {
        for (int i = 0; i < boxes.list(4).count; ++i) {
            const RboxBox& box = boxes.list(4).boxes[i];
            pools.push.add({handle, frameBoxCentre(box, position),
                            frameBoxHalf(box, defaultHalfDepth / 2), 0, 0});
        }
    }
    // Clears the step's sums before resolveHits runs, so they don't carry over from the step
    // before.
    for (LReceivedHit& r : records) r.redSum = r.realSum = r.stepWord = 0;
}
