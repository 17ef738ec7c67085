// The thief in the air: the air chain (78, 80, 82 with the recoveries 79 and 81), the air bomb
// (174, 175), the glide (217 to 219), the dive (221, 222, landing into the A chain at 223), the
// plunge (228 to 230), the drop (232, 233), the level air dash (19 to 24) and the double jump
// (234 to 239).
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/combo_chain.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/touzoku.h"
#include "game/fighters/touzoku_local.h"
#include "game/fighters/touzoku_starts.h"

namespace {

constexpr float kGlideStart = 12.0f;  // the glide speed 218 starts with
constexpr float kGlideStep = 0.03f;   // x per unit of glide speed
constexpr float kDustDive = 0.1f, kDustPlunge = 0.15f;

constexpr LComboLink kTouzokuLink78{1, KEY_B, &startAction80Anim4030Combo2,
                                    &startAction79Anim4020ComboIfHit1};
constexpr LComboLink kLink80{2, KEY_B, &startAction82Anim4050Step3,
                             &startAction81Anim4040ComboIfHit2};

// An air chain attack: the arc, latch and button; landing idles, the end in the air goes on.
void airChainAttack(LCharacter& c, const LComboLink& link) {
    if (checkSpecialMoveInput(c)) return;
    airArcMove(c);
    latchComboContact(c);
    takeComboButton(c, link);
    if (onGround(c)) return setIdleAction(c);
    if (animationFinished(c)) start(c, c.comboStep == link.step + 1 ? *link.next : *link.recovery);
}

// An air chain recovery: B with the latch starts the next attack at once; landing idles, the end
// falls.
void airChainRecovery(LCharacter& c, const LComboLink& link) {
    if (checkSpecialMoveInput(c)) return;
    airArcMove(c);
    if (pressed(c, link.button) && c.connectLatch != 0) {
        start(c, *link.next);
        return;
    }
    if (onGround(c))
        setIdleAction(c);
    else if (animationFinished(c))
        setFallAction(c);
}

// 217, 228 and 232: started in the air, they probe anyway, so the ground test after the step
// decides; on the ground idle, at the end the follow-up.
void airWindUp(LCharacter& c, void (*next)(LCharacter&)) {
    if (!groundUpdateBegin(c)) return;
    if (onGround(c)) return setIdleAction(c);
    if (animationFinished(c)) next(c);
}

// The level flight of the air dash: no gravity and no change of height.
bool airDashStep(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return false;
    if (c.velocity.y < kAirFallLimit) c.velocity.x *= kAirFallDrag;
    c.position.x += c.velocity.x;
    if (onGround(c)) {
        setIdleAction(c);
        return false;
    }
    return animationFinished(c);
}

// 236 and 238: the arc until the end, then the kick-off.
void doubleJumpWindUp(LCharacter& c, void (*next)(LCharacter&)) {
    if (checkSpecialMoveInput(c)) return;
    airArcMove(c);
    if (onGround(c)) return setIdleAction(c);
    if (animationFinished(c)) next(c);
}

// The kick-offs of the double jump: sideways by 0.5 J (sign: forward +1, backward -1, up 0) and
// up at 0.8 J.
void kickOff(LCharacter& c, const LStart& s, float side) {
    if (!start(c, s)) return;
    const float j = touzokuJump(c);
    c.velocity.x += touzokuForward(c, side * 0.5f * j);
    c.velocity.y = 0.8f * j;
}

}  // namespace

void touzoku_updateAction78(LCharacter& c) {
    airChainAttack(c, kTouzokuLink78);
}

void touzoku_updateAction79(LCharacter& c) {
    airChainRecovery(c, kTouzokuLink78);
}

void touzoku_updateAction80(LCharacter& c) {
    airChainAttack(c, kLink80);
}

void touzoku_updateAction81(LCharacter& c) {
    airChainRecovery(c, kLink80);
}

void touzoku_updateAction174(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    airArcMove(c);
    if (onGround(c)) return setIdleAction(c);
    if (!animationFinished(c)) return;
    start(c, startAction175Anim4140ComboIfHit1);
    if (c.mp >= kTouzokuBombCost) touzokuThrowBomb(c);
}

void touzoku_updateAction217(LCharacter& c) {
    airWindUp(c, touzoku_start218);
}

void touzoku_start218(LCharacter& c) {
    if (start(c, startAction218Anim4520)) setWordFloat(c.work.word, kGlideStart);
}

