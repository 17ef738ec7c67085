/*
 * Creates shots, fits them with callbacks and a picture, and supplies the per-step motion, homing
 * and attack entries that a kind's update calls. A spawner makes the shot first, sets its owner
 * before applyOwnerRule reads it, and sets top speed and range after setUpAnimatedShot, which
 * zeroes both. In an update, homeOnTarget changes only the heading, moveAlongHeading turns that
 * heading into movement, and an attack added afterwards is centred on the new position. Attacks
 * pass through the single staging entry in the stage world.
 */
#include "game/shots/shot_steps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/util/float_math.h"
#include "game/objects/angle_ops.h"
#include "game/objects/character.h"
#include "game/objects/display_node.h"
#include "game/objects/hit_pools.h"
#include "game/objects/motion_ops.h"
#include "game/objects/object_factory.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"
#include "game/shots/shot_think.h"
#include "game/shots/spawner_local.h"

LShot* newShot(const char* label, ObjectHandle& handle) {
    handle = createObject(ObjectKind::Shot, shotThink, label);
    LObject* object = lookupObject(handle);
    // The kind is tested before the static_cast, which checks nothing itself.
    if (!object || !object->isKindOf(ObjectKind::Shot)) return nullptr;
    return static_cast<LShot*>(object);
}

void setUpShot(LShot& s, ShotCallback update, ShotCallback hitCheck, ShotCallback end) {
    s.update = update;
    s.hitCheck = hitCheck;
    s.end = end;
    s.typeId = kShotTypeId;
    // With rate 0 the first think creates no shadow node; a kind that wants a shadow has to set
    // the rate after this call and before that think.
    s.shadow.rate = 0;
    s.rearmHitHistory();
}

void setUpAnimatedShot(LShot& s, std::uint16_t animationId, const LColour& colour) {
    dressAnimation(s, animationId);
    s.moveCallback = displayMove;
    s.boxKinds &= std::uint8_t(~kTakesHitStop);
    // A spawner must fill in its own top speed afterwards: while it is 0, moveAlongHeading caps
    // the speed at 0 after the first move.
    s.topSpeed = s.range = 0;
    s.drawMode = 4;
    s.colour = colour;
    s.blendMode = 2;
}

bool dressShotSprite(LShot& s, ObjectHandle& handle, std::uint16_t textureId,
                     std::uint32_t blendMode) {
    // On failure the shot has already been killed, so the function returns before writing to it
    // again.
    if (!dressSprite(s, handle, textureId, kSpriteUnitsPerPixel, blendMode)) return false;
    s.moveCallback = displayMoveSimple;
    s.drawMode = 4;
    return true;
}

LShot* newSpriteShot(ObjectHandle* out, const char* label, ShotCallback update,
                     ShotCallback hitCheck, ShotCallback end, std::uint16_t textureId,
                     std::uint32_t blendMode) {
    ObjectHandle handle = 0;
    LShot* s = newShot(label, handle);
    if (s) {
        setUpShot(*s, update, hitCheck, end);
        // The killed shot must not reach the caller, so the pointer is dropped; dressSprite has
        // zeroed the handle as well, and that 0 is what out receives below.
        if (!dressShotSprite(*s, handle, textureId, blendMode)) s = nullptr;
    }
    storeHandle(out, handle);
    return s;
}

std::int16_t scaledShotDamage(std::int16_t base, int stat) {
    // Multiplying before dividing keeps the fraction until the end. Stat 5 leaves the base
    // unchanged (20 x 8 / 8 = 20), stat 10 gives 20 x 13 / 8 = 32, and a base of 30000 with stat
    // 10 gives 48750, which is cut to 32767.
    const std::int32_t scaled = std::int32_t(base) * (std::int32_t(stat) + 3) / 8;
    return std::int16_t(std::clamp<std::int32_t>(scaled, std::numeric_limits<std::int16_t>::min(),
                                                 std::numeric_limits<std::int16_t>::max()));
}

void applyOwnerRule(LShot& s, std::int16_t baseDamage, std::uint16_t defaultTeam, int statIndex) {
    // Team and damage are copied once, so a later change to the owner's team or stats does not
    // reach a shot already in flight. statIndex must be a valid index into the stats.
    if (const LCharacter* owner = asCharacter(lookupObject(s.owner))) {
        s.currentTeam = owner->currentTeam;
        s.damage = scaledShotDamage(baseDamage, owner->stats[std::size_t(statIndex)]);
    } else {
        s.currentTeam = defaultTeam;
        s.damage = baseDamage;
    }
}

