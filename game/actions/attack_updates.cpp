// Updates of the lock-on attack, the basic attacks and combo, the air attacks and the type
// special, with the homing they share.
#include <algorithm>
#include <cmath>

#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_services.h"
#include "game/actions/action_starts.h"
#include "game/actions/action_updates_local.h"
#include "game/actions/common_actions.h"
#include "game/actions/effect_cues.h"
#include "game/actions/generic_updates.h"
#include "game/objects/character_services.h"
#include "game/objects/motion_ops.h"

namespace {

float facingSign(const LCharacter& c) {
    return c.facingLeft() ? -1.0f : 1.0f;
}

// While the per-action word counts down, the depth follows the opponent kept in the first
// scratch word (x and y stay).
void homeIn(LCharacter& c) {
    // The word is a budget of steps: a start that sets 8 allows eight corrections. It runs down
    // even when the target no longer resolves.
    if (c.work.word <= 0) return;
    if (LCharacter* target = asCharacter(lookupObject(ObjectHandle(c.work.float1)))) {
        // Both points have x and y at 0, so moveTowardPoint has only a depth difference to close,
        // and only z is copied back.
        LVec3 depth{0, 0, c.position.z};
        moveTowardPoint(depth, 32, 0.03f, 0, {0, 0, target->position.z});
        c.position.z = depth.z;
    }
    --c.work.word;
}

// Each step of a motion window: x moves by step toward the facing.
void windowStep(LCharacter& c, int from, int to, float step) {
    const int frame = c.frameInfo.frameIndex;
    // Both ends of the window count, and the step is added on each call, so a frame shown for two
    // updates moves the character twice.
    if (frame >= from && frame <= to) c.position.x += facingSign(c) * step;
}

// The scratch float v shrinks by v / 16 and x moves by 0.03 v toward the facing.
void shrinkingStep(LCharacter& c, std::int32_t& word) {
    const float v = wordFloat(word);
    // The speed shrinks before it is used: 12 becomes 11.25 and moves x by 0.3375. Repeated
    // without end, a start of 12 would cover 5.4 in total.
    setWordFloat(word, v - v / 16);
    c.position.x += facingSign(c) * wordFloat(word) * 0.03f;
}

void groundLockOnMotion(LCharacter& c) {
    groundProbe(c);
    const int frame = c.frameInfo.frameIndex;
    switch (c.typeId) {
        case 9:
        case 10:
        case 11:
        case 50:
            return windowStep(c, 19, 47, 0.12f);
        case 26:
            return windowStep(c, 28, 50, 0.15f);
        case 43:
            if (frame >= 10 && frame <= 38) {
                c.position.y += kProbeStep;
                shrinkingStep(c, c.work.float1);
            }
            return;
        case 49:
            // The two windows meet at 29 and 30 without overlapping, so no frame takes both the
            // fast and the slow step.
            windowStep(c, 17, 29, 0.45f);
            return windowStep(c, 30, 37, 0.03f);
        case 52:
            if (frame >= 23 && frame <= 48) shrinkingStep(c, c.work.float1);
            return;
        case 55:
            return windowStep(c, 30, 45, 0.03f);
        case 58:
        case 59:
            return windowStep(c, 11, 25, 0.03f);
        case 60:
            if (frame == 19) showLockOnZooms(c);
            return;
        default:
            return;
    }
}

// False when the attack landed and ended.
bool airLockOnMotion(LCharacter& c) {
    const int type = c.typeId;
    // Outside these frames types 2, 14 and 15 must hang still, which is why the falling branch
    // below excludes them by id instead of being a plain else.
    if ((type == 2 && c.actionFrame >= 11 && c.actionFrame <= 22) ||
        ((type == 14 || type == 15) && c.actionFrame >= 10)) {
        shrinkingStep(c, c.work.word2);
    } else if (type == 29) {
        c.position.y -= kProbeStep;
    } else if (type == 43) {
        groundLockOnMotion(c);  // the same glide as on the ground, probe included
    } else if (!(type == 2 || type == 14 || type == 15)) {
        fallVelocity(c, c.gravity, false);
        // Only the movement is limited to kSpeedCap downward; the stored velocity.y is left as
        // fallVelocity set it.
        c.position.y += std::max(c.velocity.y, -kSpeedCap);
        c.position.x += c.velocity.x;
    }
    // Touching the ground ends the attack at once, whatever the animation shows. The false result
    // keeps the caller from choosing a second action.
    if (!onGround(c)) return true;
    setIdleAction(c);
    return false;
}

// Enters this character among the target's lockers; false when the target has no room.
bool joinLockers(LCharacter& c, LCharacter& target) {
    // The character's own old entry is cleared first, so locking the same target again cannot fill
    // two slots.
    for (ObjectHandle& h : target.lockers)
        if (h == c.handle) h = 0;
    // A slot is free when its handle no longer resolves to a character, so entries of vanished
    // lockers are reused.
    for (ObjectHandle& h : target.lockers)
        if (!asCharacter(lookupObject(h))) {
            h = c.handle;
            return true;
        }
    return false;
}

// False when the marker could not be made (the attack ended).
bool takeLock(LCharacter& c) {
    LReceivedHit& r = c.records[0];
    // Each contact is consumed by zeroing it. When both are set, hitTarget comes second and so
    // decides the final lock.
    for (ObjectHandle* partner : {&r.guardMet, &r.hitTarget}) {
        if (!*partner) continue;
        c.lockOnTarget = *partner;
        *partner = 0;
        // One marker serves the whole lock: it is spawned on the first contact and later ones only
        // move it. A failed spawn undoes the lock and ends the attack.
        if (!c.lockMarker) {
            c.lockMarker = characterServices().spawnLockOnMarker(c, c.lockOnTarget);
            if (!c.lockMarker) {
                c.lockOnTarget = 0;
                setIdleAction(c);
                return false;
            }
        }
        LObject* marker = lookupObject(c.lockMarker);
        LCharacter* target = asCharacter(lookupObject(c.lockOnTarget));
        if (marker && marker->isKindOf(ObjectKind::Move) && target) {
            static_cast<LMove*>(marker)->position = {target->position.x, 0.05f,
                                                     target->position.z - 0.01f};
            marker->frameCounter = 0;
        }
        // A vanished target or a full locker list drops the lock, but the attack itself goes on
        // and the result is still true.
        if (!target || !joinLockers(c, *target)) c.lockOnTarget = 0;
    }
    return true;
}

}  // namespace

