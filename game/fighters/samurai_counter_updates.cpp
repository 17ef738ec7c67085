// The samurai's stances: the ground stance (142 -> 143, then the counter leap 145 when a blow
// meets it or the lowering 144 after 30 action frames), the air stance (217 -> 218, then the
// counter strike 220 or the lowering 219), and the stances of 65/66 and 153 that no input of his
// starts. A blow counts only while the connect latch is clear; every stance start clears it.
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/action_table.h"
#include "game/actions/combo_chain.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/samurai_local.h"
#include "game/fighters/samurai_starts.h"

namespace {

constexpr int kStanceFrames = 31;     // action frame from which a stance lowers
constexpr int kStance153Frames = 90;  // action frames before 153 may end
constexpr float kStrikeJump = 3.0f, kStrikeRise = 0.9f;

// A ground stance: prologue, the blow starts the counter, from kStanceFrames on the lowering.
void groundStance(LCharacter& c, const LStart& counter, const LStart& lower) {
    if (!samuraiPrologue(c)) return;
    if (samuraiBlowMet(c))
        start(c, counter);
    else if (c.actionFrame >= kStanceFrames)
        start(c, lower);
}

// Probe and windows of his air actions: false when a handler began another action.
bool counterAirBegin(LCharacter& c) {
    groundProbe(c);
    return !checkSpecialMoveInput(c);
}

}  // namespace

bool samuraiBlowMet(LCharacter& c) {
    ObjectHandle& blow = c.records[0].guardedFrom;
    if (c.connectLatch != 0 || blow == 0) return false;
    blow = 0;
    return true;
}

void samurai_updateAction65(LCharacter& c) {
    if (!samuraiPrologue(c)) return;
    if (animationFinished(c)) start(c, startAction66Anim2020Combo0);
}

void samurai_updateCounterStance66(LCharacter& c) {
    groundStance(c, startAction68Anim2040, startAction67Anim2030);
}

void samurai_updateAction142(LCharacter& c) {
    if (!samuraiPrologue(c)) return;
    if (animationFinished(c)) start(c, startAction143Anim2220Combo0);
}

void samurai_updateCounterStance143(LCharacter& c) {
    groundStance(c, startAction145Anim2240, startAction144Anim2230);
}

void samurai_updateCounterLeap145(LCharacter& c) {
    groundProbe(c);
    if (checkSpecialMoveInput(c)) return;
    if (samuraiFrameIn(c, 1, 5)) {
        moveForward(c, kSamuraiStep * 20);
        c.position.y += kSamuraiStep * 6;
    } else if (samuraiFrameIn(c, 6, 19)) {
        moveForward(c, kSamuraiStep);
    }
    if (animationFinished(c)) setFallAction(c);
}

// 153 counters its own touch: the latch rule firing starts 155 at once.
void samurai_updateCounterStance153(LCharacter& c) {
    if (!samuraiPrologue(c)) return;
    const bool wasClear = c.connectLatch == 0;
    latchComboContact(c);
    if (wasClear && c.connectLatch != 0) {
        start(c, startAction155Anim2590TurnCombo0);
        return;
    }
    if (animationFinished(c) && c.actionFrame >= kStance153Frames)
        start(c, startAction154Anim2580ComboIfHit7);
}

void samurai_updateAction217(LCharacter& c) {
    if (!counterAirBegin(c)) return;
    if (onGround(c))
        setIdleAction(c);
    else if (animationFinished(c))
        start(c, startAction218Anim4520);
}

void samurai_updateAirCounterStance218(LCharacter& c) {
    if (!counterAirBegin(c)) return;
    if (samuraiBlowMet(c)) {
        start(c, startAction220Anim4540);
        return;
    }
    if (onGround(c))
        setIdleAction(c);
    else if (c.actionFrame >= kStanceFrames)
        start(c, startAction219Anim4530);
}

void samurai_updateCounterStrike220(LCharacter& c) {
    if (!counterAirBegin(c)) return;
    if (reachedAnimFrame(c, 1)) {
        moveForward(c, kStrikeJump);
        c.position.y += kStrikeRise;
    } else if (samuraiFrameIn(c, 3, 20)) {
        moveForward(c, kSamuraiStep);
    }
    if (onGround(c))
        setIdleAction(c);
    else if (animationFinished(c))
        setFallAction(c);
}
