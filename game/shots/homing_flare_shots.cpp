// The flares that hurt with their own damage: the homing flare, the curving flare (drifting
// across its heading), the streak flare (pulsing, homing until it first reaches its aim) and the
// flare shard (harmless for its first 30 steps, leaving a flame where it ends).
#include <algorithm>
#include <cmath>

#include "engine/core/util/float_math.h"
#include "game/objects/chara_type_param.h"
#include "game/objects/character.h"
#include "game/objects/display_node.h"
#include "game/objects/stat_block.h"
#include "game/shots/effect_colours.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/effect_texture_table.h"
#include "game/shots/flare_shots.h"
#include "game/shots/guide_beam_shots.h"
#include "game/shots/shot_sounds.h"
#include "game/shots/shot_steps.h"
#include "game/shots/shot_think.h"
#include "game/shots/spawner_local.h"

namespace {

constexpr std::uint16_t kPuffAnimation = 2;
constexpr std::uint16_t kFlareTeam = 6;
constexpr std::int16_t kCurvingDamage = 50;
constexpr std::int16_t kShardHarmlessSteps = 30;
// A homing point whose x is this is none: it was reached.
constexpr float kNoPoint = -100000;
// The largest size of the curving flare's side speed.
constexpr float kMaxSideSpeed = 0.1f;
constexpr float kStreakSpin = 0.20943952f;  // 12 degrees a step

constexpr LShotAttack kFlareAttack{0x4080302, {0, 1, 0}, 3.0f, 0, 1};
constexpr LShotAttack kStreakAttack{0x4010300, {1, 0, 0}, 0.5f, 10, 1};

// What tells the kinds apart at launch.
struct FlareLook {
    int sound = 0;  // 0: none
    std::uint16_t texture = kTexFlare;
    LColour colour = kEffectRed;
    bool scaleZ = false;               // the scale's z is set too (the streak pulses around it)
    std::uint16_t ringTexture = 0;     // 0: no launch ring
    float ringStart = 0, ringEnd = 0;  // x size
    ShotCallback update = shotDoNothing, end = shotDoNothing;
};

void puffTrail(const LShot& s) {
    spawnScaleEffect(nullptr, s.position.x, s.position.y, 0, s.position.z, {}, {}, 0.6f, 0.6f,
                     randomClosed() * kTwoPi, kPuffAnimation, 4.0f, s.colour);
}

// The flight of the homing and curving flares after their homing: move, run out silently,
// trail, attack, and end where the field stops them.
void flyFlare(LShot& s, bool curving) {
    moveAlongHeading(s);
    if (curving) {
        // The side speed's size grows by a tenth a step and is held at kMaxSideSpeed on either
        // side, so a flare curving down bends no harder than one curving up.
        s.sideSpeed = std::fabs(s.sideSpeed) < kMaxSideSpeed
                          ? s.sideSpeed + s.sideSpeed / 10
                          : std::copysign(kMaxSideSpeed, s.sideSpeed);
    }
    if (s.range <= 0) {
        s.state = kShotFinished;
        return;
    }
    if (trailDue(s, 3)) puffTrail(s);
    addShotAttack(s, kFlareAttack);
    if (shotLeftField(s)) endShot(s);
}

void updateHomingFlareShot(LShot& s) {
    homeOnTarget(s);
    flyFlare(s, false);
}

void updateCurvingFlareShot(LShot& s) {
    homeOnTarget(s);
    flyFlare(s, true);
}

// The streak's aim: the target's body centre while it resolves, else the homing point.
LVec3 streakAim(const LShot& s, bool& onTarget) {
    const LCharacter* target = asCharacter(lookupObject(s.target));
    onTarget = target != nullptr;
    if (!target) return s.homingPoint;
    return {target->position.x, target->position.y + target->typeParam->bodyHeight / 2,
            target->position.z};
}

// Along the heading, but in depth only while the flare is off the aim's lane.
void moveStreak(LShot& s, float laneZ) {
    s.velocity = headingVelocity(s);
    s.position.x += s.velocity.x;
    s.position.y += s.velocity.y;
    if (s.position.z != laneZ) s.position.z += s.velocity.z;
    s.range -= s.speed;
    s.speed = std::min(s.speed + s.topSpeed / 100, s.topSpeed);
}

void pulseStreak(LShot& s) {
    const int beat = s.trailCounter % 4;
    const float size = beat == 0 || beat == 1 ? s.scale.z : s.scale.z * 1.2f;
    s.scale.x = s.scale.y = size;
    s.rotation.z += kStreakSpin;
}

void streakTrail(const LShot& s) {
    const LVec3 size{s.scale.z, s.scale.z, s.scale.z};
    spawnFadingZoomEffect(nullptr, s.position.x, s.position.y, 0, s.position.z, {}, {}, size, size,
                          {}, {}, 2, kTexFlare, 15, s.colour);
}

void updateStreakFlareShot(LShot& s) {
    float laneZ = s.homingPoint.z;
    if (s.homingPoint.x != kNoPoint) {
        bool onTarget = false;
        const LVec3 aim = streakAim(s, onTarget);
        if (onTarget) laneZ = aim.z;
        if (turnShotToward(s, aim)) {
            s.homingPoint.x = kNoPoint;
            return;
        }
    }
    moveStreak(s, laneZ);
    if (s.range <= 0) {
        s.state = kShotFinished;
        return;
    }
    pulseStreak(s);
    if (trailDue(s, 2)) streakTrail(s);
    addShotAttack(s, kStreakAttack);
    if (shotLeftField(s)) endShot(s);
}

void updateFlareShardShot(LShot& s) {
    if (s.homingPoint.x != kNoPoint && turnShotToward(s, s.homingPoint)) {
        s.homingPoint.x = kNoPoint;
        return;
    }
    moveAlongHeading(s);
    if (s.range <= 0) {
        s.state = kShotFinished;
        return;
    }
    if (trailDue(s, 3)) puffTrail(s);
    if (s.framesAlive >= kShardHarmlessSteps) addShotAttack(s, kFlareAttack);
    if (shotLeftField(s)) endShot(s);
}

void flareShotBurst(LShot& s) {
    objectPresentation().playSoundEffect(kSeExplosionSmall);
    spawnScaleEffect(nullptr, s.position.x, s.position.y, 0, s.position.z, {}, {},
                     s.scale.x * 0.75f, s.scale.x * 0.75f, 0, kPuffAnimation, 1.0f, s.colour);
    s.state = kShotFinished;
}

void flareShardShotFlame(LShot& s) {
    objectPresentation().playSoundEffect(kSeExplosionSmall);
    spawnFlameShot(nullptr, 100, s.position.x, s.owner, 0, s.position.y, s.position.z, 0,
                   s.scale.x / 4);
    s.state = kShotFinished;
}

constexpr FlareLook kHoming{.sound = kSeFireball,
                            .ringTexture = kTexShockRingThick,
                            .ringStart = 2,
                            .ringEnd = 10,
                            .update = updateHomingFlareShot,
                            .end = flareShotBurst};
constexpr FlareLook kCurving{
    .sound = kSeFireball, .update = updateCurvingFlareShot, .end = flareShotBurst};
constexpr FlareLook kStreak{.sound = kSeSpecialShoot,
                            .texture = kTexFlareStreak,
                            .colour = kEffectOrange,
                            .scaleZ = true,
                            .ringTexture = kTexShockRing,
                            .ringStart = 2,
                            .ringEnd = 6,
                            .update = updateStreakFlareShot,
                            .end = flareShotBurst};
constexpr FlareLook kShard{.update = updateFlareShardShot, .end = flareShardShotFlame};

// The launch every flare shares, up to the owner rule; null when refused (out then holds 0).
LShot* launchFlare(ObjectHandle* out, const FlareLook& look, ObjectHandle owner,
                   ObjectHandle target, const LVec3& at, float topSpeed, float range, float size) {
    if (look.sound) objectPresentation().playSoundEffect(look.sound);
    LShot* s = newSpriteShot(out, nullptr, look.update, shotEndOnHit, look.end, look.texture, 2);
    if (!s) return nullptr;
    s->scale.x = s->scale.y = size * 3;
    if (look.scaleZ) s->scale.z = size * 3;
    s->hitRadius = size * 0.3f;
    s->colour = look.colour;
    s->owner = owner;
    s->topSpeed = topSpeed;
    s->target = target;
    s->trailCounter = 0;
    s->position = at;
    s->range = range;
    s->speed = topSpeed / 5;
    s->homingPoint = {kNoPoint, 0, 0};
    return s;
}

// The heading, the owner rule and the launch ring, after the kind has stored its own values.
void finishFlare(LShot& s, const FlareLook& look, const LVec3& dir, std::int16_t damage,
                 float size) {
    setShotHeading(s, dir.x, dir.y, dir.z);
    applyOwnerRule(s, damage, kFlareTeam, kStatMind);
    if (!look.ringTexture) return;
    const float a = look.ringStart * size, b = look.ringEnd * size;
    spawnScalingZoomEffect(nullptr, s.position.x, s.position.y, 0, s.position.z, {}, {}, {a, a, a},
                           {b, b, b}, 0, 2, look.ringTexture, 30, s.colour);
}

}  // namespace

