// The carrier flares: small flares that start slow, home on a character (the cluster flare on a
// point) and leave their payload where they end. All but the pale flare touch with an entry that
// carries no damage, so the contact only knocks the victim and ends the flare; the payload, which
// applies the owner's Mind itself, does the harm.
#include <cmath>

#include "engine/core/input/key_bits.h"
#include "engine/core/util/float_math.h"
#include "game/objects/character.h"
#include "game/objects/display_node.h"
#include "game/shots/effect_colours.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/effect_texture_table.h"
#include "game/shots/flare_shots.h"
#include "game/shots/shot_sounds.h"
#include "game/shots/shot_spawners.h"
#include "game/shots/shot_steps.h"
#include "game/shots/shot_think.h"
#include "game/shots/spawner_local.h"

namespace {

constexpr int kSeDragonFire = 68;
constexpr std::uint16_t kTexDust = 127;
constexpr std::uint16_t kGlowAnimation = 4;
// Payload explosions stand still: no direction, the slowest top speed, a short range.
constexpr float kStillTopSpeed = 0.00166667f, kStillRange = 0.1f;
constexpr float kRingRadius = 5;
constexpr float kEighthTurn = 0.78539819f, kSixteenthTurn = 0.39269909f;
constexpr float kDustSpinMost = 0.20943952f, kDustSpinHalf = 0.10471976f;

constexpr LColour kPale{0.8f, 0.65f, 0.55f, 1};

// The red kinds' values; the others say where they differ.
struct CarrierKind {
    int sound = kSeFireball;
    LColour colour = kEffectRed, glow = kEffectOrange;
    bool homesOnPoint = false;  // the cluster's point, else the target
    // Used only when the owner cannot be found at launch; otherwise the shot takes the owner's
    // current team.
    std::uint16_t defaultTeam = 9;
    float speedDivisor = 200;  // the speed grows by top speed / this a step
    LShotAttack attack{0x4080300, {0, 1, 0}, 0.1f, 0, 1};
    bool entryDamage = false;  // the entry carries the damage field (else 0)
    // When the range runs out, true still releases the payload through endShot, and false removes
    // the flare without one.
    bool burstsOutOfRange = false;
};

constexpr CarrierKind kBlueCarrier{.sound = kSeSpecialShoot,
                                   .colour = {0.1f, 0.25f, 1, 1},
                                   .glow = {0.25f, 0.75f, 1, 1},
                                   .defaultTeam = 6,
                                   .attack = {0x1080300, {0, 1, 0}, 0.1f, 0, 1}};
constexpr CarrierKind kPaleKind{.sound = kSeSpecialShoot,
                                .colour = kPale,
                                .glow = kPale,
                                .defaultTeam = 6,
                                .attack = {0x10303, {0, 0, 1}, 0.5f, 30, 1},
                                .entryDamage = true};
// The same values as kMulti: the two flares differ in the end callback and the damage their
// spawners pass.
constexpr CarrierKind kExploding{};
constexpr CarrierKind kCluster{.homesOnPoint = true,
                               .speedDivisor = 100,
                               .attack = {0x4080300, {0, 1, 0}, 3.0f, 0, 1},
                               .burstsOutOfRange = true};
constexpr CarrierKind kMulti{};

// A glow that rides on the flare until its animation ends.
void glow(LShot& s, const CarrierKind& kind) {
    // Tied to the flare by its handle with no offset, an eighth of its size, and turned at random
    // so that successive glows do not look alike.
    spawnScaleEffect(nullptr, 0, 0, s.handle, 0.1f, {}, {}, s.scale.x * 0.125f, s.scale.y * 0.125f,
                     kTwoPi * randomClosed(), kGlowAnimation, 2.0f, kind.glow);
}

// The entry; kinds whose payload does the harm touch with damage 0 but keep the damage field
// for the payload.
void addCarrierAttack(LShot& s, const CarrierKind& kind) {
    // The field is emptied just for the call and then restored, because the end callbacks read it
    // later. An exploding flare's entry carries 0, yet its explosion still receives the full 100.
    const std::int16_t field = s.damage;
    if (!kind.entryDamage) s.damage = 0;
    addShotAttack(s, kind.attack);
    s.damage = field;
}

// False when the owner no longer exists, so an orphaned cluster flare ends only by its point, its
// range, a contact or the field's edge.
bool ownerPressedA(const LShot& s) {
    const LCharacter* owner = asCharacter(lookupObject(s.owner));
    return owner && (owner->pad.pressed & KEY_A) != 0;
}

// One step: steer, move, check the range, trail, attack, then the endings. Steering comes before
// the move so that the new heading counts at once, and a flare whose range is used up adds no
// further attack entry.
void updateCarrier(LShot& s, const CarrierKind& kind) {
    if (!kind.homesOnPoint) {
        // Arrival at the cluster's point is an ending of its own, taken before any move; the other
        // kinds have no such test and fly on until contact, range or field edge.
        homeOnTarget(s);
    } else if (turnShotToward(s, s.homingPoint)) {
        endShot(s);
        return;
    }
    moveAlongHeading(s, kind.speedDivisor);
    if (s.range <= 0) {
        if (kind.burstsOutOfRange)
            endShot(s);
        else
            s.state = kShotFinished;
        return;
    }
    if (trailDue(s, 4)) glow(s, kind);
    addCarrierAttack(s, kind);
    // There is no return here, which is why the key test below checks endedThisStep. Without it, a
    // cluster leaving the field just as A is pressed could burst twice, with 32 shards in place of
    // 16.
    if (shotLeftField(s)) endShot(s);
    // The owner sets the cluster off with a fresh press of A.
    if (kind.homesOnPoint && !s.endedThisStep && ownerPressedA(s)) endShot(s);
}

// These thin callbacks bind a kind to the shot, since the update callback receives nothing but the
// shot.
void updateBlueFlareShot(LShot& s) {
    updateCarrier(s, kBlueCarrier);
}
void updatePaleFlareShot(LShot& s) {
    updateCarrier(s, kPaleKind);
}
void updateExplodingFlareShot(LShot& s) {
    updateCarrier(s, kExploding);
}
void updateClusterFlareShot(LShot& s) {
    updateCarrier(s, kCluster);
}
void updateMultiExplodingFlareShot(LShot& s) {
    updateCarrier(s, kMulti);
}

// End callback: the explosion takes over the flare's damage, owner and place at a quarter of its
// scale, so a flare of scale 4 leaves one of size 1. The callback must finish the shot itself.
void blueFlareShotExplode(LShot& s) {
    spawnBlueExplosionShot(nullptr, s.damage, s.position.x, s.owner, 0, s.position.y, s.position.z,
                           0, 0, 0, kStillTopSpeed, kStillRange, s.scale.x * 0.25f);
    s.state = kShotFinished;
}

void explodingFlareShotExplode(LShot& s) {
    spawnExplosionShot(nullptr, s.damage, s.position.x, s.owner, 0, s.position.y, s.position.z, 0,
                       0, 0, kStillTopSpeed, kStillRange, s.scale.x * 0.25f, true);
    s.state = kShotFinished;
}

// Nine explosions, one in the centre and eight around it, each with the flare's full damage. The
// sound is played once here, outside the blasts.
void multiFlareShotExplode(LShot& s) {
    objectPresentation().playSoundEffect(kSeDragonFire);
    const LVec3 p = s.position;
    // A sixth of the scale, against the quarter used for single explosions: a flare of scale 6
    // gives blasts of size 1.
    const float radius = s.scale.x / 6;
    auto blast = [&](float x, float z) {
        spawnExplosionShot(nullptr, s.damage, x, s.owner, 0, p.y, z, 0, 0, 0, kStillTopSpeed,
                           kStillRange, radius, false);
    };
    blast(p.x, p.z);
    for (int k = 0; k < 8; ++k) {
        // Steps of 45 degrees on the level plane: k = 0 lies 5 units along X, k = 2 lies 5 units
        // along Z.
        const float a = float(k) * kEighthTurn;
        blast(p.x + kRingRadius * cosFloat(a), p.z + kRingRadius * sinOf(a));
    }
    s.state = kShotFinished;
}

// Sixteen shards, 22.5 degrees apart, each with the full damage field. Each receives a ring point
// 5 units out and 10 below the burst, and the burst point itself.
void clusterFlareShotBurst(LShot& s) {
    const LVec3 p = s.position;
    for (int k = 0; k < 16; ++k) {
        const float a = float(k) * kSixteenthTurn;
        spawnFlareShardShot(nullptr, s.damage, p.x + kRingRadius * cosFloat(a), p.y - 10, s.owner,
                            p.z + kRingRadius * sinOf(a), p.x, p.y, p.z, 0, 1, 0,
                            0.2f + 0.2f * randomClosed(), 15, 1.5f);
    }
    objectPresentation().playSoundEffect(kSeFireball);
    s.state = kShotFinished;
}

// Four puffs of dust thrown from random points of the flare, slowly outward, spinning either way.
void paleFlareShotScatter(LShot& s) {
    const float size = s.scale.x;
    for (int i = 0; i < 4; ++i) {
        // Drawn into named values because C++ leaves the order of evaluating function arguments
        // open; this way each draw keeps its use.
        const float u1 = randomClosed(), u2 = randomClosed(), u3 = randomClosed();
        const float u4 = randomClosed(), u5 = randomClosed(), u6 = randomClosed();
        // The distance is at most a tenth of the size, and the two angles only choose its
        // direction: size 5 with u1 = 0.5 gives a point 0.25 from the centre.
        const float d = size / 10 * u1, a = kTwoPi * u2, b = kTwoPi * u3;
        const float ca = cosFloat(a);
        const LVec3 o{d * ca * cosFloat(b), d * sinOf(a), d * ca * sinOf(b)};
        // The velocity is the same offset divided by 10 and scaled by u4, so a puff leaves along
        // the line on which it appeared. The spin runs from -6 degrees a step at u5 = 0 to +6 at
        // u5 = 1.
        spawnFadingZoomEffect(nullptr, s.position.x + o.x, s.position.y + o.y, 0,
                              s.position.z + o.z, {o.x / 10 * u4, o.y / 10 * u4, o.z / 10 * u4}, {},
                              {size * 0.5f, size * 0.5f, 1}, {size * 4, size * 4, 1},
                              {0, 0, kTwoPi * u6}, {0, 0, u5 * kDustSpinMost - kDustSpinHalf}, 1,
                              kTexDust, 60, kPale);
    }
    s.state = kShotFinished;
}

// The template launch; the homing aim (target, or the cluster's point) is left to the caller.
LShot* launchCarrier(ObjectHandle* out, const CarrierKind& kind, ShotCallback update,
                     ShotCallback end, std::int16_t damage, ObjectHandle owner, const LVec3& at,
                     const LVec3& dir, float topSpeed, float range, float size) {
    // Played before the shot is requested, so it sounds even when no shot can be made; the launch
    // ring below appears only with a shot.
    objectPresentation().playSoundEffect(kind.sound);
    LShot* s = newSpriteShot(out, nullptr, update, shotEndOnHit, end, kTexFlare, 1);
    if (!s) return nullptr;
    s->scale.x = s->scale.y = size;
    s->hitRadius = size * 0.08f;
    s->colour = kind.colour;
    s->owner = owner;
    s->topSpeed = topSpeed;
    s->trailCounter = 0;
    s->position = at;
    s->range = range;
    // The flare starts at a tenth of its top speed. Growing by a 200th of the top speed a step, it
    // needs 180 steps for the other nine tenths; the cluster, with 100, needs 90.
    s->speed = topSpeed / 10;
    setShotHeading(*s, dir.x, dir.y, dir.z);
    const LCharacter* master = asCharacter(lookupObject(owner));
    // Read once at launch, so the team does not follow later changes of the owner.
    s->currentTeam = master ? master->currentTeam : kind.defaultTeam;
    s->damage = damage;
    // The launch ring widens from 0.4 to 2 times the size: a flare of size 2 gives 0.8 to 4.
    const float a = size * 0.4f, b = size * 2;
    spawnScalingZoomEffect(nullptr, at.x, at.y, 0, at.z, {}, {}, {a, a, a}, {b, b, b}, 0, 2,
                           kTexShockRingThick, 30, kind.colour);
    return s;
}

// The target is set after the launch and only if there is a shot; homeOnTarget in updateCarrier
// depends on it.
void launchOnTarget(ObjectHandle* out, const CarrierKind& kind, ShotCallback update,
                    ShotCallback end, std::int16_t damage, ObjectHandle owner, ObjectHandle target,
                    const LVec3& at, const LVec3& dir, float topSpeed, float range, float size) {
    if (LShot* s =
            launchCarrier(out, kind, update, end, damage, owner, at, dir, topSpeed, range, size))
        s->target = target;
}

}  // namespace