void setShotHeading(LShot& s, float dx, float dy, float dz) {
    const LAngles a = vectorToAngles(dx, dy, dz);
    s.pitch = a.pitch;
    s.yaw = a.yaw;
}

bool turnShotToward(LShot& s, const LVec3& aim) {
    turnTowardPoint(s.pitch, s.yaw, s.speed, kPi, aim, s.position);
    s.pitch = wrapAngle(s.pitch);
    s.yaw = wrapAngle(s.yaw);
    // This tests a cube, not a sphere: a shot 0.19 away on all three axes has arrived although the
    // distance is about 0.33.
    return std::fabs(aim.x - s.position.x) < kHomingArrival &&
           std::fabs(aim.y - s.position.y) < kHomingArrival &&
           std::fabs(aim.z - s.position.z) < kHomingArrival;
}

void homeOnTarget(LShot& s) {
    const LCharacter* target = asCharacter(lookupObject(s.target));
    // The target handle is kept here, and the shot flies on along its present heading.
    if (!target) return;
    const LVec3 aim{target->position.x, target->position.y + target->typeParam->bodyHeight / 2,
                    target->position.z};
    if (turnShotToward(s, aim)) s.target = 0;
}

LVec3 headingVelocity(const LShot& s) {
    const float cp = cosFloat(s.pitch), sp = sinOf(s.pitch);
    // At pitch 0 this is the speed and the side speed points straight up; at a quarter turn of
    // pitch it is minus the side speed and the speed points straight up.
    const float level = s.speed * cp - s.sideSpeed * sp;
    return {level * cosFloat(s.yaw), s.speed * sp + s.sideSpeed * cp, level * sinOf(s.yaw)};
}

void moveAlongHeading(LShot& s, float divisor) {
    s.velocity = headingVelocity(s);
    s.position.x += s.velocity.x;
    s.position.y += s.velocity.y;
    s.position.z += s.velocity.z;
    // Range is charged with the speed used for this move, before the acceleration below, and
    // leaves the side speed out. Nothing here ends the shot when the range drops below 0; that is
    // left to the caller.
    s.range -= s.speed;
    // With top speed 0.5 and divisor 100 the speed grows by 0.005 a step, so a shot starting at
    // rest needs 100 steps to reach it. The divisor must not be 0.
    s.speed = std::min(s.speed + s.topSpeed / divisor, s.topSpeed);
}

bool trailDue(LShot& s, int step) {
    // With step 3, counters 0, 1, 2, 3 give true, false, false, true. step must not be 0.
    const bool due = s.trailCounter % step == 0;
    ++s.trailCounter;
    return due;
}

AttackEntry shotAttackEntry(const LShot& s, const LShotAttack& a) {
    AttackEntry e;
    // The entry's owner is the shot itself, not the character that fired it.
    e.owner = s.handle;
    e.centre = s.position;
    e.half = {s.hitRadius, s.hitRadius, s.hitRadius};
    e.recordIndex = 0;
    e.statusKind = std::uint8_t(a.word);
    e.attribute = std::uint8_t(a.word >> 8);
    e.reactionKind = std::uint8_t(a.word >> 16);
    e.hitStopFrames = std::uint8_t(a.word >> 24);
    e.chipFlag = a.shotFlag;
    e.dir = a.knockDir;
    e.force = a.strength;
    e.duration = a.reactionFrames;
    e.redPower = e.realPower = s.damage;
    e.attackId = 0xFFFF;
    return e;
}

void addShotAttack(const LShot& s, const LShotAttack& a) {
    // addAttackBox takes no arguments, so the staging entry has to be filled before the call.
    stageWorld().hits.attackStaging = shotAttackEntry(s, a);
    addAttackBox();
}

void addShotAttackAt(const LShot& s, const LShotAttack& a, const LVec3& centre,
                     std::int16_t damage) {
    AttackEntry e = shotAttackEntry(s, a);
    // Only the local entry is changed, so the shot keeps its own position and damage.
    e.centre = centre;
    e.redPower = e.realPower = damage;
    stageWorld().hits.attackStaging = e;
    addAttackBox();
}

bool shotLeftField(const LShot& s) {
    return stageWorld().view().stopsShot(s.position);
}
