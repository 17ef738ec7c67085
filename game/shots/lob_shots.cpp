// The lobbed kinds: one flight for all (fall, spin, roll on the floor, attack, end at the field's
// edge), each kind with its picture, its attack, its floor and what ends it where it comes down.
#include "game/shots/lob_shots.h"

#include "game/objects/angle_ops.h"
#include "game/objects/display_node.h"
#include "game/objects/stat_block.h"
#include "game/shots/effect_colours.h"
#include "game/shots/lob_ends.h"
#include "game/shots/lob_launch.h"
#include "game/shots/shot_ground.h"
#include "game/shots/shot_steps.h"
#include "game/shots/shot_think.h"
#include "game/shots/spawner_local.h"

namespace {

constexpr int kSeOgreShout = 89;
constexpr float kFlightSpin = 0.10471976f;  // radians per step in the air (6 degrees)
constexpr float kRollSpin = 0.02094395f;    // radians per step on the floor (1.2 degrees)
constexpr float kRollDrag = 1.05f;          // x speed is divided by this per step on the floor
constexpr float kDepthFront = 0, kDepthBack = -8;  // depth moves only inside this band
constexpr float kFuseSteps = 60;  // a landed bomb rolls while frames alive stay within this

// How a kind ends once it comes down.
enum class LobLanding : std::uint8_t {
    Fuse,       // lights a fuse on landing, rolls, and ends when it has burnt
    Touchdown,  // ends on landing
    Sinks,      // never lands: ends once it has fallen to its floor
};

struct LobKind {
    const char* label;
    std::uint16_t animation;
    float radiusPerSize;
    float floor;  // height over the ground it lands at (and rolls at)
    LobLanding landing;
    LShotAttack attack;         // the bombs put their own attribute into the lowest byte
    float aimMargin;            // added past a live target along x
    std::uint16_t defaultTeam;  // without a character thrower
    std::int16_t baseDamage;    // scaled by the thrower's Mind (the small bomb's is the caller's)
};

constexpr LColour kBombGrey{128.0f / 255, 128.0f / 255, 128.0f / 255, 1};

constexpr LobKind kMiniBomb{
    "minibomb", 15, 0.3f, 0.2f, LobLanding::Fuse, {0x4030000, {0, 1, 0}, 3.0f, 0, 1}, 0, 4, 0};
constexpr LobKind kBigBomb{
    "bigbomb", 16, 0.3f, 0.3f, LobLanding::Fuse, {0x4030000, {0, 1, 0}, 3.0f, 0, 1}, 0, 6, 100};
constexpr LobKind kRapKobomb{
    "RapKobomb", 11, 0.3f, 0.2f, LobLanding::Touchdown, {0x4030000, {0, 1, 0}, 3.0f, 0, 1},
    0,           9,  35};
constexpr LobKind kRock{
    "RockThrow", 23, 0.3f, 0.2f, LobLanding::Touchdown, {0x4000300, {1, 0.5f, 0}, 2.0f, 30, 1},
    1.0f,        4,  35};
constexpr LobKind kPoisonLob{
    "DokuHoming", 10, 0.075f, -0.2f, LobLanding::Sinks, {0x4020307, {1, 0.5f, 0}, 2.0f, 30, 1},
    1.3f,         4,  20};

LColour bombTint(std::uint16_t attribute) {
    switch (attribute) {
        case 4:
            return {240.0f / 255, 230.0f / 255, 140.0f / 255, 1};
        case 7:
            return {218.0f / 255, 112.0f / 255, 214.0f / 255, 1};
        default:
            return kBombGrey;
    }
}

// The fuse (frames alive at which a landed bomb has burnt) is kept in the second spare value; 0
// until the bomb first lands.
float& fuse(LShot& s) {
    return s.spare[1];
}

// The world height the kind lands at, or sinks to, under the shot.
float floorUnder(const LShot& s, const LobKind& k) {
    return shotGroundHeight(k.floor, s.position.x, s.position.z);
}

void landOrRoll(LShot& s, const LobKind& k) {
    const bool down = s.position.y <= floorUnder(s, k);
    switch (k.landing) {
        case LobLanding::Touchdown:
            if (down) endShot(s);
            break;
        case LobLanding::Fuse:
            if (fuse(s) == 0) {
                if (down) fuse(s) = float(s.framesAlive) + kFuseSteps;
            } else if (float(s.framesAlive) > fuse(s)) {
                endShot(s);
            }
            break;
        case LobLanding::Sinks:
            break;
    }
}

void flyLob(LShot& s, const LobKind& k) {
    s.velocity.y -= kLobGravity;
    if (s.position.y <= floorUnder(s, k)) {
        if (k.landing == LobLanding::Sinks) return endShot(s);
        s.position.y = floorUnder(s, k);
        s.velocity.x /= kRollDrag;
        s.rotation.z -= kRollSpin;
    } else {
        s.position.y += s.velocity.y;
        s.rotation.z -= kFlightSpin;
    }
    s.rotation.z = wrapAngle(s.rotation.z);
    s.position.x += s.velocity.x;
    if (s.position.z >= kDepthBack && s.position.z <= kDepthFront) s.position.z += s.velocity.z;
    LShotAttack attack = k.attack;
    if (k.landing == LobLanding::Fuse) attack.word |= std::uint8_t(bombAttribute(s));
    addShotAttack(s, attack);
    if (shotLeftField(s)) return endShot(s);
    landOrRoll(s, k);
}

void updateMiniBombShot(LShot& s) {
    flyLob(s, kMiniBomb);
}
void updateBigBombShot(LShot& s) {
    flyLob(s, kBigBomb);
}
void updateRapKobombShot(LShot& s) {
    flyLob(s, kRapKobomb);
}
void updateRockThrowShot(LShot& s) {
    flyLob(s, kRock);
}
void updateDokuHomingShot(LShot& s) {
    flyLob(s, kPoisonLob);
}

struct LobThrow {
    ObjectHandle owner, target;
    LVec3 offset, displacement;
    float size;
};

// Null when refused (out then holds what the factory answered).
LShot* throwLob(ObjectHandle* out, const LobKind& k, ShotCallback update, ShotCallback end,
                const LColour& tint, const LobThrow& t, std::int16_t baseDamage) {
    ObjectHandle handle = 0;
    LShot* s = newShot(k.label, handle);
    storeHandle(out, handle);
    if (!s) return nullptr;
    setUpShot(*s, update, shotEndOnHit, end);
    dressAnimation(*s, k.animation);
    s->moveCallback = displayMove;
    s->scale.x = s->scale.y = t.size * 0.5f;
    s->hitRadius = t.size * k.radiusPerSize;
    s->blendMode = 1;
    s->drawMode = 4;
    s->colour = tint;
    s->owner = t.owner;
    s->target = t.target;
    const LLobLaunch launch = lobLaunch(t.owner, t.target, t.offset, t.displacement, k.aimMargin);
    s->position = launch.start;
    s->velocity = launch.velocity;
    fuse(*s) = 0;
    applyOwnerRule(*s, baseDamage, k.defaultTeam, kStatMind);
    return s;
}

}  // namespace

