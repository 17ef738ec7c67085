/*
 * Runs the soldiers' power-up, the two lunge chains and the charge with its burst, one update per
 * step. The start functions choose a variant or a charge value and leave it in the per-action
 * word, which the updates then read, so the word's meaning depends on the action that is running.
 * Most updates begin with soldierPrologue and stop when it returns false. The file-local helpers
 * draw the rings and move the lunges, and an update hands over to the next action or to idle once
 * its animation or frame count is done.
 */
#include "game/enemies/soldier_common.h"
#include "game/enemies/enemy_effect_ids.h"
#include "game/shots/effect_colours.h"

#include <algorithm>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/action_table.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/objects/character_work.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/effect_texture_table.h"

namespace {

constexpr int kSeSoldierScream = 84;
constexpr float kRingSpin = -0.10471976f;  // the blue ring's turn per step
constexpr float kSoldierUnit = 0.03f;
constexpr float kSoldierDecay = 0.0625f;
constexpr int kSoldierLungeFrames = 10;
constexpr std::uint16_t kTexBurst = 33;

// During a lunge the word carries a float, so it must be read through this pair of helpers and not
// as the variant number or as MP.
float soldierCharge(const LCharacter& c) {
    return wordFloat(c.work.word);
}

void setCharge(LCharacter& c, float v) {
    setWordFloat(c.work.word, v);
}

// The charge loses a sixteenth of itself and x moves charge x 0.03 forward.
void lungeStep(LCharacter& c) {
    float v = soldierCharge(c);
    // The loss comes before the move, so the starting value itself is never used for a step. From
    // 16 the first step has 15 and moves 0.45, the second has 14.0625 and moves about 0.42.
    v = v - v * kSoldierDecay;
    setCharge(c, v);
    moveForward(c, v * kSoldierUnit);
}

// Both tests are needed: an animation that finishes in the air must not lead into a ground action.
bool atEnd(const LCharacter& c) {
    return onGround(c) && animationFinished(c);
}

// A flat ring that follows the soldier.
void ownRing(const LCharacter& c, float from, float to, const LVec3& velocity, const LVec3& spin,
             std::uint16_t texture, std::uint16_t lifetime, const LColour& colour) {
    spawnSpinningZoomEffect(nullptr, 4, 0, 0, c.handle, 0, velocity, {}, {from, from, from},
                            {to, to, to}, {kRingLyingFlat, 0, 0}, spin, 2, texture, lifetime,
                            colour);
}

// A ring at the burst's place: 0.1 behind the soldier, 1.25 up.
void burstRing(const LCharacter& c, const LVec3& from, const LVec3& to, const LVec3& rotation,
               std::uint16_t texture) {
    const LVec3& p = c.position;
    // Facing left means facing towards negative x, so behind the soldier is +0.1 there and -0.1
    // otherwise.
    const float back = c.facingLeft() ? 0.1f : -0.1f;
    spawnSpinningZoomEffect(nullptr, 4, p.x + back, p.y + 1.25f, 0, p.z + 0.01f, {}, {}, from, to,
                            rotation, {}, 2, texture, 30, kEffectWhite);
}

void powerUpShow(LCharacter& c) {
    if (reachedAnimFrame(c, 1))
        ownRing(c, 1, 7.5f, {}, {0, kRingSpin, 0}, kTexMagicCircle, 50, kEffectBlue);
    // This tests the MP remembered at the action's first frame, not the current gauge. A soldier
    // who began with 99 shows the blue ring and gets nothing more.
    if (c.work.word < kSoldierPowerUpMp) return;
    if (reachedAnimFrame(c, 30)) playSound(kSeSoldierScream);
    // With 120 MP remembered but 60 left by now, the modifier is still applied and the gauge ends
    // at 0, not at -40.
    if (reachedAnimFrame(c, 50)) {
        ownRing(c, 7.5f, 7.5f, {}, {}, kTexMagicCircle, 9, kEffectRed);
        c.applyStatModifier(1);
        // The price comes from the MP of this frame; what was spent since the first frame does
        // not take the gauge below empty.
        c.mp = std::int16_t(std::max(0, std::min<int>(c.maxMp, c.mp - kSoldierPowerUpMp)));
    }
    // Four red rings, three animation frames apart, each drift upwards from the soldier.
    for (int frame : {50, 53, 56, 59})
        if (reachedAnimFrame(c, frame))
            ownRing(c, 15, 15, {0, 0.1f, 0}, {}, kTexShockRing, 30, kEffectRed);
}

}  // namespace

// This and the A version agree when just one of the two buttons is pressed. They differ otherwise:
// with both pressed this one gives variant 0 and the other 1, and with neither it gives 1 and the
// other 0.
void startAction191Anim3510StopVariantByB(LCharacter& c) {
    if (!start(c, startAction191Anim3510Stop)) return;
    c.work.word = pressed(c, KEY_B) ? 0 : 1;
}

