// The red and blue explosions: animated blasts that drift or home slowly and hurt everything in
// their radius once while they live, throwing sparks of their colour every fourth step.
#include <cmath>

#include "engine/core/util/float_math.h"
#include "game/objects/display_node.h"
#include "game/objects/stat_block.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/shot_sounds.h"
#include "game/shots/shot_spawners.h"
#include "game/shots/shot_steps.h"
#include "game/shots/shot_think.h"
#include "game/shots/spawner_local.h"

namespace {

constexpr std::uint16_t kExplosionTeam = 6;
constexpr std::int16_t kBlueLife = 60;  // steps outside hit-stop

// What sets the two blasts apart as data; launch and updateExplosion are shared and take one of
// these.
struct ExplosionLook {
    std::uint16_t animation;
    LColour colour;
    // Sprite scale for each unit of hit radius: radius 2 draws at scale 4 for red and 3 for blue,
    // while the hit radius stays 2.
    float scalePerRadius;
    std::uint16_t trailAnimation;
    LShotAttack attack;
};

constexpr ExplosionLook kRedExplosion{
    2, {1, 0.25f, 0.25f, 1}, 2.0f, 3, {0x80302, {0, 1, 0}, 3.0f, 50, 1}};
// Blue uses animation 4 for both the blast and its sparks, where red has a separate one for
// sparks.
constexpr ExplosionLook kBlueExplosion{
    4, {0.25f, 0.75f, 1, 1}, 1.5f, 4, {0x1080304, {0, 1, 0}, 3.0f, 30, 1}};

// A spark thrown from a random point of the blast, outward at a speed that grows with the
// radius.
void throwExplosionSpark(const LShot& s, const ExplosionLook& look) {
    const float u1 = randomClosed(), u2 = randomClosed(), u3 = randomClosed(), u4 = randomClosed();
    // Distance and two angles give a point no farther than hitRadius from the centre. With radius
    // 2, u1 at 0.5 and both angles 0, the offset is (1, 0, 0).
    const float d = s.hitRadius * u1, a = kTwoPi * u2, b = kTwoPi * u3;
    const float ca = cosFloat(a);
    const LVec3 offset{d * ca * cosFloat(b), d * sinOf(a), d * ca * sinOf(b)};
    const float length = sqrtFloat(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
    // Close to the centre the length is too small to divide by, so the tiny offset itself serves
    // as direction and the spark barely moves.
    const LVec3 dir =
        length < 0.00001f ? offset : LVec3{offset.x / length, offset.y / length, offset.z / length};
    // A radius of 2 gives a speed of 0.04 per step.
    const float pace = s.hitRadius * 0.02f;
    spawnScaleEffect(nullptr, s.position.x + offset.x, s.position.y + offset.y, 0,
                     s.position.z + offset.z, {dir.x * pace, dir.y * pace, dir.z * pace}, {},
                     s.scale.x * 0.75f, s.scale.y * 0.75f, kTwoPi * u4, look.trailAnimation, 2.0f,
                     look.colour);
}

// False when the blast's life is over (the shot then finishes).
using LifeTest = bool (*)(const LShot& s);

// The red blast has no step limit of its own; it lives as long as its animation plays.
bool redAlive(const LShot& s) {
    return !s.frameInfo.animFinished;
}

bool blueAlive(const LShot& s) {
    return s.framesAlive < kBlueLife;
}

// One step of either blast. Movement comes before the life test, so on its last step the blast
// still moves but throws no spark and adds no attack.
void updateExplosion(LShot& s, const ExplosionLook& look, LifeTest alive) {
    homeOnTarget(s);
    moveAlongHeading(s);
    if (!alive(s)) {
        s.state = kShotFinished;
        return;
    }
    if (trailDue(s, 4)) throwExplosionSpark(s, look);
    // Added again on every step the blast lives, after the move, so the attack goes with the
    // current position.
    addShotAttack(s, look.attack);
}

// A shot callback receives only the shot, so this and the blue one below bind the look and the
// life test.
void updateExplosionShot(LShot& s) {
    updateExplosion(s, kRedExplosion, redAlive);
}

void updateBlueExplosionShot(LShot& s) {
    updateExplosion(s, kBlueExplosion, blueAlive);
}

// Null when refused; out then holds what the factory answered.
LShot* launch(ObjectHandle* out, const ExplosionLook& look, ShotCallback update,
              std::int16_t damage, float x, ObjectHandle owner, ObjectHandle target, float y,
              float z, float dx, float dy, float dz, float topSpeed, float range, float radius) {
    ObjectHandle handle = 0;
    LShot* s = newShot("EXplosionShot", handle);
    // Stored before the null test, so the caller's handle is written even when no shot was made.
    storeHandle(out, handle);
    if (!s) return nullptr;
    setUpShot(*s, update, shotDoNothing, shotDoNothing);
    setUpAnimatedShot(*s, look.animation, look.colour);
    s->owner = owner;
    s->topSpeed = topSpeed;
    s->target = target;
    s->trailCounter = 0;
    s->position = {x, y, z + 0.2f};
    // The blast starts at a fifth of its top speed: 10 gives a start of 2.
    s->speed = topSpeed / 5;
    s->range = range;
    setShotHeading(*s, dx, dy, dz);
    // Only x and y follow the radius; the z scale is left as the set-up made it.
    s->scale.x = s->scale.y = radius * look.scalePerRadius;
    s->hitRadius = radius;
    applyOwnerRule(*s, damage, kExplosionTeam, kStatMind);
    return s;
}

}  // namespace

void spawnExplosionShot(ObjectHandle* out, std::int16_t damage, float x, ObjectHandle owner,
                        ObjectHandle target, float y, float z, float dx, float dy, float dz,
                        float topSpeed, float range, float radius, bool playSound) {
    // The sound does not wait for the launch, so it plays even if the shot is then refused.
    if (playSound) objectPresentation().playSoundEffect(kSeExplosionMedium);
    launch(out, kRedExplosion, updateExplosionShot, damage, x, owner, target, y, z, dx, dy, dz,
           topSpeed, range, radius);
    // The puff is made whether or not the shot was. It starts a quarter radius higher, 0.5 for
    // radius 2, and takes only the vertical part of the heading as its velocity.
    spawnDarkExplosionEffect(x, y + radius / 4, z + 0.1f, 0, dy, 0, radius);
}

void spawnBlueExplosionShot(ObjectHandle* out, std::int16_t damage, float x, ObjectHandle owner,
                            ObjectHandle target, float y, float z, float dx, float dy, float dz,
                            float topSpeed, float range, float radius) {
    // Unlike the red blast, this one has no switch for its sound and adds no dark puff.
    objectPresentation().playSoundEffect(kSeSpark);
    launch(out, kBlueExplosion, updateBlueExplosionShot, damage, x, owner, target, y, z, dx, dy, dz,
           topSpeed, range, radius);
}
