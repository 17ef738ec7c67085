// The ogre's own updates: the air attack that drops into its landing blow, the roar and its
// rings, the rock throw, the two charges, the drop and the slam with its ring and camera shake.
#include <algorithm>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/enemies/enemy_effect_ids.h"
#include "game/enemies/enemy_shared_starts.h"
#include "game/enemies/ogre.h"
#include "game/objects/angle_ops.h"
#include "game/objects/stage_world.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/lob_shots.h"

namespace {

constexpr float kOgreDropStep = 0.3f;  // the further fall of the air attack and the drop per step
constexpr std::uint16_t kRoarRingLife = 10, kSlamRingLife = 20;
constexpr float kRoarRingHeight = 1.8f;
constexpr int kRoarPayFrame = 40, kRoarLastRingFrame = 80, kRoarRingEvery = 5;
constexpr float kSlamShake = 0.2f, kSlamShakeDecay = 1.0f / 300.0f;

// The roar-paid flag: the low half of the per-action word.
bool ogreRoarPaid(const LCharacter& c) {
    return (c.work.word & 0xffff) != 0;
}

void showRoarRing(const LCharacter& c) {
    const LVec3& p = c.position;
    spawnSpinningZoomEffect(nullptr, kDrawModeRing, p.x, p.y + kRoarRingHeight * c.scale.y, 0,
                            p.z + 0.01f, {}, {}, {2, 2, 2}, {20, 20, 20}, {}, {}, kBlendModeAdd,
                            kTexShockwaveStreaks, kRoarRingLife, {});
}

void throwRock(LCharacter& c) {
    const float ahead = c.facingLeft() ? -1.0f : 1.0f;
    ObjectHandle rock = 0;
    spawnRockThrowShot(&rock, 0.8f * ahead, c.handle, c.lockOnTarget, 1.0f, 0, 6.0f * ahead, 0, 0,
                       1.0f);
    c.addMp(-kOgreThrowMp);
}

// x moves fast on animation frames 1 to fastTo, slower up to slowTo; idle at the end.
void ogreCharge(LCharacter& c, int fastTo, int slowTo, float slow) {
    if (!groundUpdateBegin(c)) return;
    const int frame = c.frameInfo.frameIndex;
    if (frame >= 1 && frame <= fastTo)
        moveForward(c, 0.15f);
    else if (frame > fastTo && frame <= slowTo)
        moveForward(c, slow);
    groundUpdateEnd(c, nullptr);
}

}  // namespace

void ogre_showSlamRing(const LCharacter& c) {
    const LVec3& p = c.position;
    spawnSpinningZoomEffect(nullptr, kDrawModeRing, p.x + (c.facingLeft() ? -2.0f : 2.0f), 0.1f, 0,
                            p.z, {}, {}, {5, 5, 5}, {25, 25, 25}, {3 * kPi / 2, 0, 0}, {},
                            kBlendModeAdd, kTexShockwaveStreaks, kSlamRingLife, {});
    stageWorld().view().raiseCameraShake(kSlamShake, kSlamShakeDecay);
}

void ogre_updateAirAttack79(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    airArcMove(c);
    c.position.y -= kOgreDropStep;
    if (onGround(c))
        start(c, startAction80Anim4020Turn);
    else if (animationFinished(c))
        setFallAction(c);
}

// Frame 1 clears the paid flag, 19 roars; action frame 40 pays 300 MP when there is that much,
// raising Attack, and rings every 5 action frames from 40 to 80 while paid.
void ogre_updateRoar147(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (reachedAnimFrame(c, 1)) c.work.word &= ~0xffff;
    if (reachedAnimFrame(c, 19)) playSound(kSeRoar);
    if (atActionFrame(c, kRoarPayFrame) && c.mp >= kOgreRoarMp) {
        c.work.word |= 1;
        showRoarRing(c);
        c.applyStatModifier(1);
        c.mp = std::int16_t(std::min<int>(c.maxMp, c.mp - kOgreRoarMp));
    }
    if (ogreRoarPaid(c))
        for (int f = kRoarPayFrame + kRoarRingEvery; f <= kRoarLastRingFrame; f += kRoarRingEvery)
            if (atActionFrame(c, f)) showRoarRing(c);
    groundUpdateEnd(c, nullptr);
}

// At the animation's end the rock flies when 50 MP pay for it; the follow-through runs anyway.
void ogre_updateThrow150(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (!animationFinished(c)) return;
    if (c.mp >= kOgreThrowMp) throwRock(c);
    start(c, ogre_startAction151Anim2550Turn);
}

void ogre_updateCharge156(LCharacter& c) {
    ogreCharge(c, 25, 40, 0.09f);
}

void ogre_updateCharge159(LCharacter& c) {
    ogreCharge(c, 18, 20, 0.03f);
}

void ogre_updateDrop175(LCharacter& c) {
    groundProbe(c);
    if (checkSpecialMoveInput(c)) return;
    c.position.y -= kOgreDropStep;
    if (onGround(c)) start(c, startAction176Anim4130Turn);
}

void ogre_updateSlam176(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (reachedAnimFrame(c, 11)) ogre_showSlamRing(c);
    groundUpdateEnd(c, nullptr);
}
