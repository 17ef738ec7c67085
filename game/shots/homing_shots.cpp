// The homing shots: the power flare (fading damage, far knock-back, a burst where it ends), the
// thrown kunai and the ink blob (drifting sideways, swelling and darkening as it flies).
#include <algorithm>

#include "game/objects/display_node.h"
#include "game/objects/stat_block.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/effect_texture_table.h"
#include "game/shots/shot_sounds.h"
#include "game/shots/shot_spawners.h"
#include "game/shots/shot_steps.h"
#include "game/shots/shot_think.h"
#include "game/shots/spawner_local.h"

namespace {

// Flies three kinds of shot that share one flight and differ in what surrounds it. Each spawner
// makes the shot, fills the common values through fillFlight and applies the owner rule with its
// own team and stat. Each step the kind's update changes its own values, homes on the target and
// calls fly, which moves the shot, leaves the trail and adds the attack. A shot that uses up its
// range just finishes, while one stopped by the field goes through endShot.
constexpr int kSeThrowDagger = 98;

constexpr std::uint16_t kHomingKunaiAnimation = 5, kHomingPuffAnimation = 2;
constexpr std::int16_t kFlareDamage = 50, kFlareFade = 5, kFlareLeast = 5;
constexpr std::uint16_t kHomingFlareTeam = 6, kHomingBladeTeam = 9;

constexpr LShotAttack kHomingFlareAttack{0x5100300, {-1, 0.5f, 0}, 6.0f, 30, 1};
constexpr LShotAttack kKunaiAttack{0x4080000, {0, 1, 0}, 3.0f, 0, 1};
constexpr LShotAttack kInkAttack{0x4080306, {0, 1, 0}, 3.0f, 0, 0};

// The updates build this anew each step; attack points at one of the constants above, so nothing
// is owned.
struct HomingKind {
    const LShotAttack* attack;
    bool trail;
};

void homingPuffTrail(const LShot& s) {
    spawnScaleEffect(nullptr, s.position.x, s.position.y, 0, s.position.z, {}, {}, 0.6f, 0.6f,
                     randomClosed() * kTwoPi, kHomingPuffAnimation, 4.0f, s.colour);
}

// The flight every homing kind shares after its own first steps: home, move, run out silently,
// trail, attack, and end where the field stops it.
void fly(LShot& s, const HomingKind& kind) {
    // The heading must already be turned for this step, which is why the updates call homeOnTarget
    // before fly.
    moveAlongHeading(s);
    // Tested straight after the move, so the step that uses up the range leaves no trail and adds
    // no attack.
    if (s.range <= 0) {
        s.state = kShotFinished;
        return;
    }
    if (trailDue(s, 3) && kind.trail) homingPuffTrail(s);
    addShotAttack(s, *kind.attack);
    if (shotLeftField(s)) endShot(s);
}

void updatePowerFlareShot(LShot& s) {
    // Fades before the attack is added, so a damage of 50 is already 45 on the first step and
    // reaches 5 on the ninth. A value of 5 or less is left as it is. The literal 5 is the same
    // floor as kFlareLeast, so the two have to change together.
    if (s.damage > kFlareLeast) s.damage = std::int16_t(std::max(s.damage - kFlareFade, 5));
    homeOnTarget(s);
    fly(s, {&kHomingFlareAttack, true});
}

void updateKunaiShot(LShot& s) {
    homeOnTarget(s);
    fly(s, {&kKunaiAttack, false});
}

// The blob darkens by 0.016 and swells by 0.007 per step it has lived; its alpha stops at 1.
void updateIkaSumiShot(LShot& s) {
    homeOnTarget(s);
    const float age = float(s.framesAlive);
    // Replaces the spawn alpha of 0.1 from the first step on. Age 30 gives 0.68, and the limit of
    // 1 is reached at age 50. The puffs of the trail copy this colour, so they darken along with
    // the blob.
    s.colour = {0, 0, 0, std::clamp(0.2f + 0.016f * age, 0.0f, 1.0f)};
    // The growth adds up, since the amount added is itself proportional to age: ages 1 to 10 add
    // 0.385 in total. It does not depend on the spawn size, and the hit radius stays as spawned.
    s.scale.x += 0.007f * age;
    s.scale.y += 0.007f * age;
    fly(s, {&kInkAttack, true});
}

void endPowerFlareShot(LShot& s) {
    objectPresentation().playSoundEffect(kSeExplosionLarge);
    // The puff is sized from the flare's picture, which the spawner made three times size, so it
    // comes out at 2.25 times size.
    spawnScaleEffect(nullptr, s.position.x, s.position.y, 0, s.position.z, {}, {},
                     s.scale.x * 0.75f, s.scale.x * 0.75f, 0, kHomingPuffAnimation, 1.0f, s.colour);
    s.state = kShotEndRequested;
}

void endKunaiShot(LShot& s) {
    s.state = kShotFinished;
}

void endIkaSumiShot(LShot& s) {
    spawnDarkExplosionEffect(s.position.x, s.position.y + 0.25f, s.position.z + 0.1f, 0,
                             s.velocity.y, 0, 1);
    s.state = kShotFinished;
}

// What the spawners of the homing kinds fill alike once the picture is on.
void fillFlight(LShot& s, ObjectHandle owner, ObjectHandle target, float x, float y, float z,
                float dx, float dy, float dz, float topSpeed, float range) {
    s.owner = owner;
    s.topSpeed = topSpeed;
    s.target = target;
    s.trailCounter = 0;
    s.position = {x, y, z};
    s.range = range;
    // The shot leaves at a fifth of its top speed: a topSpeed of 0.5 starts at 0.1.
    s.speed = topSpeed / 5;
    setShotHeading(s, dx, dy, dz);
}

// The ring opens from 2 to 10 times size over its lifetime and is given no anchor, so it stays at
// the launch point while the shot flies off.
void launchRing(float x, float y, float z, float size, std::uint16_t texture,
                std::uint16_t lifetime, const LColour& colour) {
    spawnScalingZoomEffect(nullptr, x, y, 0, z, {}, {}, {2 * size, 2 * size, 2 * size},
                           {10 * size, 10 * size, 10 * size}, 0, 2, texture, lifetime, colour);
}

}  // namespace

