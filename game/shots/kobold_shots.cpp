// The kobold's ambush strike, which rides its target and hurts half of the times it ends, and its
// buried bomb, which rises out of the ground and explodes 120 steps after it was made.
#include <cmath>

#include "engine/core/util/float_math.h"
#include "game/objects/angle_ops.h"
#include "game/objects/character.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"
#include "game/objects/stat_block.h"
#include "game/shots/effect_colours.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/shot_ground.h"
#include "game/shots/shot_spawners.h"
#include "game/shots/shot_steps.h"
#include "game/shots/shot_think.h"
#include "game/shots/spawner_local.h"
#include "game/shots/thrown_shots.h"

namespace {

constexpr std::uint16_t kStrikeTeam = 9, kBuriedTeam = 6;
constexpr std::uint16_t kBuriedAnimation = 16;
constexpr std::uint16_t kTexNozzleFlash = 27;
constexpr float kStrikeRadiusPerSize = 0.075f, kBuriedRadiusPerSize = 0.3f;
constexpr float kStrikeHeightLimit = 3;  // |y| at which a strike on a target ends
constexpr LColour kDarkGrey{128.0f / 255, 128.0f / 255, 128.0f / 255, 1};
constexpr LColour kDust{0.8f, 0.65f, 0.55f, 1};

// The strike's riding box hurts nobody; its end's box hurts with the shot's damage.
constexpr LShotAttack kStrikeTouch{0, {0, 0, 0}, 0.1f, 0, 0};

// The buried bomb: it starts this deep, rises by kRise a step while at or below kRiseTo, shaking
// by kShake, smokes every kSmokeEvery steps before kFlashAt, flashes at kFlashAt and explodes at
// kExplodeAt (steps alive).
constexpr float kBuriedDepth = -1, kRiseTo = 0.1f, kRise = 0.02f, kShake = 0.05f;
constexpr float kSmokeHeight = -0.2f;
constexpr std::int16_t kSmokeEvery = 5, kFlashAt = 110, kExplodeAt = 120;
constexpr std::int16_t kBuriedBlastDamage = 140;
constexpr float kBuriedBlastRadius = 3.0f, kBlastLift = 1.5f;
constexpr float kShakeStrength = 0.5f, kShakeDecay = 1.0f / 60;

// The stored velocity turned by the heading, as the heading velocity turns (speed, side, 0).
LVec3 turnedByHeading(const LShot& s) {
    const LVec3& v = s.velocity;
    const float cp = cosFloat(s.pitch), sp = sinOf(s.pitch);
    const float cy = cosFloat(s.yaw), sy = sinOf(s.yaw);
    const float level = v.x * cp - v.y * sp;
    return {level * cy - v.z * sy, v.x * sp + v.y * cp, level * sy + v.z * cy};
}

// The strike keeps the |x| it ends at in range.
bool pastLimit(const LShot& s) {
    return std::fabs(s.position.x) >= s.range;
}

void updateMudandouShot(LShot& s) {
    if (const LCharacter* target = asCharacter(lookupObject(s.target))) {
        s.velocity = turnedByHeading(s);
        if (pastLimit(s) || std::fabs(s.position.y) >= kStrikeHeightLimit) return endShot(s);
        s.position = {target->position.x, target->position.y + target->typeParam->bodyHeight / 2,
                      target->position.z};
    } else {
        s.position.x += s.velocity.x;
        s.position.y += s.velocity.y;
        s.position.z += s.velocity.z;
        if (pastLimit(s)) return endShot(s);
    }
    addShotAttackAt(s, kStrikeTouch, s.position, 0);
    if (shotLeftField(s)) endShot(s);
}

// Half of the strikes that end hurt (knocked the way the owner faces); the others raise dust
// beside the target.
void endMudandouShot(LShot& s) {
    const float r = randomClosed();
    if (int(2 * r) != 0) {
        const LCharacter* target = asCharacter(lookupObject(s.target));
        const LVec3& at = target ? target->position : s.position;
        const float x = at.x + 2 * randomClosed() - 1;
        spawnScalingZoomEffect(nullptr, x, shotGroundHeight(0.1f, x, at.z), 0, at.z, {}, {},
                               {0.2f, 0.4f, 0}, {0.5f, 1, 0}, 0, 2, kTexNozzleFlash, 6, kDust);
    } else {
        const LCharacter* owner = asCharacter(lookupObject(s.owner));
        const float side = owner && owner->facingLeft() ? -1.0f : 1.0f;
        s.rearmHitHistory();
        addShotAttackAt(s, {0, {side, 0, 0}, 0.01f, 1, 1}, s.position, s.damage);
    }
    s.state = kShotFinished;
}

void updateKoboldBigBombShot(LShot& s) {
    LVec3& p = s.position;
    const std::int16_t age = s.framesAlive;
    if (p.y <= shotGroundHeight(kRiseTo, p.x, p.z)) {
        if (age % 4 == 0) p.x += kShake;
        if ((age + 2) % 4 == 0) p.x -= kShake;
        p.y += kRise;
    }
    if (age < kFlashAt && age % kSmokeEvery == 0)
        spawnSmokeRingEffect(p.x, shotGroundHeight(kSmokeHeight, p.x, p.z), p.z + 0.1f, 2);
    if (age == kFlashAt)
        spawnScalingZoomEffect(nullptr, p.x, p.y, 0, p.z - 0.02f, {0, 0.4f, 0}, {}, {50, 2, 1},
                               {0, 80, 1}, 0, 2, kTexNozzleFlash, 15, {1, 1, 1, 1});
    if (age >= kExplodeAt) endShot(s);
}

// The bomb keeps its blast's damage in the first spare value.
void endKoboldBigBombShot(LShot& s) {
    const LVec3& p = s.position;
    spawnExplosionShot(nullptr, std::int16_t(s.spare[0]), p.x, s.owner, s.owner,
                       shotGroundHeight(p.y * kBlastLift, p.x, p.z), p.z, 0, 0, 0, 1.0f / 600, 0.1f,
                       kBuriedBlastRadius, true);
    stageWorld().view().raiseCameraShake(kShakeStrength, kShakeDecay);
    s.state = kShotFinished;
}

// Null when refused (out then holds what the factory answered).
LShot* newKoboldShot(ObjectHandle* out, const char* label, ShotCallback update, ShotCallback end,
                     float size, float radiusPerSize, const LColour& tint, ObjectHandle owner) {
    ObjectHandle handle = 0;
    LShot* s = newShot(label, handle);
    storeHandle(out, handle);
    if (!s) return nullptr;
    setUpShot(*s, update, shotEndOnHit, end);
    s->moveCallback = displayMove;
    s->scale.x = s->scale.y = size * 0.5f;
    s->hitRadius = size * radiusPerSize;
    s->blendMode = 1;
    s->drawMode = 4;
    s->colour = tint;
    s->owner = owner;
    return s;
}

}  // namespace