void spawnMiniBombShot(ObjectHandle* out, std::uint16_t attribute, float x, ObjectHandle owner,
                       ObjectHandle target, float y, float z, float dx, float dy, float dz,
                       float size, std::int16_t damage) {
    LShot* s = throwLob(out, kMiniBomb, updateMiniBombShot, bombShotExplode, bombTint(attribute),
                        {owner, target, {x, y, z}, {dx, dy, dz}, size}, damage);
    if (s) setBombAttribute(*s, attribute);
}

void spawnBigBombShot(ObjectHandle* out, std::uint16_t attribute, float x, ObjectHandle owner,
                      ObjectHandle target, float y, float z, float dx, float dy, float dz,
                      float size) {
    LShot* s = throwLob(out, kBigBomb, updateBigBombShot, bombShotExplode, bombTint(attribute),
                        {owner, target, {x, y, z}, {dx, dy, dz}, size}, kBigBomb.baseDamage);
    if (!s) return;
    setBombAttribute(*s, attribute);
    s->currentTeam = kBigBomb.defaultTeam;  // it hurts everyone, its thrower's side too
}

void spawnRapKobombShot(ObjectHandle* out, float x, ObjectHandle owner, ObjectHandle target,
                        float y, float z, float dx, float dy, float dz, float size) {
    throwLob(out, kRapKobomb, updateRapKobombShot, kobombShotExplode, kEffectGrey,
             {owner, target, {x, y, z}, {dx, dy, dz}, size}, kRapKobomb.baseDamage);
}

void spawnRockThrowShot(ObjectHandle* out, float x, ObjectHandle owner, ObjectHandle target,
                        float y, float z, float dx, float dy, float dz, float size) {
    objectPresentation().playSoundEffect(kSeOgreShout);
    throwLob(out, kRock, updateRockThrowShot, rockShotShatter, {1, 1, 1, 1},
             {owner, target, {x, y, z}, {dx, dy, dz}, size}, kRock.baseDamage);
}

void spawnDokuHomingShot(ObjectHandle* out, float x, ObjectHandle owner, ObjectHandle target,
                         float y, float z, float dx, float dy, float dz, float size) {
    objectPresentation().playSoundEffect(kSeOgreShout);
    throwLob(out, kPoisonLob, updateDokuHomingShot, poisonShotSplash, kPoisonGreen,
             {owner, target, {x, y, z}, {dx, dy, dz}, size}, kPoisonLob.baseDamage);
}