void spawnHomingFlareShot(ObjectHandle* out, std::int16_t damage, float x, ObjectHandle owner,
                          ObjectHandle target, float y, float z, float dx, float dy, float dz,
                          float topSpeed, float range, float size) {
    LShot* s = launchFlare(out, kHoming, owner, target, {x, y, z}, topSpeed, range, size);
    if (s) finishFlare(*s, kHoming, {dx, dy, dz}, damage, size);
}

void spawnCurvingFlareShot(ObjectHandle* out, float x, ObjectHandle owner, ObjectHandle target,
                           float y, float z, float dx, float dy, float dz, float topSpeed,
                           float range, float size) {
    LShot* s = launchFlare(out, kCurving, owner, target, {x, y, z}, topSpeed, range, size);
    if (!s) return;
    s->sideSpeed = dy;
    finishFlare(*s, kCurving, {dx, dy, dz}, kCurvingDamage, size);
}

void spawnStreakFlareShot(ObjectHandle* out, std::int16_t damage, float pointX, ObjectHandle owner,
                          ObjectHandle target, float pointY, float pointZ, float x, float y,
                          float z, float dx, float dy, float dz, float topSpeed, float range,
                          float size) {
    LShot* s = launchFlare(out, kStreak, owner, target, {x, y, z}, topSpeed, range, size);
    if (!s) return;
    s->homingPoint = {pointX, pointY, pointZ};
    finishFlare(*s, kStreak, {dx, dy, dz}, damage, size);
}

void spawnFlareShardShot(ObjectHandle* out, std::int16_t damage, float pointX, float pointY,
                         ObjectHandle owner, float pointZ, float x, float y, float z, float dx,
                         float dy, float dz, float topSpeed, float range, float size) {
    LShot* s = launchFlare(out, kShard, owner, 0, {x, y, z}, topSpeed, range, size);
    if (!s) return;
    s->homingPoint = {pointX, pointY, pointZ};
    finishFlare(*s, kShard, {dx, dy, dz}, damage, size);
}
