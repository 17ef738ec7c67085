// Updates of the reactions to hits: flinch, knock-back, blow-away, throw, launch and bounce,
// with the flying body's attack.
#include <algorithm>
#include <cmath>

#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_services.h"
#include "game/actions/action_starts.h"
#include "game/actions/action_updates_local.h"
#include "game/actions/effect_cues.h"
#include "game/actions/generic_updates.h"
#include "game/objects/hit_pools.h"
#include "game/objects/stage_world.h"

namespace {

// A landing at -0.05 counts as slow and ends on the floor, while one at -0.08 bounces.
// flightContacts makes this comparison; updateBounce compares against kFallFloor instead.
constexpr float kDownSpeed = -0.0576f;  // landing slower than this goes down, faster bounces

// Clamps one component in both directions. Flinch and knock-back pass their push through it, while
// flightPush writes its push without this cap.
float limited(float v) {
    return std::clamp(v, -kSpeedCap, kSpeedCap);
}

// Velocity is a distance per update, so it is added once with no time factor. Calling this twice
// in one update would double the motion.
void advance(LCharacter& c) {
    c.position.x += c.velocity.x;
    c.position.y += c.velocity.y;
    c.position.z += c.velocity.z;
}

// One nonzero timer is enough. While this holds, flyingBody neither adds an attack nor restores
// the side.
bool statusRuns(const LCharacter& c) {
    return c.burnTimer != 0 || c.shockTimer != 0 || c.petrifyTimer != 0;
}

// Builds a fresh attack entry on each fast step of a flight. The box centre is shifted a quarter
// of the body width toward the x motion, and a body with no x motion counts as moving right.
void addBodyAttack(LCharacter& c, bool thrown) {
    const LCharaTypeParam& p = *c.typeParam;
    const float toward = c.velocity.x >= 0 ? 1.0f : -1.0f;
    AttackEntry e;
    e.owner = c.handle;
    e.centre = {c.position.x + toward * p.bodyWidth / 4, c.position.y + p.bodyHeight / 2,
                c.position.z};
    e.half = {p.bodyWidth, p.bodyHeight / 2, p.bodyWidth};
    e.dir = {toward, 1, 0};
    e.recordIndex = 0;
    e.attribute = 4;
    e.hitStopFrames = 8;
    e.attackId = 0xffff;
    const int vitality = c.stats[kStatVitality];
    // Integer division drops the remainder: with vitality 10 a thrown body gets 650 / 8 = 81 and a
    // blown-away one 390 / 8 = 48. The thrown body has the higher power but the lower force.
    const int power = thrown ? (vitality * 50 + 150) / 8 : (vitality * 30 + 90) / 8;
    e.redPower = e.realPower = std::int16_t(power);
    e.force = thrown ? 1.0f : 1.74f;
    stageWorld().hits.currentAttacks().add(e);
}

// The flying body: while fast enough and no status runs, the body hits others.
void flyingBody(LCharacter& c, bool thrown) {
    // Vertical speed counts by half, so a mostly falling body needs more speed to hit. For x 0.1
    // and y -0.1 the result is about 0.112, below the 0.12 limit; y -0.14 gives about 0.122 and
    // reaches it.
    const LVec3& v = c.velocity;
    const float speed = std::sqrt(v.x * v.x + (v.y / 2) * (v.y / 2) + v.z * v.z);
    if (!statusRuns(c)) {
        if (speed >= 0.12f) {
            // The flag makes the hit history rearm once at the start of the fast phase rather than
            // on each step, which would let the same target be hit again and again. Hit-stop
            // delays this, but not the team change or the attack below.
            if (!(c.charaFlags & kCharaFlyingBody) && c.hitStop <= 0) {
                c.charaFlags |= kCharaFlyingBody;
                c.rearmHitHistory();
            }
            c.currentTeam = std::uint16_t(c.work.side);
            // A blown-away body with no hp left still takes the team but adds no attack; a thrown
            // body attacks whatever its hp.
            if (thrown || c.hp > 0) addBodyAttack(c, thrown);
        } else {
            restoreSide(c);
        }
    }
    // Counts flown steps, including those under a status. bounce reads it to tell an early contact
    // from a late one.
    ++c.work.count;
}

void bounce(LCharacter& c) {
    // Read before setBounceAction, because starting an action may overwrite the work fields. A
    // count of 3 is early, 4 is not.
    const bool early = c.work.count < 4;
    setBounceAction(c);
    // With word2 at 0, updateBounce accepts the recovery buttons only once the body is falling.
    if (early) c.work.word2 = 0;
}

// Side, front and back walls count only when the body moves into them, so one already moving away
// does not bounce again. The ceiling counts whatever the velocity.
bool runsIntoWall(const LCharacter& c) {
    const std::uint8_t f = c.contactFlags;
    const LVec3& v = c.velocity;
    return (f & kContactCeiling) || ((f & kContactRightWall) && v.x > 0) ||
           ((f & kContactLeftWall) && v.x < 0) || ((f & kContactFrontWall) && v.z > 0) ||
           ((f & kContactBackWall) && v.z < 0);
}

void goDown(LCharacter& c, bool thrown) {
    if (thrown || c.work.pose % 2 == 1)
        setDownAAction(c);
    else
        setDownBAction(c);
}

// Steps 2 to 6 of a flight: motion, then walls, the ground or flying on.
void flightContacts(LCharacter& c, bool thrown) {
    // The position moves before the contact branches, and word drops on each flight step, also
    // after the push has ended.
    advance(c);
    --c.work.word;
    if (c.velocity.y < 0) {
        // Walls come before the ground, so a falling body that touches both bounces even at a
        // speed slow enough to go down.
        if (c.contactFlags & kContactWall) {
            restoreSide(c);
            return bounce(c);
        }
        if (onGround(c)) {
            restoreSide(c);
            if (c.velocity.y > kDownSpeed) return goDown(c, thrown);
            return bounce(c);
        }
        return flyingBody(c, thrown);
    }
    // Level flight with y velocity 0 comes here too, so a body pushed along the floor is not taken
    // for a landing.
    leaveGround(c);
    if (runsIntoWall(c)) {
        restoreSide(c);
        return bounce(c);
    }
    flyingBody(c, thrown);
}

// Step 1: the push while more than a quarter is left, then a free fall. False when the
// character recovered in the air.
bool flightPush(LCharacter& c, bool thrown) {
    const float d = pushStep(c);
    // With word2 at 40 the push lasts while word is above 10; from 10 down the body falls freely.
    // The division is an integer one.
    if (c.work.word2 / 4 < c.work.word) {
        c.velocity = {c.knockBackDir.x * d, c.knockBackDir.y * d, c.knockBackDir.z * d};
        return true;
    }
    // Recovery opens only after the push, and only to a living body that was not thrown. The false
    // result keeps flightContacts from running on the new action.
    if (!thrown && c.hp > 0 && pressed(c, kRecoverButtons)) {
        restoreSide(c);
        setAirRecoverAction(c);
        return false;
    }
    fallVelocity(c, c.gravity, true);
    // The falling animation starts slightly before the top of the arc, while y velocity is still a
    // little above 0.
    if (c.velocity.y < 0.1f) {
        static constexpr std::uint16_t kFalling[4] = {5920, 5820, 7330, 7230};
        if (thrown) {
            if (c.animId == 5810) c.animId = 5820;
        } else {
            c.animId = kFalling[std::clamp(c.work.pose, 0, 3)];
        }
    }
    return true;
}

void burstOnContact(LCharacter& c) {
    LReceivedHit& r = c.records[0];
    constexpr std::uint8_t kMet = kContactClash | kContactMetGuard | kContactHit;
    // A contact seen before frame 10 keeps its bits, so it can still burst later. Clearing them
    // below makes one contact burst once.
    if (c.actionFrame < 10 || !(r.contactBits & kMet)) return;
    r.contactBits &= ~kMet;
    const LCharaTypeParam& p = *c.typeParam;
    actionServices().burstExplosion(
        c, {c.position.x, c.position.y + p.bodyHeight / 2, c.position.z + 0.02f});
    restoreSide(c);
}

}  // namespace

