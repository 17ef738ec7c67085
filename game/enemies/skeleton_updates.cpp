// The skeleton's moves: the air slash and stab with their dives (78, 79, 212, 213), the bounce
// off a diving hit and its air combo (80 to 82), the landing after the stab (214 to 216), the
// armoured lunges (142, 143, 150, 151) and the lie-down feint (156).
#include <algorithm>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/combo_chain.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/enemies/enemy_update_helpers.h"
#include "game/enemies/skeleton_local.h"
#include "game/fighters/neko_starts.h"

namespace {

// Both dives fall with 24 percent more gravity than the slash and stab before them.
constexpr float kDiveGravity = 1.24f;
constexpr float kBounceShare = 0.7f;
constexpr float kFastLunge = 0.15f, kSlowLunge = 0.06f, kRushStep = 0.12f;
constexpr KeyBits kArrows = KEY_UP | KEY_DOWN | KEY_LEFT | KEY_RIGHT;

// The air arc with gravity times factor.
void arc(LCharacter& c, float factor) {
    // Velocity changes before position, so each step already moves with the new speed.
    c.velocity.y -= c.gravity * factor;
    // Sideways drag applies only on steps where the fall passes the limit, and again on each such
    // step, so a long fall loses its x speed gradually.
    if (c.velocity.y < kAirFallLimit) {
        c.velocity.y = kAirFallLimit;
        c.velocity.x *= kAirFallDrag;
    }
    c.position.x += c.velocity.x;
    // Bounds the drop of one step separately from the stored velocity, which stays as it is.
    c.position.y += std::max(c.velocity.y, kAirDropLimit);
}

void halveWhenHeldAway(LCharacter& c) {
    if (held(c, c.facingLeft() ? KEY_RIGHT : KEY_LEFT)) c.velocity.x /= 2;
}

// The air attack's step: a press of its button cuts the climb to a quarter; landing goes idle,
// the animation's end while not climbing starts the dive.
void airAttackStep(LCharacter& c, KeyBits cut, void (*dive)(LCharacter&)) {
    if (checkSpecialMoveInput(c)) return;
    // A climb of 0.8 becomes 0.2 before the arc takes gravity off. Another press quarters it
    // again.
    if (pressed(c, cut)) c.velocity.y /= 4;
    arc(c, 1);
    // Landing is tested before the dive, so touching the ground on the animation's last step goes
    // idle.
    if (onGround(c)) return setIdleAction(c);
    // If the animation ends during the climb, the dive waits until the top of the arc.
    if (animationFinished(c) && c.velocity.y <= 0) dive(c);
}

void startDive213(LCharacter& c) {
    start(c, skeleton_startAction213Anim4120StopZ);
}

void armouredMove(LCharacter& c, float step, const LStart* next) {
    // Set before groundUpdateBegin, so the armour also holds on a step that returns early there.
    c.statusGuards |= kGuardSuperArmour;
    if (!groundUpdateBegin(c)) return;
    moveForward(c, step);
    groundUpdateEnd(c, next);
}

}  // namespace

void skeleton_startAirAttack78(LCharacter& c) {
    start(c, skeleton_startAirAttack78Numbers);
    halveWhenHeldAway(c);
}

void skeleton_startAirAttack212(LCharacter& c) {
    // A refused start must leave the x velocity alone, otherwise repeated attempts would halve it
    // again and again.
    if (start(c, skeleton_startAirAttack212Numbers)) halveWhenHeldAway(c);
}

void skeleton_startAction79Anim4020StopZ(LCharacter& c) {
    // Clearing the latch keeps the hit of an earlier dive from bouncing this one on its first
    // step.
    if (start(c, skeleton_startAction79Anim4020StopZNumbers)) c.connectLatch = 0;
}

void skeleton_updateAirSlash78(LCharacter& c) {
    airAttackStep(c, KEY_B, skeleton_startAction79Anim4020StopZ);
}

void skeleton_updateAirStab212(LCharacter& c) {
    airAttackStep(c, KEY_A, startDive213);
}