void spawnPowerFlareShot(ObjectHandle* out, float x, ObjectHandle owner, ObjectHandle target,
                         float y, float z, float dx, float dy, float dz, float topSpeed,
                         float range, float size) {
    // Played before the shot is requested, so the launch is heard even if the shot is refused; the
    // ring at the end appears only with a shot.
    objectPresentation().playSoundEffect(kSeExplosionSmall);
    LShot* s = newSpriteShot(out, nullptr, updatePowerFlareShot, shotEndOnHit, endPowerFlareShot,
                             kTexFlare, 2);
    if (!s) return;
    s->scale.x = s->scale.y = size * 3;
    s->colour = {1, 0.25f, 0.25f, 1};
    fillFlight(*s, owner, target, x, y, z, dx, dy, dz, topSpeed, range);
    s->hitRadius = size * 0.3f;
    // The damage is fixed here instead of being a parameter, because updatePowerFlareShot counts
    // down from it.
    applyOwnerRule(*s, kFlareDamage, kHomingFlareTeam, kStatMind);
    launchRing(x, y, z, size, kTexShockRingThick, 15, {1, 1, 1, 1});
}

void spawnKunaiShot(ObjectHandle* out, std::int16_t damage, float x, ObjectHandle owner,
                    ObjectHandle target, float y, float z, float dx, float dy, float dz,
                    float topSpeed, float range, float size) {
    objectPresentation().playSoundEffect(kSeThrowDagger);
    ObjectHandle handle = 0;
    LShot* s = newShot("KunaiShot", handle);
    // Stored before the null check, so the caller's handle is written on a refusal too.
    storeHandle(out, handle);
    if (!s) return;
    // Built by hand because the kunai wears an animation, where the other two kinds get a single
    // texture from newSpriteShot.
    setUpShot(*s, updateKunaiShot, shotEndOnHit, endKunaiShot);
    dressAnimation(*s, kHomingKunaiAnimation);
    s->moveCallback = displayMove;
    s->blendMode = 1;
    s->drawMode = 4;
    s->scale.x = s->scale.y = size * 0.5f;
    fillFlight(*s, owner, target, x, y, z, dx, dy, dz, topSpeed, range);
    s->hitRadius = size * 0.3f;
    // Scaled by the attack stat, unlike the flare and the ink, which use Mind.
    applyOwnerRule(*s, damage, kHomingBladeTeam, kStatAttack);
}

void spawnIkaSumiShot(ObjectHandle* out, std::int16_t damage, float x, ObjectHandle owner,
                      ObjectHandle target, float y, float z, float dx, float dy, float dz,
                      float topSpeed, float range, float size) {
    LShot* s = newSpriteShot(out, "IkaSumiShot", updateIkaSumiShot, shotEndOnHit, endIkaSumiShot,
                             kTexBlackSmoke, 1);
    if (!s) return;
    const LColour ink{0, 0, 0, 0.1f};
    s->scale.x = s->scale.y = size * 0.2f;
    s->colour = ink;
    fillFlight(*s, owner, target, x, y, z, dx, dy, dz, topSpeed, range);
    s->hitRadius = size * 0.1f;
    applyOwnerRule(*s, damage, kHomingBladeTeam, kStatMind);
    launchRing(x, y, z, size, kTexShockRing, 30, ink);
    // A random number from 0 to 1 becomes a side speed between -0.005 and 0.005, so blobs fired
    // alike drift to either side by differing amounts.
    s->sideSpeed = randomClosed() * 0.01f - 0.005f;
}
