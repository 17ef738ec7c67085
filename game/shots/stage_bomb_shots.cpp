// The stage props' bombs: tossed on the arc of thrown bombs, lying on the ground where attacks
// bat them about, and exploding by their attribute when their bombFuse runs out.
#include "game/shots/stage_bomb_shots.h"

#include "game/objects/angle_ops.h"
#include "game/objects/stat_block.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/lob_launch.h"
#include "game/shots/shot_ground.h"
#include "game/shots/shot_pool_boxes.h"
#include "game/shots/shot_spawners.h"
#include "game/shots/shot_steps.h"
#include "game/shots/shot_think.h"
#include "game/shots/spawner_local.h"

namespace {

constexpr float kBombTurn = 0.10471976f;  // radians per step while batted
constexpr float kBombDepthBack = -8, kBombDepthFront = 0;
// The bomb ends once its frame count exceeds this, so at 121. Steps spent in hit-stop are not
// counted, which makes the fuse last longer for a bomb that is hit.
constexpr std::int16_t kFuse = 120;  // steps alive
constexpr std::uint16_t kPoison = 7, kBombBlue = 4;
// Fixed: this blast ignores the damage worked out from the owner's stat.
constexpr std::int16_t kRedBlastDamage = 50;
constexpr float kStandingBlastTopSpeed = 1.0f / 600, kStandingBlastRange = 0.1f;

// The word unpacks from its lowest byte into statusKind 7, attribute 3, reactionKind 3 and four
// hit-stop frames.
constexpr LShotAttack kPoisonBurst{0x4030307, {0, 1, 0}, 3.0f, 0, 1};
constexpr LColour kPoisonGreen{0.25f, 1, 0.25f, 1};

// The fixed values of one bomb size. The shot keeps no pointer to its row; kindOf finds it again
// from the animation id, so no two rows may share an animation.
struct BombKind {
    const char* label;
    std::uint16_t animation;
    float floor;          // the height it lies at
    // Strength 3 with a knock-back of 0.5 gives speed 0.15 at divisor 10 and 0.075 at divisor 20.
    float knockDivisor;   // a hit's strength x knock-back / this is its new speed
    float extraGravity;   // per step while batted
    std::int16_t damage;  // base, scaled by the owner's Mind
    std::uint16_t team;   // without an owner character
    bool ownTeam;         // fixed team whatever the owner
};
constexpr BombKind kMini{"minibomb2", 15, 0.2f, 10, 0.003312f, 20, 4, false};
constexpr BombKind kBig{"bigbomb2", 16, 0.3f, 20, 0.0036f, 100, 6, true};

// The bomb's values in the shot's kind fields; its speeds are its velocity.
std::uint16_t attributeOf(const LShot& s) {
    // The attribute lives in the trail counter, so a bomb must not call trailDue, which would
    // raise it by 1 each time.
    return std::uint16_t(s.trailCounter);
}
float& lastKnockX(LShot& s) {
    // The knock-back last acted on; 0 means none so far on that axis.
    return s.spare[0];
}
float& lastKnockY(LShot& s) {
    return s.spare[1];
}
float& bombFuse(LShot& s) {
    return s.spare[2];
}
const BombKind& kindOf(const LShot& s) {
    // Every animation other than the big bomb's is taken as the mini bomb.
    return s.animId == kBig.animation ? kBig : kMini;
}

LColour tint(std::uint16_t attribute) {
    if (attribute == kBombBlue) return {240 / 255.0f, 230 / 255.0f, 140 / 255.0f, 1};
    if (attribute == kPoison) return {218 / 255.0f, 112 / 255.0f, 214 / 255.0f, 1};
    return {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
}

// Lying (or tossed): the plain arc, slowing as it rolls on the floor.
void lie(LShot& s, float floor) {
    // On the floor the height is held by setting the position, not by stopping the fall speed,
    // while the roll loses about 5 percent a step: 0.1 becomes 0.095.
    if (s.position.y <= floor) {
        s.position.y = floor;
        s.velocity.x /= 1.05f;
    } else {
        s.position.y += s.velocity.y;
    }
    s.rotation.z = wrapAngle(s.rotation.z);
    s.position.x += s.velocity.x;
    // Depth moves only while the bomb is within its limits. The step that crosses one is still
    // made in full, and after that z stays where it is.
    if (s.position.z >= kBombDepthBack && s.position.z <= kBombDepthFront)
        s.position.z += s.velocity.z;
}

// A hit whose knock-back differs from the last one seen sets the speed on that axis.
void takeKnock(LShot& s, const BombKind& kind) {
    const LReceivedHit& r = s.records[0];
    // The hit record can show the same knock-back over several steps; comparing it with the
    // remembered value sets the speed once instead of on each step. A new hit with exactly the
    // same value on an axis therefore leaves that axis's speed as it is.
    if (r.pushDir.x != lastKnockX(s)) {
        lastKnockX(s) = r.pushDir.x;
        s.velocity.x = r.force * r.pushDir.x / kind.knockDivisor;
    }
    if (r.pushDir.y != lastKnockY(s)) {
        lastKnockY(s) = r.pushDir.y;
        s.velocity.y = r.force * r.pushDir.y / kind.knockDivisor;
    }
}

void updateStageBomb(LShot& s) {
    const BombKind& kind = kindOf(s);
    s.velocity.y -= kLobGravity;
    // A freshly tossed bomb has both remembered values at 0 and so follows the plain arc.
    if (lastKnockX(s) == 0 || lastKnockY(s) == 0) lie(s, kind.floor);
    const LVec3 half{s.hitRadius, s.hitRadius, s.hitRadius};
    // The boxes are placed after the lying move but before the batted one below.
    addShotPushBox(s, s.position, half, 0);
    addShotBodyBox(s, s.position, half);
    // Runs before the test below, so a new knock already moves the bomb in this step.
    takeKnock(s, kind);
    if (lastKnockX(s) != 0 || lastKnockY(s) != 0) {
        s.position.x += s.velocity.x;
        // Comes on top of the lob gravity taken off above, so a batted bomb falls faster than a
        // tossed one.
        s.velocity.y -= kind.extraGravity;
        s.rotation.z -= kBombTurn;
        s.position.y += s.velocity.y;
    }
    // Catches a bomb that either kind of move has carried below its floor during this step.
    if (s.position.y < kind.floor) s.position.y = kind.floor;
    if (shotLeftField(s) || s.framesAlive > bombFuse(s)) endShot(s);
}

void poisonBurst(LShot& s) {
    const LVec3& p = s.position;
    spawnSplashEffect(p.x, p.y, p.z, 0, 0.05f, 0, 2, kPoisonGreen);
    spawnSplash2Effect(p.x, p.y, p.z, 0, 0.02f, 0, 3, kPoisonGreen);
    // The burst uses the bomb's own damage and a box of its hit radius, centred where it lies.
    addShotAttack(s, kPoisonBurst);
}

// The end callback, reached through endShot from a contact or from the update. Attributes other
// than poison and blue all take the red blast.
void stageBombShotExplode(LShot& s) {
    const LVec3& p = s.position;
    const std::uint16_t attribute = attributeOf(s);
    if (attribute == kPoison) {
        poisonBurst(s);
    } else if (attribute == kBombBlue) {
        // Carries the bomb's scaled damage and its drawn scale, which is half the spawn size,
        // while the red blast below has fixed damage and size 1.
        spawnBlueExplosionShot(nullptr, s.damage, p.x, s.owner, 0, p.y, p.z, 0, 0, 0,
                               kStandingBlastTopSpeed, kStandingBlastRange, s.scale.x);
    } else {
        spawnExplosionShot(nullptr, kRedBlastDamage, p.x, s.owner, s.owner,
                           shotGroundHeight(p.y * 1.5f, p.x, p.z), p.z, 0, 0, 0,
                           kStandingBlastTopSpeed, kStandingBlastRange, 1.0f, true);
    }
    // endShot only runs this callback, so the state has to be set here; the shot is then killed at
    // its next think. Without it the bomb would go on and burst again.
    s.state = kShotFinished;
}

void spawnStageBomb(ObjectHandle* out, const BombKind& kind, std::uint16_t attribute, float x,
                    ObjectHandle owner, ObjectHandle target, float y, float z, const LVec3& given,
                    float size) {
    ObjectHandle handle = 0;
    LShot* s = newShot(kind.label, handle);
    // Stored before the null check, so the caller's handle is written even when no bomb could be
    // made.
    storeHandle(out, handle);
    if (!s) return;
    setUpShot(*s, updateStageBomb, shotEndOnHit, stageBombShotExplode);
    s->moveCallback = displayMove;
    dressAnimation(*s, kind.animation);
    // Size 1 gives a drawn scale of 0.5 and a hit radius of 0.3.
    s->scale.x = s->scale.y = size * 0.5f;
    s->hitRadius = size * 0.3f;
    s->blendMode = 1;
    s->colour = tint(attribute);
    s->drawMode = 4;
    s->owner = owner;
    s->target = target;
    const LLobLaunch launch = lobLaunch(owner, target, {x, y, z}, given, 0);
    s->position = launch.start;
    s->velocity = launch.velocity;
    s->trailCounter = std::int16_t(attribute);
    bombFuse(*s) = kFuse;
    lastKnockX(*s) = lastKnockY(*s) = 0;
    // Reads the shot's owner, so it must come after the owner is set. For a mini bomb, an owner's
    // stat of 9 gives 20 x 12 / 8 = 30 damage.
    applyOwnerRule(*s, kind.damage, kind.team, kStatMind);
    // Must follow applyOwnerRule, which would otherwise overwrite it. The big bomb thus stays on
    // team 6 but keeps the damage scaled by its owner.
    if (kind.ownTeam) s->currentTeam = kind.team;
}

}  // namespace

void spawnMiniBomb2Shot(ObjectHandle* out, std::uint16_t attribute, float x, ObjectHandle owner,
                        ObjectHandle target, float y, float z, float dx, float dy, float dz,
                        float size) {
    // The two public spawners differ only in the row they pass; the direction is bundled here for
    // the launch calculation.
    spawnStageBomb(out, kMini, attribute, x, owner, target, y, z, {dx, dy, dz}, size);
}

void spawnBigBomb2Shot(ObjectHandle* out, std::uint16_t attribute, float x, ObjectHandle owner,
                       ObjectHandle target, float y, float z, float dx, float dy, float dz,
                       float size) {
    spawnStageBomb(out, kBig, attribute, x, owner, target, y, z, {dx, dy, dz}, size);
}