void updateFlinch(LCharacter& c) {
    // Sinks the body a little so the ground test that follows can tell standing from having walked
    // off an edge.
    c.position.y -= kProbeStep;
    if (!onGround(c)) return setFallAction(c);
    if (c.typeId < 52 && c.animId == 5710 && pressed(c, KEY_A | KEY_B)) {
        showColourRing(c);
        return setTypeSpecialAction(c);
    }
    // word holds the pushes left: with 3, three updates slide the body and the fourth starts the
    // recovery.
    if (c.work.word < 1) return setFlinchRecoverAction(c);
    const float d = pushStep(c);
    c.velocity = {limited(c.knockBackDir.x * d), limited(c.knockBackDir.y * d), 0};
    c.position.x += c.velocity.x;
    c.position.y += c.velocity.y;
    --c.work.word;
}

void updateFlinchRecover(LCharacter& c) {
    c.position.y -= kProbeStep;
    if (!onGround(c))
        setFallAction(c);
    else if (animationFinished(c))
        setIdleAction(c);
}

void updateKnockBack(LCharacter& c) {
    const float d = pushStep(c);
    // Uses the same quarter limit as flightPush, but what follows the push is the ordinary
    // airborne action, not a reaction fall.
    if (c.work.word2 / 4 < c.work.word) {
        const LVec3& k = c.knockBackDir;
        c.velocity = {limited(k.x * d), limited(k.y * d), limited(k.z * d)};
        advance(c);
        --c.work.word;
        if (c.velocity.y > 0)
            leaveGround(c);
        else if (onGround(c))
            setLandingAction(c);
        return;
    }
    beginAction(c, true);
    c.actionNumber = kActAirborne;
    c.animId = 1040;
    leaveGround(c);
}

