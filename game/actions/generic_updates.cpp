/*
 * Runs one fixed step of an action: input first, then movement, then the choice between going on,
 * falling, landing and a follow-up. The ground updates are built from a begin and an end part,
 * between which a type can put its own work; the air updates join the arc move with a landing or
 * falling rule. Once a begin part or input check reports a started action, the caller must return,
 * because the character's fields then belong to the new action. The swoop keeps its heights in the
 * work words, so beginSwoop must come before swoopStep.
 */
#include "game/actions/generic_updates.h"

#include <algorithm>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"

namespace {

constexpr float kVariantDrift = 0.015f;

// -1, +1 or 0 for variants 1, 2 and the rest.
float variantSign(const LCharacter& c) {
    // The variant is the low half of the work word; the upper half is masked off.
    const int v = c.work.word & 0xffff;
    return v == 1 ? -1.0f : v == 2 ? 1.0f : 0.0f;
}

// Landing goes idle; in the air the animation's end falls.
void landIdleOrFall(LCharacter& c) {
    if (onGround(c))
        setIdleAction(c);
    else if (animationFinished(c))
        setFallAction(c);
}

}  // namespace

bool animationFinished(const LCharacter& c) {
    return c.frameInfo.animFinished != 0;
}

void moveForward(LCharacter& c, float step) {
    c.position.x += c.facingLeft() ? -step : step;
}

bool groundUpdateBegin(LCharacter& c) {
    groundProbe(c);
    return !checkSpecialMoveInput(c);
}

bool groundUpdateEnd(LCharacter& c, const LStart* next) {
    // Lost ground is tested before the animation's end, so the follow-up does not start in the
    // air.
    if (!onGround(c)) {
        setFallAction(c);
        return true;
    }
    if (!animationFinished(c)) return false;
    if (next)
        start(c, *next);
    else
        setIdleAction(c);
    return true;
}

void standardGroundUpdate(LCharacter& c, const LStart* next) {
    if (groundUpdateBegin(c)) groundUpdateEnd(c, next);
}

void airArcMove(LCharacter& c) {
    c.velocity.y -= c.gravity;
    // While vy is held at -0.5, vx loses 1/64 a step. The height has its own limit: at vy -0.4 y
    // still drops by just 0.24.
    if (c.velocity.y < kAirFallLimit) {
        c.velocity.y = kAirFallLimit;
        c.velocity.x *= kAirFallDrag;
    }
    c.position.x += c.velocity.x;
    c.position.y += std::max(c.velocity.y, kAirDropLimit);
}

void beginSwoop(LCharacter& c, const LSwoop& swoop) {
    const float y = c.position.y;
    setWordFloat(c.work.float1, y);
    // With low 1 and back -1, a start at 0.5 stores 1 as the end height, and a start at 3 stores
    // -1, which swoopStep reads as back above 3.
    setWordFloat(c.work.float2, y < swoop.low ? swoop.low : swoop.back);
    c.velocity.x = c.facingLeft() ? -swoop.speedX : swoop.speedX;
    c.velocity.y = swoop.speedY;
}

bool swoopStep(LCharacter& c, const LSwoop& swoop) {
    c.velocity.y -= c.gravity;
    if (c.velocity.y < kAirFallLimit) {
        c.velocity.y = kAirFallLimit;
        c.velocity.x *= kAirFallDrag;
    }
    c.position.x += c.velocity.x;
    // Subtracting reverses the arc: a positive vy sinks, and once gravity has made it negative the
    // character climbs, by at most 0.24 a step.
    c.position.y -= std::max(c.velocity.y, kAirDropLimit);
    const float startY = wordFloat(c.work.float1), endY = wordFloat(c.work.float2);
    const float y = c.position.y;
    // A negative end height is a marker, not a height, and selects the comparison with the start
    // height.
    if (endY >= 0 ? y > endY : y > startY) return true;
    return c.actionFrame >= swoop.frames;
}

void updateArmouredActionThen(LCharacter& c, const LStart* next) {
    c.statusGuards |= kGuardSuperArmour;
    standardGroundUpdate(c, next);
}

void updateActionThenIdle(LCharacter& c) {
    standardGroundUpdate(c, nullptr);
}

void updateAirArcLandIdle(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    airArcMove(c);
    landIdleOrFall(c);
}

void updateAirArcThenFall(LCharacter& c) {
    if (checkSpecialMoveInput(c)) return;
    airArcMove(c);
    if (animationFinished(c)) setFallAction(c);
}

void updateActionThenFall(LCharacter& c) {
    if (!groundUpdateBegin(c)) return;
    // The ground is not tested here: the end of the animation starts the fall even for a character
    // that stands.
    if (animationFinished(c)) setFallAction(c);
}

void updateAirActionLandIdle(LCharacter& c) {
    if (groundUpdateBegin(c)) landIdleOrFall(c);
}

void updateAirActionLandIdleNoProbe(LCharacter& c) {
    if (!checkSpecialMoveInput(c)) landIdleOrFall(c);
}

void updateAirAttackVariantDrift(LCharacter& c) {
    const float sign = variantSign(c);
    c.position.x += sign * kVariantDrift;
    if (!groundUpdateBegin(c)) return;
    if (onGround(c)) return setIdleAction(c);
    if (!animationFinished(c)) return;
    // During the action the drift moved x directly and was not part of the velocity; adding it
    // here carries the sideways motion into the fall.
    c.velocity.x += sign * kVariantDrift;
    setFallAction(c);
}

void updateArmouredActionThenIdle(LCharacter& c) {
    updateArmouredActionThen(c, nullptr);
}