// The caller's damage goes to the explosion, as the blue flare's own entry carries 0.
void spawnBlueFlareShot(ObjectHandle* out, std::int16_t damage, float x, ObjectHandle owner,
                        ObjectHandle target, float y, float z, float dx, float dy, float dz,
                        float topSpeed, float range, float size) {
    launchOnTarget(out, kBlueCarrier, updateBlueFlareShot, blueFlareShotExplode, damage, owner,
                   target, {x, y, z}, {dx, dy, dz}, topSpeed, range, size);
}

// The fixed 10 goes into the flare's own attack entry, since this is the kind with entryDamage
// set; the dust takes no damage value.
void spawnPaleFlareShot(ObjectHandle* out, float x, ObjectHandle owner, ObjectHandle target,
                        float y, float z, float dx, float dy, float dz, float topSpeed, float range,
                        float size) {
    launchOnTarget(out, kPaleKind, updatePaleFlareShot, paleFlareShotScatter, 10, owner, target,
                   {x, y, z}, {dx, dy, dz}, topSpeed, range, size);
}

void spawnExplodingFlareShot(ObjectHandle* out, float x, ObjectHandle owner, ObjectHandle target,
                             float y, float z, float dx, float dy, float dz, float topSpeed,
                             float range, float size) {
    launchOnTarget(out, kExploding, updateExplodingFlareShot, explodingFlareShotExplode, 100, owner,
                   target, {x, y, z}, {dx, dy, dz}, topSpeed, range, size);
}

// The fixed 200 is not shared out: each of the nine blasts gets all of it.
void spawnMultiExplodingFlareShot(ObjectHandle* out, float x, ObjectHandle owner,
                                  ObjectHandle target, float y, float z, float dx, float dy,
                                  float dz, float topSpeed, float range, float size) {
    launchOnTarget(out, kMulti, updateMultiExplodingFlareShot, multiFlareShotExplode, 200, owner,
                   target, {x, y, z}, {dx, dy, dz}, topSpeed, range, size);
}

// The point to fly to comes before the starting position, with the owner between its Y and Z. All
// are plain floats, so swapped arguments would compile unnoticed.
void spawnClusterFlareShot(ObjectHandle* out, std::int16_t damage, float pointX, float pointY,
                           ObjectHandle owner, float pointZ, float x, float y, float z, float dx,
                           float dy, float dz, float topSpeed, float range, float size) {
    if (LShot* s = launchCarrier(out, kCluster, updateClusterFlareShot, clusterFlareShotBurst,
                                 damage, owner, {x, y, z}, {dx, dy, dz}, topSpeed, range, size))
        s->homingPoint = {pointX, pointY, pointZ};
}