void updateBlownAway(LCharacter& c) {
    if (flightPush(c, false)) flightContacts(c, false);
}

void updateThrown(LCharacter& c) {
    c.charaFlags |= kCharaFreeMotion;
    burstOnContact(c);
    if (flightPush(c, true)) flightContacts(c, true);
}

// Has no push phase, wall test or recovery, and its landing goes to the A pose whatever the speed.
void updateLaunch(LCharacter& c) {
    fallVelocity(c, c.gravity, true);
    advance(c);
    if (c.velocity.y <= 0 && onGround(c)) setDownAAction(c);
}

void updateBounce(LCharacter& c) {
    // The first four updates, word 0 to 3, hold the body still before it rebounds.
    if (c.work.word < 4) {
        ++c.work.word;
        return;
    }
    // word2 at 0 allows recovery only on the way down, 1 allows it at once, and other values
    // refuse it.
    const bool mayRecover = (c.work.word2 == 0 && c.velocity.y < 0) || c.work.word2 == 1;
    if (mayRecover && c.hp > 0 && pressed(c, kRecoverButtons)) return setAirRecoverAction(c);
    c.velocity.y = std::max(kFallFloor, c.velocity.y - c.gravity);
    c.velocity.x *= kAirDrag;
    c.velocity.z *= kAirDrag;
    advance(c);
    if (c.velocity.y < 0.1f) c.animId = c.work.pose == 1 ? 5840 : 5940;
    const std::uint8_t f = c.contactFlags;
    if (((f & kContactFrontWall) && c.velocity.z > 0) ||
        ((f & kContactBackWall) && c.velocity.z < 0))
        return setBounceAction(c);
    if (c.velocity.y < 0) {
        if (!onGround(c)) {
            ++c.work.word;
        } else if (c.velocity.y > kFallFloor) {
            if (c.work.pose == 1)
                setDownAAction(c);
            else
                setDownBAction(c);
        } else {
            setBounceAction(c);
        }
        return;
    }
    leaveGround(c);
    if (f & kContactCeiling)
        setBounceAction(c);
    else
        ++c.work.word;
}
