// The four magic circles: how they open, turn, close and draw their half-size copy, and the work
// each does while it is open.
#include "game/shots/magic_circle_shots.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/util/float_math.h"
#include "game/objects/angle_ops.h"
#include "game/objects/character.h"
#include "game/objects/display_node.h"
#include "game/objects/stat_block.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/effect_texture_table.h"
#include "game/shots/flare_shots.h"
#include "game/shots/shot_pool_boxes.h"
#include "game/shots/shot_steps.h"
#include "game/shots/shot_think.h"
#include "game/shots/spawner_local.h"

namespace {

constexpr int kSeMagicSquare = 80, kSePoisonSmoke = 64, kSeThunderclap = 116;
constexpr std::uint16_t kCircleTeam = 9, kTexSpark = 127;
constexpr float kTurn = 0.052359879f;    // 3 degrees a step
constexpr float kUpright = 7.53982258f;  // about y, facing +x; negated to face -x
constexpr float kOpenRate = 0.125f;      // of the gap to the size closed each step
constexpr float kCloseEnough = 0.1f;     // scale within this of its goal counts as there
constexpr float kHitRadiusPerSize = 0.26f;
constexpr std::uint8_t kCircleGrowing = 0, kCircleActive = 1, kClosing = 2;

// The size a circle opens to is kept in top speed.
float openSize(const LShot& s) {
    return s.topSpeed;
}

void setCircleScale(LShot& s, float v) {
    s.scale = {v, v, v};
}

// Phase 0: opens by an eighth of the gap each step; once there, the active phase starts with
// frames alive counted from 0.
void grow(LShot& s, bool soundOnOpen) {
    setCircleScale(s, s.scale.x + (openSize(s) - s.scale.x) * kOpenRate);
    if (std::fabs(openSize(s) - s.scale.x) >= kCloseEnough) return;
    setCircleScale(s, openSize(s));
    s.framesAlive = 0;
    s.phase = kCircleActive;
    if (soundOnOpen) objectPresentation().playSoundEffect(kSePoisonSmoke);
}

void shrinkCircle(LShot& s) {
    setCircleScale(s, s.scale.x - s.scale.x * kOpenRate);
    if (std::fabs(s.scale.x) < kCloseEnough) s.state = kShotFinished;
}

// The half-size copy that turns the other way, shown for one step.
void addOverlay(const LShot& s, bool upright) {
    const float h = s.scale.x * 0.5f;
    const LVec3 rotation =
        upright ? LVec3{0, s.rotation.y, -s.rotation.z} : LVec3{kLyingFlat, -s.rotation.y, 0};
    spawnSpinningZoomEffect(nullptr, 4, 0, 0, s.handle, 0, {}, {}, {h, h, h}, {h, h, h}, rotation,
                            {}, 2, kTexMagicCircle, 1, s.colour);
}

using ActiveWork = void (*)(LShot& s);

// Every circle's step: turn, the phase's part, the overlay.
void runCircle(LShot& s, ActiveWork work, bool upright, bool soundOnOpen) {
    if (upright)
        s.rotation.z += kTurn;
    else
        s.rotation.y += kTurn;
    if (s.phase == kCircleGrowing)
        grow(s, soundOnOpen);
    else if (s.phase == kCircleActive)
        work(s);
    else
        shrinkCircle(s);
    addOverlay(s, upright);
}

LColour unpackCircleColour(std::uint32_t packed) {
    auto channel = [packed](int shift) { return float((packed >> shift) & 0xFF) / 255; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

// The colour back in the packed form (each channel rounds back to the byte it came from).
std::uint32_t packCircleColour(const LColour& c) {
    auto channel = [](float v, int shift) {
        return std::uint32_t(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255)) << shift;
    };
    return channel(c.r, 24) | channel(c.g, 16) | channel(c.b, 8) | channel(c.a, 0);
}

// Stream circle: the orb at 1, the stream at 60, closing from 180.
void streamWork(LShot& s) {
    const LVec3& p = s.position;
    if (s.framesAlive == 1) spawnGenkidamaEffect(p.x, p.y, p.z + 0.01f, 0, 30, 60, s.colour);
    if (s.framesAlive == 60)
        spawnFlareStreamEmitter(nullptr, s.damage, p.x, 0, 0, p.y, p.z + 0.01f,
                                s.directionFlag ? -1.0f : 1.0f, 0, 0, 20, 2.0f, 120,
                                packCircleColour(s.colour));
    if (s.framesAlive >= 180) s.phase = kClosing;
}

struct Strike {
    std::int16_t frame;
    float dx, dz, width, height;
    std::int16_t count;
};

// The centre first, then once around the edge.
constexpr std::array<Strike, 17> kStrikes = {{{60, 0, 0, 5, 5, 120},
                                              {63, 0, -4, 2.5f, 2.5f, 90},
                                              {66, 1.5f, -4, 1.25f, 2.5f, 90},
                                              {69, 3, -4, 2.5f, 2.5f, 90},
                                              {72, 3.5f, -2, 1.25f, 2.5f, 90},
                                              {75, 4, 0, 2.5f, 2.5f, 90},
                                              {78, 3.5f, 2, 1.25f, 2.5f, 90},
                                              {81, 3, 4, 2.5f, 2.5f, 90},
                                              {84, 1.5f, 4, 1.25f, 2.5f, 90},
                                              {87, 0, 4, 2.5f, 2.5f, 90},
                                              {90, -1.5f, 4, 1.25f, 2.5f, 90},
                                              {93, -3, 4, 2.5f, 2.5f, 90},
                                              {96, -3.5f, 2, 1.25f, 2.5f, 90},
                                              {99, -4, 0, 2.5f, 2.5f, 90},
                                              {102, -3.5f, -2, 1.25f, 2.5f, 90},
                                              {105, -3, -4, 2.5f, 2.5f, 90},
                                              {108, -1.5f, -4, 1.25f, 2.5f, 90}}};
static_assert(kStrikes.size() == 17);

// A pair of bolts, one above the other.
void strike(const LShot& s, const Strike& k) {
    objectPresentation().playSoundEffect(kSeThunderclap);
    const LVec3& p = s.position;
    for (const float lift : {1.28f, 3.84f})
        spawnThunderShot(nullptr, k.count, p.x + k.dx, s.owner, 0, p.y + k.height * lift,
                         p.z + k.dz + 0.01f, 0, 0, 0, k.width, k.height, s.damage);
}

void thunderWork(LShot& s) {
    for (const Strike& k : kStrikes)
        if (s.framesAlive == k.frame) strike(s, k);
    if (s.framesAlive >= 200) s.phase = kClosing;
}

constexpr LShotAttack kYellowAttack{0x10303, {0, 0, 1}, 0.001f, 30, 1};
constexpr LShotAttack kMagentaAttack{0x10307, {0, 0, 1}, 0.5f, 30, 1};

// A rising spark from a random point of the circle.
void throwCircleSpark(const LShot& s) {
    const float u1 = randomClosed(), u2 = randomClosed(), u3 = randomClosed(), u4 = randomClosed();
    const float r = s.hitRadius * u1, a = kTwoPi * u2, k = s.scale.x;
    spawnFadingZoomEffect(nullptr, s.position.x - r * sinOf(a), s.position.y, 0,
                          s.position.z + r * cosFloat(a), {0, 0.02f, 0}, {}, {k / 5, k / 5, 1},
                          {k / 3, k / 3, 1}, {0, 0, kTwoPi * u4},
                          {0, 0, u3 * 0.20943952f - 0.10471976f}, 1, kTexSpark, 30, s.colour);
}

void groundWork(LShot& s, const LShotAttack& attack) {
    throwCircleSpark(s);
    if (s.framesAlive >= 30) {
        AttackEntry e = shotAttackEntry(s, attack);
        e.half = {s.hitRadius, 0.25f, s.hitRadius};
        addShotAttackEntry(e);
    }
    if (s.framesAlive > 119) s.phase = kClosing;
}

void yellowWork(LShot& s) {
    groundWork(s, kYellowAttack);
}

void magentaWork(LShot& s) {
    groundWork(s, kMagentaAttack);
}

void updateStreamMagicCircleShot(LShot& s) {
    runCircle(s, streamWork, true, false);
}

void updateThunderMagicCircleShot(LShot& s) {
    runCircle(s, thunderWork, false, false);
}

void updateYellowMagicCircleShot(LShot& s) {
    runCircle(s, yellowWork, false, true);
}

void updateMagentaMagicCircleShot(LShot& s) {
    runCircle(s, magentaWork, false, true);
}

// What every circle's spawner does up to its kind's own fields; null when refused (out then
// holds 0).
LShot* openCircle(ObjectHandle* out, ShotCallback update, const LColour& colour,
                  const LVec3& rotation, ObjectHandle owner, ObjectHandle target, const LVec3& at,
                  float size) {
    objectPresentation().playSoundEffect(kSeMagicSquare);
    LShot* s = newSpriteShot(out, nullptr, update, shotEndOnHit, shotDoNothing, kTexMagicCircle, 2);
    if (!s) return nullptr;
    s->colour = colour;
    s->owner = owner;
    s->target = target;
    s->position = at;
    setCircleScale(*s, 0);
    s->rotation = rotation;
    s->topSpeed = std::isfinite(size) ? size : 0;  // no size: it opens and closes at once
    const LCharacter* o = asCharacter(lookupObject(owner));
    s->currentTeam = o ? o->currentTeam : kCircleTeam;
    return s;
}

// The last step of every circle's spawner: under a target character, at the height given.
void placeUnderTarget(LShot& s) {
    if (const LCharacter* t = asCharacter(lookupObject(s.target))) {
        s.position.x = t->position.x;
        s.position.z = t->position.z;
    }
}

}  // namespace

void spawnStreamMagicCircleShot(ObjectHandle* out, std::uint8_t directionFlag, float x,
                                ObjectHandle owner, ObjectHandle target, float y, float z,
                                std::int16_t damage, std::uint32_t colour) {
    const LVec3 rotation{0, directionFlag ? -kUpright : kUpright, 0};
    LShot* s = openCircle(out, updateStreamMagicCircleShot, unpackCircleColour(colour), rotation,
                          owner, target, {x, y, z}, 10);
    if (!s) return;
    s->directionFlag = directionFlag;
    s->damage = damage;
    placeUnderTarget(*s);
}

void spawnThunderMagicCircleShot(ObjectHandle* out, float x, ObjectHandle owner,
                                 ObjectHandle target, float y, float z) {
    LShot* s = openCircle(out, updateThunderMagicCircleShot, {0.25f, 0.75f, 1, 1},
                          {kLyingFlat, 0, 0}, owner, target, {x, y, z}, 17.5f);
    if (!s) return;
    s->damage = 20;
    placeUnderTarget(*s);
}

void spawnYellowMagicCircleShot(ObjectHandle* out, std::int16_t damage, float x, ObjectHandle owner,
                                ObjectHandle target, float y, float z, float size) {
    LShot* s = openCircle(out, updateYellowMagicCircleShot, {1, 0.9f, 0.25f, 1}, {kLyingFlat, 0, 0},
                          owner, target, {x, y, z}, size);
    if (!s) return;
    s->hitRadius = openSize(*s) * kHitRadiusPerSize;
    applyOwnerRule(*s, damage, kCircleTeam, kStatMind);
    placeUnderTarget(*s);
}

void spawnMagentaMagicCircleShot(ObjectHandle* out, float x, ObjectHandle owner,
                                 ObjectHandle target, float y, float z, float size) {
    LShot* s = openCircle(out, updateMagentaMagicCircleShot, {1, 0.25f, 1, 1}, {kLyingFlat, 0, 0},
                          owner, target, {x, y, z}, size);
    if (!s) return;
    s->hitRadius = openSize(*s) * kHitRadiusPerSize;
    s->damage = 10;
    placeUnderTarget(*s);
}
