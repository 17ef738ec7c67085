// The neko's ground specials beside the combo: the slide (137 to 139), the uppercut (142 to 144),
// the dash that a side wall stops (156 to 158) and the hop (186 to 188), with the helpers all her
// updates share and the red flash of the hop's landing and the dive's wind-up.
#include <numbers>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/action_table.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/neko_local.h"
#include "game/fighters/neko_starts.h"
#include "game/objects/angle_ops.h"
#include "game/shots/effect_spawners.h"

namespace {

constexpr float kChargeStart = 12.0f;
constexpr float kChargeDecay = 0.0625f;  // a sixteenth a step
constexpr int kSlideDecayFrame = 9;      // 137 slides from this animation frame on
constexpr int kLungeFrame142 = 11;       // 142 moves from this animation frame on
constexpr float kStep3 = kNekoUnit * 3;
constexpr int kRiseMoveFirst = 2, kRiseMoveLast = 5, kRiseEndFrame = 12;  // action frames of 143
constexpr int kWallFirst = 2, kWallLast = 4;  // animation frames on which a side wall stops 157
constexpr float kNekoDashStep = 0.8f;
constexpr float kHopFar = 0.2f, kHopNear = 0.1f, kNekoHopRise = 0.1f;
constexpr std::uint16_t kTexRedFlash = 33, kNekoTexDashStreak = 34;

float nekoForwardOf(const LCharacter& c, float d) {
    return c.facingLeft() ? -d : d;
}

// The slide's step: the charge loses a sixteenth and x moves charge x 0.03 forward.
void slideStep(LCharacter& c) {
    moveForward(c, decayNekoCharge(c) * kNekoUnit);
}

// The streak behind the dash: from 1 behind the new x, flying 0.3 a step forward, narrowing from
// 40 x 10 to 0 x 40 over 15 steps, turned to lie along the dash.
void nekoDashStreak(LCharacter& c) {
    const LVec3& p = c.position;
    spawnScalingZoomEffect(nullptr, p.x - nekoForwardOf(c, 1.0f), p.y + 0.5f, 0, p.z + 0.2f,
                           {nekoForwardOf(c, 0.3f), 0, 0}, {}, {40, 10, 1}, {0, 40, 1},
                           c.facingLeft() ? kPi / 2 : -kPi / 2, 2, kNekoTexDashStreak, 15,
                           {1, 1, 1, 1});
}

}  // namespace

float nekoCharge(const LCharacter& c) {
    return wordFloat(c.work.word);
}

void setNekoCharge(LCharacter& c, float v) {
    setWordFloat(c.work.word, v);
}

float decayNekoCharge(LCharacter& c) {
    float v = nekoCharge(c);
    v = v - v * kChargeDecay;
    setNekoCharge(c, v);
    return v;
}

bool nekoPrologue(LCharacter& c) {
    groundProbe(c);
    if (checkSpecialMoveInput(c)) return false;
    if (onGround(c)) return true;
    setFallAction(c);
    return false;
}

bool nekoAtEnd(const LCharacter& c) {
    return onGround(c) && animationFinished(c);
}

void nekoRedFlash(LCharacter& c) {
    const LVec3& p = c.position;
    spawnSpinningZoomEffect(nullptr, 4, p.x, p.y + 1, 0, p.z + 0.01f, {}, {}, {5, 5, 5},
                            {20, 20, 20}, {}, {}, 2, kTexRedFlash, 10, {1, 0.25f, 0.25f, 1});
}

void neko_start137(LCharacter& c) {
    if (start(c, startAction137Anim2410TurnStopVariant)) setNekoCharge(c, kChargeStart);
}

void neko_start143(LCharacter& c) {
    if (start(c, startAction143Anim2220StopZVariant)) setNekoCharge(c, kChargeStart);
}

void neko_startHop187(LCharacter& c) {
    if (!start(c, startAction187Anim3420)) return;
    c.velocity = {nekoForwardOf(c, startVariant(c) == 1 ? kHopFar : kHopNear), kNekoHopRise, 0};
}

void neko_updateSlide137(LCharacter& c) {
    if (!nekoPrologue(c)) return;
    if (c.frameInfo.frameIndex >= kSlideDecayFrame) slideStep(c);
    if (nekoAtEnd(c)) start(c, startAction138Anim2420StopZ);
}

void neko_updateSlide138(LCharacter& c) {
    if (!nekoPrologue(c)) return;
    slideStep(c);
    if (nekoAtEnd(c)) start(c, startAction139Anim2430StopZ);
}

void neko_updateAction142(LCharacter& c) {
    if (!nekoPrologue(c)) return;
    if (c.frameInfo.frameIndex >= kLungeFrame142) moveForward(c, kStep3);
    if (nekoAtEnd(c)) neko_start143(c);
}

// No fall: the uppercut leaves the ground by itself.
void neko_updateRise143(LCharacter& c) {
    groundProbe(c);
    if (checkSpecialMoveInput(c)) return;
    if (c.actionFrame >= kRiseMoveFirst && c.actionFrame <= kRiseMoveLast) moveForward(c, kStep3);
    c.position.y += decayNekoCharge(c) * kNekoUnit;
    if (c.actionFrame >= kRiseEndFrame) start(c, startAction144Anim2230StopZ);
}

void neko_updateAction156(LCharacter& c) {
    standardGroundUpdate(c, &startAction157Anim2620StopZ);
}

void neko_updateDash157(LCharacter& c) {
    groundProbe(c);
    if (checkSpecialMoveInput(c)) return;
    const int f = c.frameInfo.frameIndex;
    if (f >= kWallFirst && f <= kWallLast && (c.contactFlags & kContactSideWalls) != 0)
        return setIdleAction(c);
    moveForward(c, kNekoDashStep);
    if (atAnimFrame(c, 1)) nekoDashStreak(c);
    if (!onGround(c)) return setFallAction(c);
    if (animationFinished(c)) start(c, startAction158Anim2630StopZ);
}

void neko_updateAction186(LCharacter& c) {
    if (!nekoPrologue(c)) return;
    if (nekoAtEnd(c)) neko_startHop187(c);
}

// The hop has no probe and no landing test: the arc runs until its animation ends.
void neko_updateHop187(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    airArcMove(c);
    if (animationFinished(c)) start(c, startAction188Anim3430Stop);
}

void neko_updateFlash188(LCharacter& c) {
    groundProbe(c);
    if (checkSpecialMoveInput(c)) return;
    if (atAnimFrame(c, 1)) nekoRedFlash(c);
    if (animationFinished(c)) setFallAction(c);
}
