// The guide beam: a laser sprite stretched from a point beside its owner to the ground, its far
// end sweeping along x, that hands over to a flame wall when the sweep is complete.
#include <algorithm>
#include <cmath>

#include "engine/core/util/float_math.h"
#include "game/objects/angle_ops.h"
#include "game/objects/character.h"
#include "game/objects/display_node.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/guide_beam_shots.h"
#include "game/shots/shot_ground.h"
#include "game/shots/shot_steps.h"
#include "game/shots/shot_think.h"
#include "game/shots/spawner_local.h"

namespace {

constexpr std::uint16_t kTexLaser = 25, kTexGlow = 20, kBeamTeam = 9;
constexpr float kLeastStep = 0.005f;    // units per step the far end moves at the least
constexpr float kLeastLength = 0.005f;  // the laser's length at scale 1, at the least
constexpr std::int16_t kWallDelay = 30;
constexpr float kGlowSpin = 0.20943952f;  // 12 degrees a step

// The beam's values in the shot's fields.
struct Beam {
    float& step;           // extent change per step
    float& length;         // of the beam now
    float& textureLength;  // of the laser sprite at scale 1
    float& extent;         // signed reach of the far end along x from the near end
    float& yOffset;        // of the near end above the owner
    float& xOffset;        // of the near end from the owner
    float& finalExtent;    // where the sweep is complete
    float& wallStart;      // x offset + start extent: where the wall starts, from the owner
    float& wallLength;     // final extent - start extent
    std::int16_t& wallDamage;
};

Beam beamOf(LShot& s) {
    return {s.speed,         s.range,    s.spare[0], s.homingPoint.x, s.homingPoint.y,
            s.homingPoint.z, s.spare[1], s.spare[2], s.orbitRadius,   s.trailCounter};
}

const LCharacter* ownerOf(const LShot& s) {
    return asCharacter(lookupObject(s.owner));
}

// Stretches the beam from its near end to the ground under its far end.
void stretchGuideBeam(LShot& s, float nearX, float nearY) {
    Beam b = beamOf(s);
    const float ground = shotGroundHeight(0, nearX + b.extent, s.position.z);
    const float drop = nearY - ground;
    s.position.x = nearX + b.extent / 2;
    s.position.y = (nearY + ground) / 2;
    b.length = hypotFloat(b.extent, drop);
    s.scale.y = b.length / b.textureLength;
    s.rotation.z = atan2Float(-drop, b.extent) + kPi / 2;
}

// The sweep; a beam whose owner is gone ends at once, without a wall.
void updateGuideBeamShot(LShot& s) {
    const LCharacter* owner = ownerOf(s);
    if (!owner) {
        s.state = kShotFinished;
        return;
    }
    Beam b = beamOf(s);
    stretchGuideBeam(s, owner->position.x + b.xOffset, owner->position.y + b.yOffset);
    b.extent += b.step;
    if (std::fabs(b.extent) >= std::fabs(b.finalExtent)) endShot(s);
}

// The end: the flame wall over the swept ground, while the owner lives.
void startFlameWall(LShot& s) {
    Beam b = beamOf(s);
    if (const LCharacter* owner = ownerOf(s))
        spawnFlameWallShot(kWallDelay, owner->position.x + b.wallStart, owner->position.y,
                           owner->position.z, s.owner, b.wallLength, s.scale.x * 0.5f,
                           b.wallDamage);
    s.state = kShotFinished;
}

// Two steps more than the sweep's whole steps, and never less than one step.
std::uint16_t glowLifetime(float startExtent, float finalExtent, float step) {
    const float steps =
        std::trunc((std::fabs(finalExtent) - std::fabs(startExtent)) / std::fabs(step)) + 2;
    if (!(steps >= 1)) return 1;
    return std::uint16_t(std::min(steps, float(kEffectForever - 1)));
}

}  // namespace

void spawnGuideBeamShot(ObjectHandle* out, std::int16_t damage, float xOffset, ObjectHandle owner,
                        ObjectHandle target, float yOffset, float z, float startExtent,
                        float finalExtent, float step, float size) {
    if (!(std::fabs(step) >= kLeastStep)) step = std::signbit(step) ? -kLeastStep : kLeastStep;
    LShot* s = newSpriteShot(out, "GuideBeamShot", updateGuideBeamShot, shotEndOnHit,
                             startFlameWall, kTexLaser, 1);
    if (!s) return;
    const RRef<RTexture> laser = effectTexture(kTexLaser);
    s->drawMode = 2;
    s->scale.x = size * 2;
    s->hitRadius = size * 0.08f;
    s->colour = {0.1f, 0.25f, 1, 1};
    s->owner = owner;
    s->target = target;
    const LCharacter* o = asCharacter(lookupObject(owner));
    const LVec3 base = o ? o->position : LVec3{0, 0, z};
    const LVec3 near{base.x + xOffset, base.y + yOffset, base.z};
    s->position = {near.x + step / 2, 0, near.z};
    s->position.y = (near.y + shotGroundHeight(0, s->position.x, near.z)) / 2;
    Beam b = beamOf(*s);
    b.step = step;
    const float laserLength = laser ? laser->displayHeight() * kSpriteUnitsPerPixel : 0;
    b.textureLength = std::max(laserLength, kLeastLength);
    b.length = hypotFloat(step, yOffset);
    s->scale.y = b.length / b.textureLength;
    b.wallDamage = damage;
    b.extent = startExtent;
    b.yOffset = yOffset;
    b.xOffset = xOffset;
    b.finalExtent = finalExtent;
    b.wallStart = xOffset + startExtent;
    b.wallLength = finalExtent - startExtent;
    const LHit* hitOwner = asHit(lookupObject(owner));
    s->currentTeam = hitOwner ? hitOwner->currentTeam : kBeamTeam;
    s->damage = 0;
    spawnSpinningZoomEffect(nullptr, 4, near.x, near.y, 0, near.z, {}, {}, {3 * size, 3 * size, 0},
                            {3 * size, 3 * size, 0}, {}, {0, 0, kGlowSpin}, 2, kTexGlow,
                            glowLifetime(startExtent, finalExtent, step), {1, 1, 1, 1});
}
