/*
 * Carries out the moves that shared updates cannot express alone. Holding a direction turns the
 * guard hold into the guard walk, a change of side passes through the turn and back to the walk,
 * and letting go returns to the guard or ends it. The hop wind-up and the air attack stages each
 * hand over to their next start. The updates for 162, 163 and 191 stop as soon as the shared
 * ground step returns false, because another action is then running.
 */
#include "game/enemies/oak_moves.h"

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/enemies/enemy_shared_updates.h"

namespace {

constexpr std::uint8_t kGroundGuard = 1;
constexpr KeyBits kGuardButtons = KEY_L | KEY_R;
constexpr float kGuardWalkDivisor = 1.5f;

// The guard and the ground probe; false when a handler started an action.
bool guardStep(LCharacter& c) {
    // Set ahead of groundUpdateBegin, so the handlers run inside it already find the guard raised.
    c.guardState = kGroundGuard;
    return groundUpdateBegin(c);
}

// Walks toward the held direction, or turns to it first.
void guardWalkMove(LCharacter& c) {
    // With a speed factor of 1 and a walkSpeed of 0.09, the step is 0.09 / 1.5 = 0.06.
    const float step = speedFactor(c) * c.typeParam->walkSpeed / kGuardWalkDivisor;
    // Left is tested first for both facings, so with both keys held a left-facing character walks
    // on and a right-facing one turns. A turning step does not move.
    if (c.facingLeft()) {
        if (held(c, KEY_LEFT)) {
            c.position.x -= step;
        } else if (held(c, KEY_RIGHT)) {
            setFacingLeft(c, false);
            oak_startGuardTurn162(c);
        }
    } else if (held(c, KEY_LEFT)) {
        setFacingLeft(c, true);
        oak_startGuardTurn162(c);
    } else if (held(c, KEY_RIGHT)) {
        c.position.x += step;
    }
}

}  // namespace

void startAction147Anim2510Rise(LCharacter& c) {
    // A refused start leaves the velocity of the running action untouched.
    if (start(c, startAction147Anim2510)) c.velocity = {0, kOakRise, 0};
}

void oak_startGuardTurn162(LCharacter& c) {
    start(c, startAction162Anim3410Stop);
    // Written after the start, so this value stands whatever the start did to the guard state.
    c.guardState = kGroundGuard;
}

void oak_startGuardWalk163(LCharacter& c) {
    start(c, startAction163Anim3420);
    c.guardState = kGroundGuard;
}

void startAction192Anim2820Hop(LCharacter& c) {
    if (!start(c, startAction192Anim2820)) return;
    c.velocity.x = c.facingLeft() ? -kOakHop : kOakHop;
    c.velocity.y = kOakHop;
}

// Faces the held side at once, without the turn action the walk uses; the common handler runs only
// when neither direction is held.
void oak_updateGuardHold27(LCharacter& c) {
    if (held(c, KEY_LEFT)) {
        setFacingLeft(c, true);
        oak_startGuardWalk163(c);
    } else if (held(c, KEY_RIGHT)) {
        setFacingLeft(c, false);
        oak_startGuardWalk163(c);
    } else {
        commonActionHandler(c);
    }
}

void oak_updateGuardTurn162(LCharacter& c) {
    if (!guardStep(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (animationFinished(c)) oak_startGuardWalk163(c);
}

void oak_updateGuardWalk163(LCharacter& c) {
    if (!guardStep(c)) return;
    guardWalkMove(c);
    if (!onGround(c)) return setFallAction(c);
    // Directions are tested before the guard buttons, so letting go of everything in one step goes
    // to setGuardAction, not to the guard end.
    if (!held(c, KEY_LEFT | KEY_RIGHT))
        setGuardAction(c);
    else if (!held(c, kGuardButtons))
        setGuardEndAction(c);
}

void oak_updateHopWindup191(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (animationFinished(c)) startAction192Anim2820Hop(c);
}

void oak_updateAirAttack174(LCharacter& c) {
    updateAirArcThenStart(c, startAction175Anim4120);
}

void oak_updateAirAttack175(LCharacter& c) {
    updateAirArcThenStart(c, startAction176Anim4130);
}
