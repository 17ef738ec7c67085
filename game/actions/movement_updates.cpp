// Updates of standing, turning, walking, dashing, evading, jumping and falling.
#include <algorithm>
#include <cmath>

#include "engine/core/util/float_math.h"
#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_services.h"
#include "game/actions/action_starts.h"
#include "game/actions/action_updates_local.h"
#include "game/actions/generic_updates.h"
#include "game/objects/angle_ops.h"
#include "game/shots/effect_spawners.h"

namespace {

bool anyOf(int type, std::initializer_list<int> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

float dashRate(const LCharacter& c) {
    return capSpeed(speedFactor(c) * c.typeParam->dashSpeed);
}

// Adds a tenth of the top speed r each step and stops at r: with r constant, a dash from rest
// reaches full speed in ten steps.
void accelerate(float& s, float r) {
    s = std::min(r, s + r / 10);
}

// Phase 2 of the dash: one stride for the stride types, else until the facing is let go.
void dashStride(LCharacter& c) {
    const int type = c.typeId;
    // These types make one stride, ended by its animation; the others run on for as long as the
    // direction they face is held.
    if (anyOf(type, {5, 6, 7, 8, 9, 10, 11, 22, 40, 49, 50})) {
        if (!animationFinished(c)) return;
        c.actionPhase = 3;
        c.animId = anyOf(type, {5, 7, 8, 49}) ? 640 : 630;
    } else if (!held(c, c.facingLeft() ? KEY_LEFT : KEY_RIGHT)) {
        c.actionPhase = 3;
        c.animId = type < 19 ? 630 : 640;
    }
}

// False when the dash ended.
bool dashPhase(LCharacter& c, float& s, float& elapsed, float r, float f) {
    const int type = c.typeId;
    // Phase 0 plays the start, 1 gathers speed, 2 is the stride, 3 slows down, and the last phase
    // brakes harder for the types that have it. s and elapsed belong to updateDash, which stores
    // them back while the dash goes on.
    switch (c.actionPhase) {
        case 0:
            if (animationFinished(c)) {
                if (type != 12) c.animId = 620;
                c.actionPhase = 1;
            }
            // These types leave the start at once, one phase further when it also finished.
            if (anyOf(type, {9, 10, 11, 50})) ++c.actionPhase;
            // These types already gather speed during the start animation, so part of their phase
            // 1 time is spent before that phase begins.
            if (anyOf(type, {2, 6, 8})) accelerate(s, r), elapsed += f;
            return true;
        case 1:
            accelerate(s, r);
            elapsed += f;
            // elapsed grows by the speed factor, not by one per step: counting from 0, factor 1
            // leaves this phase on the 21st step and factor 2 on the 11th.
            if (elapsed > 20) c.actionPhase = 2;
            return true;
        case 2:
            accelerate(s, r);
            dashStride(c);
            return true;
        case 3:
            groundProbe(c);
            // Full speed is lost over twenty steps here, and at r / 6 over six in the last phase;
            // the max keeps the dash from running backwards.
            s = std::max(0.0f, s - r / 20);
            elapsed += f;
            if (!animationFinished(c)) return true;
            // Only these types go on to the last phase; for the others the dash ends with this
            // animation.
            if (type <= 18 || type == 22 || type == 40) {
                c.actionPhase = 4;
                c.animId = 640;
                return true;
            }
            break;
        default:
            groundProbe(c);
            s = std::max(0.0f, s - r / 6);
            elapsed += f;
            if (!(elapsed > 30 && animationFinished(c))) return true;
            break;
    }
    c.velocity = {};
    setIdleAction(c);
    return false;
}

// Types 28, 29 and 49 use fixed values instead of their own gravity. While falling, type 28 is
// pulled by a quarter and type 29 by a tenth of their rising value, so they sink slowly.
float airGravity(const LCharacter& c, float f) {
    switch (c.typeId) {
        case 49:
            return 0.0036f * f;
        case 28:
            return c.velocity.y < 0 ? 0.003312f * f * 0.25f : 0.003312f * f;
        case 29:
            return c.velocity.y < 0 ? 0.003312f * f / 10 : 0.003312f * f;
        default:
            return c.gravity * f;
    }
}

void airborneAnimation(LCharacter& c) {
    // Near the top of the arc the rising animation 1020 gives way to 1030; a faster fall shows
    // 1040 whatever was playing, and a fast rise leaves the animation alone.
    if (std::fabs(c.velocity.y) < 0.06f) {
        if (c.animId == 1020) c.animId = 1030;
        if (c.typeId == 29 && c.animId == 1030 && animationFinished(c)) c.animId = 1040;
    } else if (c.velocity.y < 0) {
        c.animId = 1040;
    }
}

}  // namespace

void updateIdle(LCharacter& c) {
    groundProbe(c);
    // When input was taken, the update stops at once, so the rest of it does not act on the newly
    // started action.
    if (offerInput(c)) return;
    if (!onGround(c)) setFallAction(c);
}

void updateTurnOrLanding(LCharacter& c) {
    groundProbe(c);
    if (offerInput(c)) return;
    if (!onGround(c))
        setFallAction(c);
    else if (animationFinished(c))
        setIdleAction(c);
}

void updateWalk(LCharacter& c) {
    groundProbe(c);
    if (offerInput(c)) return;
    if (!onGround(c)) {
        setFallAction(c);
        // Cleared after the fall has started, so a character walking off an edge drops without its
        // walking speed.
        c.velocity = {};
        return;
    }
    const float angle = directionBitsToAngle(c.pad.held);
    if (angle == kNoDirection) {
        c.velocity.x = 0;
    } else {
        c.velocity.x = speedFactor(c) * c.typeParam->walkSpeed * cosFloat(angle);
        c.velocity.z = 0;
    }
    c.position.x += c.velocity.x;
}

void updateDash(LCharacter& c) {
    const float f = speedFactor(c);
    const float r = dashRate(c);
    groundProbe(c);
    if (offerInput(c)) return;
    float s = wordFloat(c.work.word2), elapsed = wordFloat(c.work.word);
    const bool going = dashPhase(c, s, elapsed, r, f);
    // The dash has already handed over to idle, so its speed and time must not be written into the
    // work fields of the new action.
    if (!going) return;
    setWordFloat(c.work.word2, s);
    setWordFloat(c.work.word, elapsed);
    // A puff of smoke comes on every eighth step; type 13 leaves none.
    if (c.typeId != 13 && ++c.work.float2 >= 8) {
        spawnSmokeEffect(c.position.x, c.position.y, c.position.z, 1, 10);
        c.work.float2 = 0;
    }
    c.velocity.x = s * cosFloat(wordFloat(c.work.float1));
    c.velocity.z = 0;
    c.position.x += c.velocity.x;
    c.position.y += c.velocity.y;
    // Keeps the dash speed where setJumpAction looks for it, so that a jump out of the dash
    // carries it on.
    c.extraVelocity = {c.velocity.x, 0, 0};
}

void updateEvade(LCharacter& c) {
    // The character is pushed down by a small step so that ground contact keeps being found;
    // phases 2 and 3 push a second time.
    c.position.y -= kProbeStep;
    c.velocity.y = std::max(kFallFloor, c.velocity.y - speedFactor(c) * c.gravity);
    switch (c.actionPhase) {
        case 0:
            if (animationFinished(c)) c.animId = 720, c.actionPhase = 1;
            break;
        case 1:
            // The airborne part lasts until the ground is met, however long its animation is.
            if (!onGround(c)) break;
            c.actionPhase = 2;
            if (anyOf(c.typeId, {2, 3, 4, 5, 6, 9, 10, 11, 13, 14, 15, 16, 17, 18})) c.animId = 730;
            break;
        case 2:
            c.position.y -= kProbeStep;
            if (!animationFinished(c)) break;
            c.velocity.x = 0;
            c.actionPhase = 3;
            c.animId = 740;
            // Leaves without the position change below, so the step that enters phase 3 adds no
            // velocity.
            return;
        default:
            c.position.y -= kProbeStep;
            if (animationFinished(c)) return setIdleAction(c);
            break;
    }
    c.position.x += c.velocity.x;
    c.position.y += c.velocity.y;
}

void updateJumpStart(LCharacter& c) {
    groundProbe(c);
    // The remembered directions decide the jump. UP is lost once let go, while LEFT or RIGHT stays
    // after release until the other replaces it: tapping LEFT during the start still gives a jump
    // to the left. With both held, RIGHT wins.
    KeyBits memory = KeyBits(c.work.word2);
    if (!held(c, KEY_UP)) memory &= ~KEY_UP;
    if (held(c, KEY_LEFT)) memory = (memory | KEY_LEFT) & ~KEY_RIGHT;
    if (held(c, KEY_RIGHT)) memory = (memory | KEY_RIGHT) & ~KEY_LEFT;
    c.work.word2 = std::int32_t(memory);
    if (offerInput(c)) return;
    if (!onGround(c)) return setFallAction(c);
    if (!animationFinished(c)) return;
    if (!(memory & (KEY_LEFT | KEY_RIGHT))) return setJumpUpAction(c);
    setFacingLeft(c, (memory & KEY_LEFT) != 0);
    const float speed = capSpeed(speedFactor(c) * c.typeParam->jumpForwardSpeed);
    // Set before setJumpForwardAction, which fills in the rise and, after a dash, replaces x.
    c.velocity = {speed * cosFloat(directionBitsToAngle(memory)), 0, 0};
    setJumpForwardAction(c);
}

void updateAirborne(LCharacter& c) {
    c.driftVelocity.x += 0.95f * c.extraVelocity.x;
    if (offerInput(c)) return;
    const float f = speedFactor(c);
    c.velocity.y -= airGravity(c, f);
    // At the fall floor the character falls no faster, depth movement stops and the horizontal
    // speed is worn down by the drag each step.
    if (c.velocity.y < kFallFloor) {
        c.velocity.y = kFallFloor;
        c.velocity.z = 0;
        c.velocity.x *= kAirDrag;
    }
    c.position.x += c.velocity.x;
    c.position.y += std::max(c.velocity.y * f, -kSpeedCap);
    airborneAnimation(c);
    // While rising, the character is kept off the ground, so a contact at take-off does not count
    // as a landing; landing is tested only once y speed is zero or below.
    if (c.velocity.y > 0)
        leaveGround(c);
    else if (onGround(c))
        setLandingAction(c);
}

void updateAppeal(LCharacter& c) {
    if (animationFinished(c)) setIdleAction(c);
}
