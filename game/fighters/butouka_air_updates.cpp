// The brawler in the air: the air chain (78, 80, 81 with the recovery 79), the bounce dive kick
// (212 into 213, which bounces back as 215 off anything it touches or lands as 214), the homing
// flares (217 into 218 and 219) and the starts with impulses: the rising A attack (174), the
// double jump (221) and the bounce hop (215).
#include <algorithm>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/action_table.h"
#include "game/actions/combo_chain.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/actions/start_action81_anim4040.h"
#include "game/fighters/butouka_local.h"
#include "game/fighters/butouka_starts.h"

namespace {

// Of the jump take-off speed, for the hop and the double jump.
constexpr float kButoukaHopRise = 0.7f;
constexpr float kDoubleJumpDrift = 0.5f;  // of the drift speed
constexpr float kDiveAhead = 0.45f, kDiveDrop = 0.29999998f, kDiveSlide = 0.06f;
constexpr float kFlareHeight1 = 1.8f, kFlareHeight2 = 1.5f;
constexpr int kFlareFrame = 1;

constexpr LComboLink kButoukaLink78{1, KEY_B, &startAction80Anim4030TurnStep2,
                                    &startAction79Anim4020ComboIfHit1};

// The drift speed of the type's jumps: (Speed + 120) / 125 x the row's drift factor.
float driftSpeed(const LCharacter& c) {
    return speedFactor(c) * c.typeParam->jumpForwardSpeed;
}

}  // namespace

void butouka_start174(LCharacter& c) {
    if (!start(c, startAction174Anim4110TurnJumpCounted)) return;
    c.velocity.y = c.typeParam->jumpSpeed;
    c.typeWork.airCounters[2] = 1;
}

// Left and right by the pad, not by the facing; straight up without either.
void butouka_start221(LCharacter& c) {
    if (!start(c, startAction221Anim4610DoubleJump)) return;
    const float s = driftSpeed(c);
    const KeyBits keys = c.pad.held | c.pad.pressed;
    c.velocity.x = (keys & KEY_LEFT)    ? -kDoubleJumpDrift * s
                   : (keys & KEY_RIGHT) ? kDoubleJumpDrift * s
                                        : 0.0f;
    c.velocity.y = kButoukaHopRise * c.typeParam->jumpSpeed;
    c.typeWork.airCounters[0] = 1;
}

void butouka_start215(LCharacter& c) {
    if (!start(c, startAction215Anim4440StopBackHop)) return;
    c.velocity.x = butoukaForward(c, -std::min(driftSpeed(c), kSpeedCap));
    c.velocity.y = kButoukaHopRise * c.typeParam->jumpSpeed;
}

void butouka_updateAction78(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    airArcMove(c);
    latchComboContact(c);
    takeComboButton(c, kButoukaLink78);
    if (onGround(c))
        setIdleAction(c);
    else
        endComboAttack(c, kButoukaLink78);
}

// B after a hit starts 80, and a landing in that same update still ends in idle.
void butouka_updateAction79(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    airArcMove(c);
    if (pressed(c, KEY_B) && c.connectLatch != 0) start(c, *kButoukaLink78.next);
    if (onGround(c))
        setIdleAction(c);
    else if (animationFinished(c))
        setFallAction(c);
}

void butouka_updateAction80(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    airArcMove(c);
    if (onGround(c))
        setIdleAction(c);
    else if (animationFinished(c))
        start(c, startAction81Anim4040);
}

void butouka_updateAction212(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (onGround(c))
        setIdleAction(c);
    else if (animationFinished(c))
        start(c, startAction213Anim4420);
}

// Any touch of the kick's box, dealt damage or not, bounces it back.
void butouka_updateAction213(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (takeBoxContact(c)) return butouka_start215(c);
    moveForward(c, kDiveAhead);
    c.position.y -= kDiveDrop;
    if (onGround(c)) start(c, startAction214Anim4430);
}

void butouka_updateAction214(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    moveForward(c, kDiveSlide);
    groundUpdateEnd(c, nullptr);
}

void butouka_updateAction217(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    if (onGround(c))
        setIdleAction(c);
    else if (animationFinished(c))
        start(c, startAction218Anim4520);
}

// Nothing moves the brawler while he throws.
void butouka_updateAction218(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    if (onGround(c)) return setIdleAction(c);
    if (reachedAnimFrame(c, kFlareFrame) && c.mp >= kButoukaFlareCost) {
        fireHomingFlare(c, kFlareHeight1);
        c.addMp(-kButoukaFlareCost);
    }
    if (animationFinished(c)) start(c, startAction219Anim4530);
}

void butouka_updateAction219(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    airArcMove(c);
    if (onGround(c)) return setIdleAction(c);
    if (reachedAnimFrame(c, kFlareFrame) && c.mp >= kButoukaHighFlareCost) {
        fireHomingFlare(c, kFlareHeight2);
        c.addMp(-kButoukaHighFlareCost);
    }
    if (animationFinished(c)) setFallAction(c);
}
