// What the jester sends out: the white shockwave rings of her chains, dives and slams, and her
// blue flares, which cost 100 MP each and are not sent without it.
#include "game/fighters/asobinin.h"
#include "game/fighters/asobinin_local.h"
#include "game/shots/effect_colours.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/flare_shots.h"

namespace {

constexpr std::uint32_t kRingDrawMode = 4, kRingBlendAdd = 2;
constexpr std::uint16_t kTexRingFlare = 32, kTexBrightRing = 33;
constexpr std::uint16_t kRingSteps = 10;
constexpr float kRingStart = 5, kRingRise = 1.0f, kRingNearer = 0.01f;

constexpr std::int16_t kRingFlareDamage = 100;
constexpr float kFlareRise = 0.7f, kRingFlareRange = 15, kRingFlareSize = 5;

}  // namespace

void sendAsobininRing(const LCharacter& c, float size, bool bright, const LVec3& velocity,
                      const LVec3& rotation) {
    const LVec3& p = c.position;
    spawnSpinningZoomEffect(nullptr, kRingDrawMode, p.x, p.y + kRingRise, 0, p.z + kRingNearer,
                            velocity, {}, {kRingStart, kRingStart, 1}, {size, size, 1}, rotation,
                            {}, kRingBlendAdd, bright ? kTexBrightRing : kTexRingFlare, kRingSteps,
                            kEffectWhite);
}

void fireAsobininFlare(LCharacter& c, float forward, float dy, float topSpeed) {
    if (c.mp < kAsobininFlareCost) return;
    const LVec3& p = c.position;
    spawnBlueFlareShot(nullptr, kRingFlareDamage, p.x, c.handle, c.lockOnTarget, p.y + kFlareRise,
                       p.z, asobininForward(c, forward), dy, 0, topSpeed, kRingFlareRange,
                       kRingFlareSize);
    c.addMp(-kAsobininFlareCost);
}
