// The straight and the arcing poison blob and the kobold's rolling bomb: thrown at a velocity of
// the thrower's choosing, with no steering.
#include <algorithm>
#include <limits>

#include "game/objects/character.h"
#include "game/objects/stat_block.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/lob_ends.h"
#include "game/shots/shot_ground.h"
#include "game/shots/shot_steps.h"
#include "game/shots/shot_think.h"
#include "game/shots/spawner_local.h"
#include "game/shots/thrown_shots.h"

namespace {

constexpr std::uint16_t kBlobAnimation = 10, kBombAnimation = 11;
constexpr std::uint16_t kBlobTeam = 9;
constexpr std::int16_t kDefaultDamage = 20;
constexpr float kRadiusPerSize = 0.075f;
constexpr float kBlobDrop = 0.08f, kBombLift = 0.05f;  // attack centre below / above the shot
// Taken from vy each step. A blob thrown level passes the fastest actual fall of 0.24 at step 73
// and reaches the 0.5 limit at step 151, when its sideways speed starts to fade.
constexpr float kArcGravity = 0.003312f;
constexpr float kArcFallLimit = -0.5f;  // vy is held here, and vx then fades
constexpr float kArcFallFade = 0.984375f;
constexpr float kArcFastestFall = -0.24f;  // units per step the blob actually falls at most
constexpr float kArcSinkDepth = -0.2f;     // it vanishes at or below this height
constexpr float kSplashAhead = 0.5f;

constexpr LShotAttack kBlobAttack{0x4020307, {0, 1, 0}, 3.0f, 0, 1};
constexpr LShotAttack kRollingBombAttack{0x4030007, {0, 1, 0}, 3.0f, 0, 1};
constexpr LColour kBlobGrey{0.5f, 0.5f, 0.5f, 1};

// With a live character owner: its team and (Attack x 5 + 15) / 2; else team 9 and 20.
void blobOwnerRule(LShot& s) {
    // Team and damage are worked out once, at the throw, so later changes to the owner do not
    // reach a blob in flight. The division drops the fraction: Attack 20 gives 115 / 2 = 57. The
    // sum is done in 32 bits and clamped before narrowing, so a huge Attack cannot wrap to a
    // negative damage.
    if (const LCharacter* owner = asCharacter(lookupObject(s.owner))) {
        const std::int32_t damage = (std::int32_t(owner->stats[kStatAttack]) * 5 + 15) / 2;
        s.currentTeam = owner->currentTeam;
        s.damage =
            std::int16_t(std::clamp<std::int32_t>(damage, std::numeric_limits<std::int16_t>::min(),
                                                  std::numeric_limits<std::int16_t>::max()));
    } else {
        s.currentTeam = kBlobTeam;
        s.damage = kDefaultDamage;
    }
}

// The straight kinds keep the x they end at in range and the side they fly to in the direction
// flag (1: toward +x).
bool pastEnd(const LShot& s) {
    // Here range is a world x, not a distance. A blob thrown left from x 10 with a range of 8
    // keeps 2 and is past its end at 1.9.
    return s.directionFlag ? s.position.x >= s.range : s.position.x <= s.range;
}

void moveByVelocity(LShot& s) {
    s.position.x += s.velocity.x;
    s.position.y += s.velocity.y;
    s.position.z += s.velocity.z;
}

LVec3 raised(const LShot& s, float by) {
    return {s.position.x, s.position.y + by, s.position.z};
}

void updateDokuShot(LShot& s) {
    // Moving first puts this step's attack at the new position. The attack is added even in the
    // step that finishes the shot, so the last position can still hurt.
    moveByVelocity(s);
    // Sets the state directly, so running out of range does not go through the splash callback.
    if (pastEnd(s)) s.state = kShotFinished;
    addShotAttackAt(s, kBlobAttack, raised(s, -kBlobDrop), s.damage);
    if (shotLeftField(s)) s.state = kShotFinished;
}

void updateKobombShot(LShot& s) {
    moveByVelocity(s);
    // Reaching the end x goes through endShot, while leaving the field below just finishes the
    // bomb.
    if (pastEnd(s)) endShot(s);
    addShotAttackAt(s, kRollingBombAttack, raised(s, kBombLift), s.damage);
    if (shotLeftField(s)) s.state = kShotFinished;
}

void updateRapDokuShot(LShot& s) {
    // Gravity comes before the move, so even the first step already falls a little short of the
    // thrown vy. Only x and y are moved; z stays where the blob was thrown.
    s.velocity.y -= kArcGravity;
    if (s.velocity.y < kArcFallLimit) {
        s.velocity.y = kArcFallLimit;
        s.velocity.x *= kArcFallFade;
    }
    s.position.x += s.velocity.x;
    // Both values are negative in a fall, so max picks the slower one: vy -0.4 moves the blob by
    // -0.24. A rising blob is not affected. The stored vy keeps growing past this to drive the
    // fade above.
    s.position.y += std::max(s.velocity.y, kArcFastestFall);
    addShotAttackAt(s, kBlobAttack, raised(s, -kBlobDrop), s.damage);
    // Tested after the move, with the new x and z.
    const bool sunk = s.position.y <= shotGroundHeight(kArcSinkDepth, s.position.x, s.position.z);
    if (shotLeftField(s) || sunk) s.state = kShotFinished;
}

void dokuShotSplash(LShot& s) {
    const LVec3& p = s.position;
    spawnSplashEffect(p.x + kSplashAhead, p.y, p.z, s.velocity.x, 0.05f, 0, 2, kPoisonGreen);
    spawnSplash2Effect(p.x + kSplashAhead, p.y, p.z, s.velocity.x, 0.02f, 0, 3, kPoisonGreen);
    // As the end callback, this has to finish the shot itself once the splashes are made.
    s.state = kShotFinished;
}

// What sets one kind of blob apart from another; throwBlob fills in everything else the same way.
// The tint is a pointer, so it must point at a constant that outlives the table.
struct BlobKind {
    const char* label;
    std::uint16_t animation;
    const LColour* tint;
    ShotCallback update, end;
};

constexpr BlobKind kDoku{"DokuShot", kBlobAnimation, &kPoisonGreen, updateDokuShot, dokuShotSplash};
constexpr BlobKind kKobomb{"Kobomb", kBombAnimation, &kBlobGrey, updateKobombShot,
                           kobombShotExplode};
constexpr BlobKind kRapDoku{"RapDokuShot", kBlobAnimation, &kPoisonGreen, updateRapDokuShot,
                            poisonShotSplash};

// Null when refused (out then holds what the factory answered).
LShot* throwBlob(ObjectHandle* out, const BlobKind& k, float x, ObjectHandle owner, float y,
                 float z, const LVec3& velocity, float size) {
    ObjectHandle handle = 0;
    LShot* s = newShot(k.label, handle);
    // Stored before the null test, so a refused throw still overwrites the caller's slot.
    storeHandle(out, handle);
    if (!s) return nullptr;
    setUpShot(*s, k.update, shotEndOnHit, k.end);
    dressAnimation(*s, k.animation);
    s->moveCallback = displayMove;
    // Scale and hit radius both follow size: size 2 gives scale 1 and radius 0.15.
    s->scale.x = s->scale.y = size * 0.5f;
    s->hitRadius = size * kRadiusPerSize;
    s->blendMode = 1;
    s->drawMode = 4;
    s->colour = *k.tint;
    s->owner = owner;
    s->position = {x, y, z};
    s->velocity = velocity;
    // Has to come after the owner is set, since the rule looks the owner up through the shot.
    blobOwnerRule(*s);
    return s;
}

void throwStraight(ObjectHandle* out, const BlobKind& k, float x, ObjectHandle owner, float y,
                   float z, const LVec3& velocity, float range, float size) {
    LShot* s = throwBlob(out, k, x, owner, y, z, velocity, size);
    if (!s) return;
    // A vx of 0 counts as flying toward +x. With a positive range such a blob never reaches its
    // end x and has to end some other way.
    s->directionFlag = velocity.x >= 0 ? 1 : 0;
    // Turns the distance into the world x that pastEnd compares with.
    s->range = s->directionFlag ? x + range : x - range;
}

}  // namespace

// The target and the float after vz are accepted but ignored, as these blobs do not steer.
void spawnDokuShot(ObjectHandle* out, float x, ObjectHandle owner, ObjectHandle, float y, float z,
                   float vx, float vy, float vz, float, float range, float size) {
    throwStraight(out, kDoku, x, owner, y, z, {vx, vy, vz}, range, size);
}

void spawnKobombShot(ObjectHandle* out, float x, ObjectHandle owner, ObjectHandle, float y, float z,
                     float vx, float vy, float vz, float, float range, float size) {
    throwStraight(out, kKobomb, x, owner, y, z, {vx, vy, vz}, range, size);
}

// Range is left unset here, because the arcing update ends on depth or on leaving the field and
// never reads it.
void spawnRapDokuShot(ObjectHandle* out, float x, ObjectHandle owner, ObjectHandle, float y,
                      float z, float vx, float vy, float, float size) {
    throwBlob(out, kRapDoku, x, owner, y, z, {vx, vy, 0}, size);
}
