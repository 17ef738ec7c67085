/*
 * Starts and steps the moves in which a foot soldier slides into a dash or lunges forward. One
 * per-action word links them: a start writes the variant there, the slide's end trades it for a
 * speed, and the dash wears that speed down. The updates stop at once when the common ground step
 * ends the update.
 */
#include "game/enemies/foot_soldier_moves.h"

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/soldier_common.h"

namespace {

constexpr float kFootSoldierUnit = 0.03f;
constexpr float kFootSoldierDecay = 1.0f / 16.0f;
constexpr int kLungeFramesByA = 28, kLungeFramesByB = 20;

bool footSoldierVariantSet(const LCharacter& c) {
    return (c.work.word & 0xffff) != 0;
}

// The ground probe and the input windows; the fall when the ground is gone. False when the
// update is over.
bool footSoldierGroundStep(LCharacter& c) {
    if (!groundUpdateBegin(c)) return false;
    if (onGround(c)) return true;
    setFallAction(c);
    return false;
}

}  // namespace

void startAction199Anim3610StopVariant(LCharacter& c) {
    // Anything but B counts as A, so the variant is 1 even when neither button is read as pressed.
    const bool byA = !pressed(c, KEY_B);
    if (start(c, startAction199Anim3610Stop)) c.work.word = byA ? 1 : 0;
}

void o_soldier_startDash200(LCharacter& c) {
    // The variant is read first because the same word is about to hold the speed.
    const bool byA = footSoldierVariantSet(c);
    if (start(c, startAction200Anim3620))
        setWordFloat(c.work.word, byA ? kOSoldierDashFast : kOSoldierDashSlow);
}

void s_soldier_startLunge199(LCharacter& c) {
    const bool byB = pressed(c, KEY_B);
    if (start(c, byB ? startAction199Anim3620Stop : startAction199Anim3610Stop))
        c.work.word = byB ? 0 : 1;
}

void o_soldier_updateSlide199(LCharacter& c) {
    if (footSoldierGroundStep(c) && animationFinished(c)) o_soldier_startDash200(c);
}

void o_soldier_updateDash200(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    float speed = wordFloat(c.work.word);
    // From 8.0 the first update leaves 7.5 and moves 0.225; the steps add up towards 3.6, or 1.8
    // from 4.0.
    speed -= speed * kFootSoldierDecay;
    setWordFloat(c.work.word, speed);
    moveForward(c, speed * kFootSoldierUnit);
    groundUpdateEnd(c, nullptr);
}

void s_soldier_updateLunge199(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (c.actionFrame < (footSoldierVariantSet(c) ? kLungeFramesByA : kLungeFramesByB))
        moveForward(c, kSSoldierLungeStep);
    groundUpdateEnd(c, nullptr);
}