// The glide: level, its speed losing a sixteenth a step.
void touzoku_updateAction218(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    float speed = wordFloat(c.work.word);
    speed -= speed / 16;
    setWordFloat(c.work.word, speed);
    moveForward(c, speed * kGlideStep);
    if (onGround(c)) return setIdleAction(c);
    if (animationFinished(c)) start(c, startAction219Anim4530);
}

void touzoku_start221(LCharacter& c) {
    if (!start(c, startAction221Anim4610TurnStop)) return;
    const float j = touzokuJump(c);
    c.velocity.x = touzokuForward(c, 3 * j);
    c.velocity.y = -2 * j;
}

// The dive's wind-up hangs still: it moves nothing, and 222 flies with the velocity of the start.
void touzoku_updateAction221(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    if (onGround(c)) return setIdleAction(c);
    if (animationFinished(c)) start(c, startAction222Anim4620);
}

void touzoku_updateAction222(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    airArcMove(c);
    if (!onGround(c)) return;
    touzokuDustBurst(c, kDustDive);
    start(c, startAction223Anim4630Combo3);
}

void touzoku_updateAction228(LCharacter& c) {
    airWindUp(c, touzoku_start229);
}

void touzoku_start229(LCharacter& c) {
    if (start(c, startAction229Anim4720)) c.velocity.y -= 1.5f * touzokuJump(c);
}

void touzoku_updateAction229(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    airArcMove(c);
    if (!onGround(c)) return;
    touzokuDustBurst(c, kDustPlunge);
    start(c, startAction230Anim4730);
}

void touzoku_updateAction232(LCharacter& c) {
    airWindUp(c, touzoku_start233);
}

void touzoku_start233(LCharacter& c) {
    if (start(c, startAction233Anim4820)) c.position.y = 0;
}

void touzoku_start20(LCharacter& c) {
    if (start(c, startAction20Anim1620)) c.velocity.x += touzokuForward(c, touzokuJump(c));
}

void touzoku_start23(LCharacter& c) {
    if (start(c, startAction23Anim1720)) c.velocity.x -= touzokuForward(c, touzokuJump(c));
}

void touzoku_updateAction19(LCharacter& c) {
    if (airDashStep(c)) touzoku_start20(c);
}

void touzoku_updateAction20(LCharacter& c) {
    if (airDashStep(c)) start(c, startAction21Anim1630);
}

void touzoku_updateAction22(LCharacter& c) {
    if (airDashStep(c)) touzoku_start23(c);
}

void touzoku_updateAction23(LCharacter& c) {
    if (airDashStep(c)) start(c, startAction24Anim1730);
}

// The double jump's wind-up: the per-action word holds the direction chosen so far (0 up, 1
// left, 2 right; a later right press wins over a left one in the same step).
void touzoku_start234(LCharacter& c) {
    if (!start(c, startAction234Anim4910TurnStop)) return;
    c.work.word = 0;
    c.typeWork.airCounters[2] = 1;
}

void touzoku_updateAction234(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    airArcMove(c);
    std::int32_t& choice = c.work.word;
    if (pressed(c, KEY_LEFT)) choice = 1;
    if (pressed(c, KEY_RIGHT)) choice = 2;
    if (onGround(c)) return setIdleAction(c);
    if (!animationFinished(c)) return;
    if ((choice & 0xffff) == 0) return touzoku_start235(c);
    const bool towardFacing = ((choice & 0xffff) == 1) == c.facingLeft();
    towardFacing ? touzoku_start236(c) : touzoku_start238(c);
}

void touzoku_start235(LCharacter& c) {
    kickOff(c, startAction235Anim4920, 0);
}

void touzoku_start236(LCharacter& c) {
    if (start(c, startAction236Anim4930Stop)) c.typeWork.airCounters[2] = 1;
}

void touzoku_updateAction236(LCharacter& c) {
    doubleJumpWindUp(c, touzoku_start237);
}

void touzoku_start237(LCharacter& c) {
    kickOff(c, startAction237Anim4940, 1);
}

void touzoku_start238(LCharacter& c) {
    if (start(c, startAction238Anim4950Stop)) c.typeWork.airCounters[2] = 1;
}

void touzoku_updateAction238(LCharacter& c) {
    doubleJumpWindUp(c, touzoku_start239);
}

void touzoku_start239(LCharacter& c) {
    kickOff(c, startAction239Anim4960, -1);
}
