// The flare stream: an emitter that rides on its caster and sends one small flare a step along a
// direction fixed at launch. The flares fly relative to the emitter, so the whole stream moves
// with the caster, and each lives just long enough to reach the stream's range. The emitter
// itself never hurts; it stops when its caster is hit or gone, and its flares vanish with it.
//
// Fields the two kinds read in their own way: the emitter keeps its count of steps left to emit
// in topSpeed (below 0 while it shrinks), its offset from the caster in knockBackDir and its unit
// direction in velocity; speed is its size x 10. A flare keeps its steps left in topSpeed and its
// offset from the emitter in knockBackDir.
#include <algorithm>
#include <cmath>

#include "engine/core/util/float_math.h"
#include "game/objects/chara_type_param.h"
#include "game/objects/character.h"
#include "game/objects/display_node.h"
#include "game/objects/stat_block.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/effect_texture_table.h"
#include "game/shots/flare_shots.h"
#include "game/shots/shot_steps.h"
#include "game/shots/shot_think.h"
#include "game/shots/spawner_local.h"

namespace {

constexpr int kSeBeamShort = 93, kSeBeamLong = 95;
constexpr std::int16_t kShortBeamMostSteps = 120;

constexpr std::uint16_t kStreamTeam = 6;
constexpr float kEmitterSpin = 0.628318548f;  // 36 degrees a step
constexpr float kLeastFlareSpeed = 0.001f;
constexpr LShotAttack kParticleAttack{0x302, {1, 0.2f, 0}, 2.0f, 30, 1};

LColour unpackColour(std::uint32_t c) {
    return {float(c >> 24) / 255, float((c >> 16) & 0xFF) / 255, float((c >> 8) & 0xFF) / 255,
            float(c & 0xFF) / 255};
}

std::uint32_t packColour(const LColour& c) {
    auto byte = [](float v) { return std::uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

LVec3 plus(const LVec3& a, const LVec3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

// Steps a flare lives to cover range at the given speed: at least 1 and at most the 16-bit
// count's largest value (a still stream would otherwise overflow it).
std::int16_t flareLife(float range, float flareSpeed) {
    const float steps = range / std::max(flareSpeed, kLeastFlareSpeed);
    if (std::isnan(steps) || steps <= -1) return 1;  // negative (or no number): one step
    if (!(steps < 32767.0f)) return 32767;
    return std::int16_t(steps);
}

// Follows a moving owner at the offset; the owner, or null when it is gone.
const LMove* followFlareOwner(LShot& s) {
    const LObject* o = lookupObject(s.owner);
    if (!o || !o->isKindOf(ObjectKind::Move)) return nullptr;
    const auto* owner = static_cast<const LMove*>(o);
    s.position = plus(owner->position, s.knockBackDir);
    return owner;
}

void updateFlareStreamEmitter(LShot& s) {
    // A stopped or orphaned emitter still runs this step out and ends at its next think.
    if (s.owner != 0) {
        const LMove* caster = followFlareOwner(s);
        if (!caster || (caster->moveFlags & kMoveStreamStop)) s.state = kShotFinished;
    }
    const float pace = s.speed / 10 * 0.6f;
    const LVec3 v{s.velocity.x * pace, s.velocity.y * pace, s.velocity.z * pace};
    const std::int16_t life = flareLife(s.range, sqrtFloat(v.x * v.x + v.y * v.y + v.z * v.z));
    const auto count = std::int16_t(s.topSpeed);
    if (count > 0) {
        const float scale = s.speed * 0.75f * (0.9f + 0.2f * randomClosed());
        spawnFlareStreamParticle(nullptr, s.damage, v.x, v.y, s.handle, v.z, scale, life,
                                 packColour(s.colour));
    } else {
        const float shrink = s.scale.x / 10;
        s.scale.x -= shrink;
        s.scale.y -= shrink;
    }
    if (count > -life) {
        s.topSpeed = float(count - 1);
        s.rotation.z += kEmitterSpin;
    } else {
        s.state = kShotFinished;
    }
}

void updateFlareStreamParticle(LShot& s) {
    if (s.owner != 0) {
        s.knockBackDir = plus(s.knockBackDir, s.velocity);
        if (!followFlareOwner(s)) s.state = kShotFinished;
    }
    if (s.topSpeed < 1) {
        s.state = kShotFinished;
        return;
    }
    s.topSpeed -= 1;
    LShotAttack attack = kParticleAttack;
    if (!(s.velocity.x > 0)) attack.knockDir.x = -1;
    addShotAttack(s, attack);
    if (shotLeftField(s)) endShot(s);
}

void streamParticleShotFlash(LShot& s) {
    const float size = s.scale.x * 2;
    spawnZoomEffect(nullptr, 4, s.position.x, s.position.y, 0, s.position.z, {}, {}, size, size, 0,
                    2, kTexFlareStreak, 2, s.colour);
    s.state = kShotFinished;
}

// The stream's direction: toward the target's body centre as it is now, else the given one;
// unit length unless it is about zero.
LVec3 streamDirection(const LShot& s, const LVec3& given) {
    LVec3 d = given;
    if (const LCharacter* t = asCharacter(lookupObject(s.target)))
        d = {t->position.x - s.position.x,
             t->position.y + t->typeParam->bodyHeight / 2 - s.position.y,
             t->position.z - s.position.z};
    const float length = sqrtFloat(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length > 0.00001f) d = {d.x / length, d.y / length, d.z / length};
    return d;
}

}  // namespace

void spawnFlareStreamEmitter(ObjectHandle* out, std::int16_t damage, float offsetX,
                             ObjectHandle owner, ObjectHandle target, float offsetY, float offsetZ,
                             float dx, float dy, float dz, float range, float size,
                             std::int16_t count, std::uint32_t colour) {
    objectPresentation().playSoundEffect(count <= kShortBeamMostSteps ? kSeBeamShort : kSeBeamLong);
    LShot* s = newSpriteShot(out, nullptr, updateFlareStreamEmitter, shotEndOnHit, shotDoNothing,
                             kTexFlareStreak, 2);
    if (!s) return;
    s->scale.x = s->scale.y = size * 10;
    s->speed = size * 10;
    s->colour = unpackColour(colour);
    s->owner = owner;
    s->target = target;
    s->range = range;
    s->topSpeed = count;
    const LVec3 offset{offsetX, offsetY, offsetZ};
    if (LCharacter* caster = asCharacter(lookupObject(owner))) {
        s->currentTeam = caster->currentTeam;
        caster->moveFlags &= std::uint8_t(~kMoveStreamStop);
        s->knockBackDir = offset;
        s->damage = scaledShotDamage(damage, caster->stats[kStatMind]);
        s->position = plus(caster->position, offset);
    } else {
        s->currentTeam = kStreamTeam;
        s->damage = damage;
        s->position = offset;
    }
    s->velocity = streamDirection(*s, {dx, dy, dz});
}

void spawnFlareStreamParticle(ObjectHandle* out, std::int16_t damage, float vx, float vy,
                              ObjectHandle emitter, float vz, float scale, std::int16_t life,
                              std::uint32_t colour) {
    LShot* s = newSpriteShot(out, nullptr, updateFlareStreamParticle, shotEndOnHit,
                             streamParticleShotFlash, kTexFlare, 2);
    if (!s) return;
    s->scale.x = s->scale.y = scale;
    s->hitRadius = scale / 10 * 0.75f;
    s->colour = unpackColour(colour);
    s->velocity = {vx, vy, vz};
    s->owner = emitter;
    s->topSpeed = life;
    if (const LObject* o = lookupObject(emitter); o && o->isKindOf(ObjectKind::Hit)) {
        const auto* source = static_cast<const LHit*>(o);
        s->currentTeam = source->currentTeam;
        s->damage = damage;
        s->knockBackDir = {};
        // Its first update places it; until then (it may be drawn first) it shows at the emitter
        // rather than at the world's origin.
        s->position = source->position;
    }
}
