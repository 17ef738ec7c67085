// The skeleton's power-ups: its own Attack for 100 MP (147) and its group's for 300 MP (187),
// each paid from the MP remembered at the action's first frame, with their rings and the group
// power-up's aura, which a damage reaction ends.
#include <array>
#include <span>

#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_starts.h"
#include "game/actions/generic_updates.h"
#include "game/enemies/enemy_effect_ids.h"
#include "game/enemies/enemy_update_helpers.h"
#include "game/enemies/mp_price.h"
#include "game/enemies/skeleton.h"
#include "game/enemies/skeleton_local.h"
#include "game/objects/object_classes.h"
#include "game/objects/target_search.h"
#include "game/shots/effect_colours.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/effect_texture_table.h"

namespace {

// Group and single power-up share this sound. Both play it only after their MP test has passed.
constexpr int kSePowerUp = 89;
// These are minus pi/30 and minus pi/60, so the group's circle turns the same way as the
// skeleton's own, at half the speed.
constexpr float kSelfSpin = -0.10471976f, kGroupSpin = -0.05235988f;
constexpr std::uint8_t kEffectEnding = 3;

// A flat ring on the skeleton, which it follows.
ObjectHandle skeletonRing(const LCharacter& c, float from, float to, float rise, float spin,
                          std::uint16_t texture, std::uint16_t lifetime, const LColour& colour) {
    // The group aura is the one ring whose handle is kept, so that it can be ended early. The
    // other callers drop it and leave the ring to its lifetime.
    ObjectHandle h = 0;
    spawnSpinningZoomEffect(&h, 4, 0, 0, c.handle, 0, {0, rise, 0}, {}, {from, from, from},
                            {to, to, to}, {kRingLyingFlat, 0, 0}, {0, spin, 0}, 2, texture,
                            lifetime, colour);
    return h;
}

// From and to are equal, so the ring keeps its size, and the rise of 0.1 carries it upward.
void risingRing(const LCharacter& c, float size) {
    skeletonRing(c, size, size, 0.1f, 0, kTexShockRing, 30, kEffectRed);
}

void empowerGroup(LCharacter& c) {
    std::array<ObjectHandle, 4> mates{};
    const int n = findTeamMatesNear(c, mates, kSkeletonGroupRadius);
    // Bounded by both the count and the four slots, so a larger count cannot read past the array.
    // A handle that no longer resolves to a character is skipped.
    for (int i = 0; i < n && i < int(mates.size()); ++i)
        if (LCharacter* m = asCharacter(lookupObject(mates[std::size_t(i)])))
            m->applyStatModifier(1);
}

void groupPowerUpShow(LCharacter& c) {
    if (atActionFrame(c, 1))
        c.typeWork.handles[0] =
            skeletonRing(c, 1, 20, 0, kGroupSpin, kTexMagicCircle, 100, kEffectBlue);
    if (atActionFrame(c, 100)) {
        // Ring, boost and payment share frame 100, so a skeleton that leaves the action earlier
        // has neither paid nor empowered anyone.
        skeletonRing(c, 20, 20, 0, 0, kTexMagicCircle, 20, kEffectRed);
        empowerGroup(c);
        spendMpPrice(c, kSkeletonGroupPowerUpMp);
    }
    // The last ring falls on frame 112, which is also kSkeletonGroupPowerUpEnd. The update must
    // therefore run this show before its end test.
    for (int frame : {103, 106, 109, 112})
        if (atActionFrame(c, frame)) risingRing(c, 40);
}

}  // namespace

void skeleton_updatePowerUp147(LCharacter& c) {
    if (!groundPrologue(c)) return;
    // Every later test reads this remembered value, so the outcome is settled at the first frame.
    // With 99 MP the blue circle and the animation still play, but without sound, boost or
    // payment.
    if (atActionFrame(c, 1)) c.work.word = c.mp;
    if (reachedAnimFrame(c, 1))
        skeletonRing(c, 1, 7.5f, 0, kSelfSpin, kTexMagicCircle, 25, kEffectBlue);
    if (c.work.word >= kSkeletonPowerUpMp) {
        if (reachedAnimFrame(c, 15)) playSound(kSePowerUp);
        if (reachedAnimFrame(c, 26)) {
            skeletonRing(c, 7.5f, 7.5f, 0, 0, kTexMagicCircle, 34, kEffectRed);
            c.applyStatModifier(1);
            spendMpPrice(c, kSkeletonPowerUpMp);
        }
        for (int frame : {26, 29, 32, 35})
            if (reachedAnimFrame(c, frame)) risingRing(c, 15);
    }
    if (animationFinished(c)) setIdleAction(c);
}

void skeleton_updateGroupPowerUp187(LCharacter& c) {
    if (!groundPrologue(c)) return;
    if (atActionFrame(c, 1)) {
        c.work.word = c.mp;
        if (c.mp < kSkeletonGroupPowerUpMp) {
            start(c, skeleton_startAction188Anim2830StopZ);
            return;
        }
        playSound(kSePowerUp);
    }
    // Tests the remembered MP, not c.mp: a skeleton that began with exactly 300 has paid by frame
    // 100 and would otherwise lose the rings from 103 on.
    if (c.work.word >= kSkeletonGroupPowerUpMp) groupPowerUpShow(c);
    if (c.actionFrame >= kSkeletonGroupPowerUpEnd) start(c, skeleton_startAction188Anim2830StopZ);
}

void skeleton_endAuraWhenHit(LCharacter& c) {
    if (c.actionNumber < kFirstReaction || c.actionNumber > kLastReaction) return;
    // The handle is not cleared here, so this runs again on each step of the reaction. The null
    // and kind tests must come before the cast, as the handle may no longer lead to an effect.
    LObject* o = lookupObject(c.typeWork.handles[0]);
    if (o && o->isKindOf(ObjectKind::Effect)) static_cast<LEffect*>(o)->state = kEffectEnding;
}
