// The undead's own updates. The armoured ones set the super armour for the step right after the
// input windows, so the step in which a handler starts another action keeps no armour of theirs.
#include <algorithm>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/enemies/enemy_effect_ids.h"
#include "game/enemies/enemy_shared_starts.h"
#include "game/enemies/enemy_update_helpers.h"
#include "game/enemies/ogre.h"
#include "game/enemies/undead.h"
#include "game/objects/stage_world.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/guide_beam_shots.h"
#include "game/shots/magic_circle_shots.h"
#include "game/shots/thrown_shots.h"

namespace {

constexpr float kDrift = 0.015f;
constexpr float kCreep = 0.03f;  // the rise's and the drop's step forward, the rise's step up
constexpr float kUndeadDropStep = 0.3f;  // the drop's and the slam's further fall per step
constexpr float kSlamHeight = 1.0f;      // the drop turns into the slam at or below this height
constexpr std::uint16_t kSparkLife = 10;
constexpr int kCircleFrame = 34, kCircleHold = 119;
constexpr std::int16_t kUndeadCircleDamage = 30, kFlameWallDamage = 10;
constexpr float kCircleSize = 30, kFlameWallLength = 3.0f, kFlameWallSize = 0.8f;
constexpr float kGrabShake = 0.5f, kGrabShakeDecay = 0.05f;

// The ground shape of the armoured updates: probe, input windows, armour; false when a handler
// started another action.
bool undeadArmouredBegin(LCharacter& c) {
    if (!groundUpdateBegin(c)) return false;
    addSuperArmour(c);
    return true;
}

// x moves fast on animation frames from..fastTo, slower up to slowTo.
void stride(LCharacter& c, int from, int fastTo, float fast, int slowTo, float slow) {
    const int frame = c.frameInfo.frameIndex;
    if (frame >= from && frame <= fastTo)
        moveForward(c, fast);
    else if (frame > fastTo && frame <= slowTo)
        moveForward(c, slow);
}

// The latch set once the attack's box hit (a clash or a guard does not count).
void latchHit(LCharacter& c) {
    LReceivedHit& r = c.records[0];
    if (c.connectLatch != 0 || r.hitTarget == 0) return;
    r.hitTarget = 0;
    c.connectLatch = 1;
}

void spitBlobs(LCharacter& c) {
    const LVec3& p = c.position;
    for (float j : {0.5f, 0.75f, 1.0f}) {
        ObjectHandle blob = 0;
        spawnRapDokuShot(&blob, p.x + aheadOf(c, 2), c.handle, 0, p.y + 0.5f, p.z,
                         aheadOf(c, j * c.typeParam->jumpForwardSpeed), j * c.typeParam->jumpSpeed,
                         0, 2);
    }
    c.addMp(-kUndeadSpitMp);
}

void grabSpark(LCharacter& c) {
    LReceivedHit& r = c.records[0];
    if (r.hitTarget != 0) {
        r.hitTarget = 0;
        playSound(kSeBlowSmall);
    }
    const LVec3& p = c.position;
    spawnSpinningZoomEffect(nullptr, kDrawModeRing, p.x + aheadOf(c, 0.1f * c.scale.x),
                            p.y + 3 * c.scale.y, 0, p.z + 0.01f, {}, {}, {5, 5, 5}, {25, 25, 25},
                            {}, {}, kBlendModeAdd, kTexShockwaveStreaks, kSparkLife, {});
}

}  // namespace

void undead_updateAttack65(LCharacter& c) {
    if (!undeadArmouredBegin(c)) return;
    stride(c, 3, 29, 0.03f, 55, 0.06f);
    groundUpdateEnd(c, &startAction66Anim2020Turn);
}