void updateLockOnAttack(LCharacter& c) {
    // Either call may already have started another action, so nothing of this attack may run after
    // it. Contacts stay unread when a special move begins.
    if (checkSpecialMoveInput(c) || !takeLock(c)) return;
    if (c.work.word == 1) {
        groundLockOnMotion(c);
    } else if (!airLockOnMotion(c)) {
        return;
    }
    if (!animationFinished(c)) return;
    if (onGround(c))
        setIdleAction(c);
    else
        setFallAction(c);
}

void updateBasicAttack(LCharacter& c) {
    groundProbe(c);
    if (c.animId == 2010) {
        if (c.actionFrame == 1) {
            if (!(c.work.word2 == 2010 && c.work.float2 != 0)) c.comboStep = 0;
            // The word is this attack's latch: 0 for no contact yet, 1 after a contact, 2 once B
            // has been accepted. setComboFinishAction reads the 2.
            c.work.float2 = 0;
        }
        LReceivedHit& r = c.records[0];
        // A clash or a guard counts as a contact just as a hit does. Zeroing the three partners
        // keeps an old contact from being taken again.
        if (c.work.float2 == 0 && (r.clashPartner || r.guardMet || r.hitTarget)) {
            r.clashPartner = r.guardMet = r.hitTarget = 0;
            c.work.float2 = 1;
        }
    }
    if (checkSpecialMoveInput(c)) return;
    if (!onGround(c)) return setFallAction(c);
    // A press before any contact is ignored, and comboStep 0 lets only the first one through.
    if (pressed(c, KEY_B) && c.work.float2 != 0 && c.comboStep == 0) {
        c.comboStep = 1;
        c.work.float2 = 2;
    }
    if (animationFinished(c)) {
        // Without an accepted press the finish starts here. With one, step 1 becomes 2 and the
        // attack stays for this update; the next finished update then starts the finish with the
        // latch still at 2.
        if (c.comboStep != 1) return setComboFinishAction(c);
        c.comboStep = 2;
    }
    homeIn(c);
}

void updateComboFinish(LCharacter& c) {
    groundProbe(c);
    if (checkSpecialMoveInput(c)) return;
    if (pressed(c, KEY_B)) c.comboStep = 2;
    // Tested before the end of the animation, so a finish that ends off the ground falls instead
    // of going idle.
    if (!onGround(c)) return setFallAction(c);
    if (animationFinished(c)) return setIdleAction(c);
    homeIn(c);
}

void updateAirAttack(LCharacter& c) {
    if (checkSpecialMoveInput(c) || c.typeOps->run(kOpMoveInput, c)) return;
    c.velocity.y -= c.gravity * 0.25f;
    // Once the fall reaches the floor speed, sideways and depth speed are dropped too, and the
    // character comes straight down.
    if (c.velocity.y < kFallFloor) {
        c.velocity.y = kFallFloor;
        c.velocity.x = c.velocity.z = 0;
    }
    c.position.x += c.velocity.x;
    c.position.y += c.velocity.y;
    c.position.z += c.velocity.z;
    // The animation is tested first, so an attack that ends on the very step it lands goes to the
    // fall action, not to landing.
    if (animationFinished(c))
        return setFallAction(c);
    else if (onGround(c))
        return setLandingAction(c);
    homeIn(c);
}
