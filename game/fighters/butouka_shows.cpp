// What the brawler's actions show and fire: the punch flashes (a flat streak along the punch and
// a spinning ring across it), the ground ring with its camera shake, the power-up (a red column,
// the Attack doubled, 200 MP), the energy orb that gathers behind him, the blue flare stream
// (200 MP) and the homing flares. The flare prices are paid by the actions that fire them.
#include <array>
#include <numbers>

#include "game/actions/action_local.h"
#include "game/fighters/butouka_local.h"
#include "game/objects/angle_ops.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"
#include "game/shots/effect_colours.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/flare_shots.h"

namespace {

constexpr int kSeStrikeBlow = 83;
constexpr std::uint16_t kShowTexStreak = 27, kShowTexRing = 33;
constexpr std::uint32_t kShowBlendAdd = 2, kDrawRing = 4;
constexpr std::uint16_t kFlashLife = 15, kRingLife = 20, kPowerUpLife = 15;
constexpr float kFlashTurn = 7.5398226f;  // 2.4 pi about the vertical axis
constexpr float kShowFlat = 4.712389f;    // a ring lying on the ground
constexpr float kDepthStep = 0.01f;
constexpr LColour kPowerRed{1, 0.25f, 0.25f, 1};
constexpr LColour kRoyalBlue{65.0f / 255, 105.0f / 255, 225.0f / 255, 1};
constexpr std::uint32_t kRoyalBluePacked = 0x4169E1FF;

struct FlashShape {
    float ahead, up;
    LVec3 streakFrom, streakTo, ringFrom, ringTo;
};
constexpr std::array<FlashShape, 3> kFlashes = {{
    {1.5f, 1.5f, {7.5f, 1, 1}, {0, 10, 1}, {2, 2, 2}, {10, 10, 10}},
    {2.0f, 1.2f, {7.5f, 1, 1}, {0, 10, 1}, {2, 2, 2}, {10, 10, 10}},
    {1.5f, 1.5f, {10, 2, 1}, {0, 15, 1}, {5, 5, 5}, {15, 15, 15}},
}};
static_assert(kFlashes.size() == std::size_t(LPunchFlash::Finisher) + 1);

constexpr float kOrbBack = 1.0f, kOrbUp = 1.5f, kOrbSize = 6.0f;
constexpr std::uint16_t kOrbFrames = 20;
constexpr std::int16_t kShowStreamDamage = 5, kStreamCount = 60;
constexpr float kStreamAhead = 1.8f, kStreamUp = 1.2f, kStreamRange = 10.0f, kShowStreamSize = 1.0f;
constexpr std::int16_t kShowFlareDamage = 50;
constexpr float kFlareAhead = 1.2f, kFlareTopSpeed = 0.2f, kShowFlareRange = 15.0f,
                kShowFlareSize = 1.0f;
constexpr float kShakeAmplitude = 0.2f, kShakeDecay = 0.0033333334f;

}  // namespace

void showPunchFlash(const LCharacter& c, LPunchFlash flash) {
    const FlashShape& s = kFlashes[std::size_t(flash)];
    const bool left = c.facingLeft();
    const float x = c.position.x + butoukaForward(c, s.ahead);
    const float y = c.position.y + s.up, z = c.position.z + kDepthStep;
    spawnScalingZoomEffect(nullptr, x, y, 0, z, {butoukaForward(c, 0.1f), 0, 0}, {}, s.streakFrom,
                           s.streakTo, left ? kPi / 2 : -kPi / 2, kShowBlendAdd, kShowTexStreak,
                           kFlashLife, kEffectWhite);
    spawnSpinningZoomEffect(nullptr, kDrawRing, x, y, 0, z, {}, {}, s.ringFrom, s.ringTo,
                            {0, left ? -kFlashTurn : kFlashTurn, 0}, {}, kShowBlendAdd,
                            kShowTexRing, kFlashLife, kEffectWhite);
}

// The shake never lowers a stronger one already running.
void showGroundRing(const LCharacter& c) {
    const LVec3& p = c.position;
    spawnSpinningZoomEffect(nullptr, kDrawRing, p.x, p.y, 0, p.z, {}, {}, {5, 5, 5}, {30, 30, 30},
                            {kShowFlat, 0, 0}, {}, kShowBlendAdd, kShowTexRing, kRingLife,
                            kEffectWhite);
    stageWorld().view().raiseCameraShake(kShakeAmplitude, kShakeDecay);
}

void powerUp(LCharacter& c) {
    const LVec3& p = c.position;
    playSound(kSeStrikeBlow);
    spawnScalingZoomEffect(nullptr, p.x, p.y, 0, p.z + kDepthStep, {0, 0.4f, 0}, {}, {50, 2, 1},
                           {0, 80, 1}, 0, kShowBlendAdd, kShowTexStreak, kPowerUpLife, kPowerRed);
    c.applyStatModifier(1);
    c.addMp(-kButoukaPowerUpCost);
}

void showEnergyOrb(const LCharacter& c) {
    spawnGenkidamaEffect(butoukaForward(c, -kOrbBack), kOrbUp, kDepthStep, c.handle, kOrbSize,
                         kOrbFrames, kRoyalBlue);
}

void fireBlueStream(LCharacter& c) {
    spawnFlareStreamEmitter(nullptr, kShowStreamDamage, butoukaForward(c, kStreamAhead), c.handle,
                            c.lockOnTarget, kStreamUp, kDepthStep, butoukaForward(c, 1), 0, 0,
                            kStreamRange, kShowStreamSize, kStreamCount, kRoyalBluePacked);
    c.addMp(-kButoukaStreamCost);
}

void fireHomingFlare(LCharacter& c, float height) {
    const LVec3& p = c.position;
    spawnHomingFlareShot(nullptr, kShowFlareDamage, p.x + butoukaForward(c, kFlareAhead), c.handle,
                         c.lockOnTarget, p.y + height, p.z, butoukaForward(c, 1), -1, 0,
                         kFlareTopSpeed, kShowFlareRange, kShowFlareSize);
}