void skeleton_updateDive79(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    latchComboContact(c);
    arc(c, kDiveGravity);
    // The bounce is set after the arc, so the full 0.7 of the jump speed reaches action 80. A jump
    // speed of 0.5 gives 0.35. Moving the latch on to 2 marks the bounce as done.
    if (c.connectLatch == 1) {
        c.velocity.y = kBounceShare * c.typeParam->jumpSpeed;
        c.connectLatch = 2;
    }
    // Landing and hitting both lead to 80. The latch tells them apart there: 0 after a plain
    // landing, 2 after a hit.
    if (onGround(c) || c.connectLatch != 0) start(c, skeleton_startAction80Anim4030StopZ);
}

void skeleton_updateBounce80(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    arc(c, 1);
    // Only a dive that hit opens the air combo. B wins over A, and A over the guard, when several
    // are pressed on one step.
    if (c.connectLatch != 0) {
        if (pressed(c, KEY_B)) return skeleton_startAirAttack78(c);
        if (pressed(c, KEY_A)) return skeleton_startAirAttack212(c);
        if (pressed(c, KEY_L | KEY_R)) return setAirGuardAction(c);
    }
    if (animationFinished(c)) start(c, skeleton_startAction81Anim4040StopZ);
}

void skeleton_updateAction81(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    arc(c, 1);
    // As with the dives, an animation that ends while still climbing waits for the top of the arc.
    if (animationFinished(c) && c.velocity.y <= 0) start(c, skeleton_startAction82Anim4050StopZ);
}

void skeleton_updateAction82(LCharacter& c) {
    groundProbe(c);
    if (checkSpecialMoveInput(c)) return;
    arc(c, 1);
    // Needs both conditions: a skeleton that lands early finishes the animation first, and one
    // still in the air keeps falling.
    if (animationFinished(c) && onGround(c)) setGetUpBAction(c);
}

// Unlike 79, this dive reads no connect latch, so a hit does not bounce it and only the ground
// leads on to 214.
void skeleton_updateDive213(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    arc(c, kDiveGravity);
    if (onGround(c)) start(c, skeleton_startAction214Anim4130StopZ);
}

void skeleton_updateAction214(LCharacter& c) {
    standardGroundUpdate(c, &skeleton_startAction215Anim4140StopZ);
}

void skeleton_updateAction215(LCharacter& c) {
    standardGroundUpdate(c, &skeleton_startAction216Anim4150StopZ);
}

void skeleton_updateAction216(LCharacter& c) {
    // Last of the landing chain 214, 215, 216. It ends by getting up instead of handing over to
    // another start.
    if (!groundPrologue(c)) return;
    if (animationFinished(c)) setGetUpBAction(c);
}

void skeleton_updateWindup142(LCharacter& c) {
    updateArmouredActionThen(c, &skeleton_startAction143Anim2220StopZ);
}

void skeleton_updateLunge143(LCharacter& c) {
    // Only the low 16 bits carry the speed flag. A value of 1 moves 0.15 a step, anything else
    // 0.06, so the fast lunge covers two and a half times the ground.
    armouredMove(c, (c.work.word & 0xffff) == 1 ? kFastLunge : kSlowLunge,
                 &startAction144Anim2230StopZ);
}

void skeleton_updateWindup150(LCharacter& c) {
    updateArmouredActionThen(c, &skeleton_startAction151Anim2250StopZ);
}

void skeleton_updateRush151(LCharacter& c) {
    armouredMove(c, kRushStep, &skeleton_startAction152Anim2260StopZ);
}

// Any button or a newly pressed arrow gets up once the lying animation has played; the feint
// ends by itself after 300 steps.
void skeleton_updateLieDown156(LCharacter& c) {
    if (!groundPrologue(c)) return;
    // The press must be new and come after the animation has finished. A button held since before,
    // or pressed too early, does not wake the skeleton.
    const bool woken = animationFinished(c) && pressed(c, kRecoverButtons | kArrows);
    if (woken || c.actionFrame >= kSkeletonLieDownSteps) setGetUpBAction(c);
}

void skeleton_updateAction186(LCharacter& c) {
    // 187 remembers the MP at its own first frame, so MP gained or lost during this wind-up still
    // counts.
    standardGroundUpdate(c, &skeleton_startAction187Anim2820StopZ);
}