void spawnMudandouShot(ObjectHandle* out, std::int16_t damage, float x, ObjectHandle owner,
                       ObjectHandle target, float y, float z, float vx, float vy, float vz,
                       float extraRange, float size) {
    LShot* s = newKoboldShot(out, "MudandouShot", updateMudandouShot, endMudandouShot, size,
                             kStrikeRadiusPerSize, kEffectGrey, owner);
    if (!s) return;
    s->animFlags = 0;  // no picture: the strike is felt, not seen
    s->position = {x, y, z};
    s->velocity = {vx, vy, vz};
    s->target = target;
    s->range = std::fabs(x) + std::fabs(extraRange);
    setShotHeading(*s, vx, vy, vz);
    applyOwnerRule(*s, damage, kStrikeTeam, kStatAttack);
}

void spawnKoboldBigBombShot(ObjectHandle* out, float x, ObjectHandle owner, ObjectHandle target,
                            float z, float size) {
    LShot* s = newKoboldShot(out, "KoboldBigBomb", updateKoboldBigBombShot, endKoboldBigBombShot,
                             size, kBuriedRadiusPerSize, kDarkGrey, owner);
    if (!s) return;
    dressAnimation(*s, kBuriedAnimation);
    LVec3 at{x, 0, z};
    const LCharacter* ownerCharacter = asCharacter(lookupObject(owner));
    if (const LCharacter* t = asCharacter(lookupObject(target)))
        at = t->position;
    else if (ownerCharacter)
        at = {ownerCharacter->position.x + x, 0, ownerCharacter->position.z + z};
    s->position = {at.x, shotGroundHeight(kBuriedDepth, at.x, at.z), at.z};
    s->target = target;
    s->spare[0] = kBuriedBlastDamage;
    s->currentTeam = ownerCharacter ? ownerCharacter->currentTeam : kBuriedTeam;
    s->damage = 0;
}