void startAction191Anim3510StopVariantByA(LCharacter& c) {
    if (!start(c, startAction191Anim3510Stop)) return;
    c.work.word = pressed(c, KEY_A) ? 1 : 0;
}

void startAction192Anim3520Variant(LCharacter& c) {
    // The variant has to be read first, because setCharge puts a float into the same word. Variant
    // 1 makes the first lunge step 0.45 long, variant 0 makes it 0.225.
    const bool strong = (c.work.word & 0xff) == 1;
    if (!start(c, startAction192Anim3520VariantNumbers)) return;
    setCharge(c, strong ? 16.0f : 8.0f);
}

void startAction194Anim3540Variant(LCharacter& c) {
    if (!start(c, startAction194Anim3540VariantNumbers)) return;
    setCharge(c, 12.0f);
}

bool soldierPrologue(LCharacter& c) {
    groundProbe(c);
    // When a handler has started an action the update ends here, so that the fall below cannot
    // replace the new action.
    if (checkSpecialMoveInput(c)) return false;
    if (onGround(c)) return true;
    setFallAction(c);
    return false;
}

void updateSoldierPowerUp186(LCharacter& c) {
    if (!soldierPrologue(c)) return;
    // This must run before powerUpShow, which decides by the remembered value whether the power-up
    // is paid for.
    if (atActionFrame(c, 1)) c.work.word = c.mp;
    powerUpShow(c);
    if (atEnd(c)) setIdleAction(c);
}

void e_soldier_updateAction191(LCharacter& c) {
    if (!soldierPrologue(c)) return;
    if (atEnd(c)) startAction192Anim3520Variant(c);
}

void e_soldier_updateLunge192(LCharacter& c) {
    groundProbe(c);
    if (checkSpecialMoveInput(c)) return;
    // The lunge moves before the ground test below, so the step that carries the soldier over an
    // edge still counts. Smoke comes on the action frames divisible by three.
    if (c.actionFrame < kSoldierLungeFrames) {
        lungeStep(c);
        if (c.actionFrame % 3 == 0 && atActionFrame(c, c.actionFrame))
            spawnSmokeEffect(c.position.x, c.position.y, c.position.z, c.typeParam->bodyWidth, 10);
    }
    if (!onGround(c)) return setFallAction(c);
    if (animationFinished(c)) setIdleAction(c);
}

void updateSoldierStepBack192(LCharacter& c) {
    groundProbe(c);
    if (checkSpecialMoveInput(c)) return;
    // The negative distance moves against the facing: 0.18 a step for variant 1, 0.12 for the
    // rest. The word's low byte must still be the variant here, not a charge value.
    moveForward(c, (c.work.word & 0xff) == 1 ? -kSoldierUnit * 6 : -0.12f);
    if (!onGround(c)) return setFallAction(c);
    if (animationFinished(c)) start(c, startAction193Anim3530);
}

void updateSoldierAction193(LCharacter& c) {
    if (!soldierPrologue(c)) return;
    if (atEnd(c)) startAction194Anim3540Variant(c);
}

void updateSoldierLunge194(LCharacter& c) {
    if (!soldierPrologue(c)) return;
    // Unlike 192, the prologue has already confirmed the ground before this moves. From a charge
    // of 12 the first step is 11.25 x 0.03, or 0.3375.
    if (c.actionFrame < kSoldierLungeFrames) lungeStep(c);
    if (atEnd(c)) setIdleAction(c);
}

void e_soldier_updateCharge199(LCharacter& c) {
    if (!soldierPrologue(c)) return;
    // This ring shrinks from 30 to 3 as the charge begins, while the rings of 200 grow outwards.
    if (atActionFrame(c, 1)) burstRing(c, {30, 30, 30}, {3, 3, 3}, {}, kTexShockRing);
    if (c.actionFrame < kSoldierChargeFrames) return;
    // MP is tested when the charge is over, not when it begins, so MP gained or spent meanwhile
    // counts. Exactly 300 is enough and leaves 0.
    if (c.mp >= kSoldierBurstMp) {
        c.addMp(-kSoldierBurstMp);
        start(c, startAction200Anim3620Stop);
    } else {
        start(c, startAction201Anim3630Stop);
    }
}

void e_soldier_updateAction200(LCharacter& c) {
    if (!soldierPrologue(c)) return;
    if (reachedAnimFrame(c, 2))
        burstRing(c, {3, 3, 3}, {28, 38, 20}, {kRingLyingFlat, 0, 0}, kTexBurst);
    if (reachedAnimFrame(c, 6)) burstRing(c, {3, 3, 3}, {30, 25, 25}, {}, kTexShockRing);
    if (atEnd(c)) setIdleAction(c);
}