void undead_updateFlameWall132(LCharacter& c) {
    if (!undeadArmouredBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (!animationFinished(c)) return;
    start(c, startAction133Anim2320TurnStop);
    spawnFlameWallShot(0, c.position.x + aheadOf(c, 2), 0, c.position.z, c.handle,
                       aheadOf(c, kFlameWallLength), kFlameWallSize, kFlameWallDamage);
}

void undead_updateSlam137(LCharacter& c) {
    if (!undeadArmouredBegin(c)) return;
    if (reachedAnimFrame(c, 53)) ogre_showSlamRing(c);
    groundUpdateEnd(c, nullptr);
}

void undead_updateDash138(LCharacter& c) {
    if (!undeadArmouredBegin(c)) return;
    stride(c, 1, 25, 0.15f, 40, 0.09f);
    groundUpdateEnd(c, nullptr);
}

// The follow-through starts; 20 MP throw three blobs on three arcs.
void undead_updateSpit142(LCharacter& c) {
    if (!undeadArmouredBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (!animationFinished(c)) return;
    start(c, startAction143Anim2220TurnStop);
    if (c.mp >= kUndeadSpitMp) spitBlobs(c);
}

void undead_updateLunge147(LCharacter& c) {
    if (!undeadArmouredBegin(c)) return;
    latchHit(c);
    groundUpdateEnd(
        c, c.connectLatch != 0 ? &startAction148Anim3320Turn : &startAction150Anim3340Turn);
}

void undead_updateLunge148(LCharacter& c) {
    if (undeadArmouredBegin(c)) groundUpdateEnd(c, &startAction149Anim3330Turn);
}

void undead_updateCircle156(LCharacter& c) {
    if (!undeadArmouredBegin(c)) return;
    if (atActionFrame(c, kCircleFrame) && c.mp >= kUndeadCircleMp) {
        ObjectHandle circle = 0;
        spawnYellowMagicCircleShot(&circle, kUndeadCircleDamage, c.position.x + aheadOf(c, 0.5f),
                                   c.handle, c.lockOnTarget, c.position.y, c.position.z,
                                   kCircleSize);
        c.mp = std::int16_t(std::min<int>(c.maxMp, c.mp - kUndeadCircleMp));
    }
    groundUpdateEnd(c, &startAction157Anim2620Turn);
}

// Held for 120 action frames, whatever the animation does.
void undead_updateCircleHold157(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (c.actionFrame > kCircleHold) start(c, startAction158Anim2630Turn);
}

void undead_updateGrabStart162(LCharacter& c) {
    if (undeadArmouredBegin(c)) groundUpdateEnd(c, &startAction163Anim3420Turn);
}

// Sparks on action frames 1, 7, ... 43 (with the blow's sound when the grab hit since the last),
// and the camera shaken on every tenth.
void undead_updateGrab163(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    for (int f = 1; f <= 43; f += 6)
        if (atActionFrame(c, f)) grabSpark(c);
    const int frame = c.actionFrame;
    if (frame > 0 && frame % 10 == 0 && atActionFrame(c, frame))
        stageWorld().view().raiseCameraShake(kGrabShake, kGrabShakeDecay);
    groundUpdateEnd(c, &startAction164Anim3430Turn);
}

void undead_updateAirAttack79(LCharacter& c) {
    const int flag = c.work.word & 0xffff;
    const float sign = flag == 1 ? -1.0f : flag == 2 ? 1.0f : 0.0f;
    c.position.x += sign * kDrift;
    if (!undeadArmouredBegin(c)) return;
    if (onGround(c)) return setIdleAction(c);
    if (!animationFinished(c)) return;
    c.velocity.x += sign * kDrift;
    setFallAction(c);
}

// The rise is in the air: no probe and no fall.
void undead_updateRise174(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    addSuperArmour(c);
    moveForward(c, kCreep);
    c.position.y += kCreep;
    if (animationFinished(c)) start(c, startAction175Anim4120Turn);
}

// The drop ends by height alone.
void undead_updateDrop175(LCharacter& c) {
    if (!undeadArmouredBegin(c)) return;
    moveForward(c, kCreep);
    c.position.y -= kUndeadDropStep;
    if (c.position.y <= kSlamHeight) start(c, startAction176Anim4130Turn);
}

// Starts at the drop's height: it keeps falling to the ground rather than turning into the
// common fall; at the animation's end it stands, or falls when still in the air.
void undead_updateSlam176(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    c.position.y -= kUndeadDropStep;
    if (reachedAnimFrame(c, 11)) ogre_showSlamRing(c);
    if (!animationFinished(c)) return;
    if (onGround(c))
        setIdleAction(c);
    else
        setFallAction(c);
}
